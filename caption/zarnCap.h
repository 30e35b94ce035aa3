#pragma once
// TZarnCaption: a component that a form owns and that takes over the form's
// title bar. It paints the caption as a horizontal colour gradient with the
// form's icon, an optional application name and the caption text, draws and
// operates its own caption buttons, opens the system menu from the icon and
// on a right click, and gives the title bar its mouse behaviour. While it is
// attached the form window lacks WS_SYSMENU, so the window system draws no
// icon and no caption buttons of its own.

#include "caption/ZarnCaptionSystemButton.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"
#include "platform/win/WinApi.h"

#include <string>

// The geometry of the title bar. All rectangles are in window coordinates.
struct TCaptionLayout {
    TFormBorderStyle BorderKind = bsNone;
    int TopInset = 0;  // from the window's top edge to the caption
    int SideInset = 0; // from the window's left and right edges to the caption
    int CaptionHeight = 0;
    RECT CaptionRect;
    TBorderIcons ShownIcons; // the caption buttons shown
    RECT IconRect;           // zero width when no icon is drawn
    RECT ButtonsRect;        // zero width when no button is shown
    RECT TextRect;
};

// The title bar of a window of the given width, border style and border
// icons, minimised or not. Painting and the mouse both ask for it afresh, so a
// size change takes effect before the next paint.
TCaptionLayout CaptionLayoutFor(TFormBorderStyle border, TBorderIcons formIcons, bool minimized,
                                int width);

class TZarnCaption : public TComponent {
  public:
    // The owner must be a form; otherwise construction fails with an
    // Exception and nothing is attached.
    explicit TZarnCaption(TComponent* AOwner);
    // Puts back the form's window procedure, message hook and style.
    ~TZarnCaption() override;
    void Loaded() override;

    // ---- properties: assigning an unchanged value repaints nothing ----
    TColor ActiveBeginColor() const { return FActiveBeginColor; }
    void SetActiveBeginColor(TColor color);
    TColor ActiveEndColor() const { return FActiveEndColor; }
    void SetActiveEndColor(TColor color);
    TColor ActiveFontColor() const { return FActiveFontColor; }
    void SetActiveFontColor(TColor color);
    TColor InactiveBeginColor() const { return FInactiveBeginColor; }
    void SetInactiveBeginColor(TColor color);
    TColor InactiveEndColor() const { return FInactiveEndColor; }
    void SetInactiveEndColor(TColor color);
    TColor InactiveFontColor() const { return FInactiveFontColor; }
    void SetInactiveFontColor(TColor color);
    const std::string& ApplicationName() const { return FApplicationName; }
    void SetApplicationName(const std::string& name);
    // The font objects belong to the component. Assigning copies the given
    // font's attributes and always repaints; changing an attribute of the
    // object itself does not repaint.
    TFont* ApplicationNameFont() { return &FApplicationNameFont; }
    void SetApplicationNameFont(const TFont& font);
    TFont* CaptionFont() { return &FCaptionFont; }
    void SetCaptionFont(const TFont& font);
    int NumColors() const { return FNumColors; }
    void SetNumColors(int count);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);

    TForm* OwnerForm() const { return FOwnerForm; }
    // Null once the form window's destruction has released them.
    TZarnCaptionSystemButton* CloseButton() const { return FCloseButton; }
    TZarnCaptionSystemButton* MinimizeButton() const { return FMinimizeButton; }
    TZarnCaptionSystemButton* MaximizeButton() const { return FMaximizeButton; }
    TZarnCaptionSystemButton* HelpButton() const { return FHelpButton; }

  private:
    // ---- the two interception points ----
    // The form window's window procedure while the component is attached.
    void CaptionWndProc(TMessage& message);
    // The form object's message hook: the form's own text messages (reading
    // and assigning its Caption) come here.
    void FormWindowProc(TMessage& message);
    // Passes a message on to the window procedure the form had before.
    void CallOldWndProc(TMessage& message);
    // Has the window system recompute and repaint the form's frame.
    void RefreshFrame();

    // Construction and detaching.
    void CreateButtons();
    void ReleaseButtons();
    TZarnCaptionSystemButton* MakeButton(BYTE kind);
    // Sets a property's field and repaints the frame, unless the value is
    // the one it has.
    template <class Value> void ChangeProperty(Value& field, const Value& value);

    // Messages of the table.
    void HandleSetText(TMessage& message);
    void HandleGetText(TMessage& message);
    void HandleNcPaint(TMessage& message);
    void HandleNcActivate(TMessage& message);

    bool IsFormActive() const;

    // Layout and painting steps.
    // The title bar as the form is now.
    TCaptionLayout Layout() const;
    // Composes the whole caption bar off screen and copies it in one step.
    void PaintCaption(bool active);
    void PlaceButtons(const TCaptionLayout& layout);
    void DrawGradient(HDC dc, const RECT& caption, bool active);
    void DrawCaptionIcon(HDC dc, const RECT& iconBox);
    void DrawCaptionTexts(HDC dc, const RECT& textBox, bool active);
    void DrawButtons(HDC dc);

    // Mouse handling and the system menu.
    // The form's system menu with its items enabled, greyed and defaulted
    // for the form's state and caption buttons.
    HMENU PrepareSystemMenu();
    void HandleCaptionMouse(TMessage& message);
    TZarnCaptionSystemButton* ButtonAt(POINT windowPoint) const;
    bool ButtonUsable(TBorderIcon icon, const TZarnCaptionSystemButton* button) const;
    void TrackMenuBelowCaption(HMENU menu);
    void OpenIconMenu();
    void OpenKeyboardMenu();
    void OpenMenuAtCursor();
    void HandleLeftRelease(TMessage& message);
    void HandleTextDoubleClick(TMessage& message, POINT windowPoint);
    void HandleMenuCommand(TMessage& message);
    void StartIconPress(POINT windowPoint);
    void HandleMouseMove(TMessage& message);
    void HandleClientLeftRelease(TMessage& message);
    void OpenMinimizedMenu();
    void HandleMdiSysCommand(TMessage& message);
    void ChangeStyleKeepingPlacement(DWORD style);
    POINT ToWindowPoint(LPARAM screenPoint) const;
    RECT WindowRect() const;

    DWORD SavedStyle = 0;
    TBorderIcons FormIcons;
    TForm* FOwnerForm = nullptr;
    HWND FormHandle = nullptr;
    WNDPROC OldWndProc;
    WNDPROC ProcedureInstance; // CaptionWndProc of this instance as a window procedure
    TWndMethod OldWindowProc;
    TColor FActiveBeginColor = clNavy;
    TColor FActiveEndColor = clBlue;
    TColor FInactiveBeginColor = clGray;
    TColor FInactiveEndColor = clSilver;
    TColor FActiveFontColor = clWhite;
    TColor FInactiveFontColor = clSilver;
    std::string FApplicationName;
    std::string CaptionText;
    TFont FApplicationNameFont;
    TFont FCaptionFont;
    bool FAutoSize = false;
    int FNumColors = 64;
    TZarnCaptionSystemButton* FCloseButton = nullptr;
    TZarnCaptionSystemButton* FMinimizeButton = nullptr;
    TZarnCaptionSystemButton* FMaximizeButton = nullptr;
    TZarnCaptionSystemButton* FHelpButton = nullptr;
    bool RightClickPending = false;
    DWORD IconMenuTime = 0; // the message time of that press; 0: none
    bool IconPressPending = false;
    bool IconDragging = false;
    POINT PressPoint;    // window coordinates
    POINT DragLastPoint; // screen coordinates
};
