#pragma once
// Forms: one window each, built from a layout in the constructor. The window
// procedure hands every message to the form's WindowProc hook.

#include "platform/vcl/Controls.h"
#include "platform/win/WinApi.h"

#include <memory>
#include <vector>

class TMainMenu;
class TButton;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition { poDesigned, poScreenCenter };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

// The window styles of a border style and its border icons.
struct FormWindowStyle {
    DWORD style = 0;
    DWORD exStyle = 0;
};
FormWindowStyle WindowStyleFor(TFormBorderStyle borderStyle, TBorderIcons borderIcons);

struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
};

class TForm : public TWinControl {
  public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Runs once after the layout, when the application creates the form.
    virtual void FormCreate() {}

    HWND Handle() const { return handle_; }
    bool HandleAllocated() const { return handle_ != nullptr; }

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle borderStyle);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons borderIcons);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle formStyle) { formStyle_ = formStyle; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState windowState);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TIcon* Icon() { return &icon_; }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    // Rebuilds the window's menu bar from Menu's items.
    void MenuChanged();
    // MDI is only a setting here; no form has MDI children.
    TForm* ActiveMDIChild() const { return nullptr; }
    // The smallest size the user can give the window (0: the window system's).
    TSizeConstraints& Constraints() { return constraints_; }

    RECT BoundsRect() const override;
    void SetBounds(int left, int top, int width, int height) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    bool Visible() const override;
    // Showing: visible, in front and painted at once (maximised when the
    // window state says so); focus goes to the active or first control.
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void Update() override;
    void BringToFront() override;
    // The main form ends the run; a modal form ends its modal loop; any other
    // form is hidden. Every form that would go is asked first.
    void Close();
    // Asked before the form is closed or the run ends: false keeps it (and
    // the run) going, after the form has told the user why.
    virtual bool CloseQuery() { return true; }
    // Shows the form with the other forms disabled and waits until it sets a
    // modal result or closes; returns the modal result.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult modalResult) { modalResult_ = modalResult; }
    bool Modal() const { return modal_; }

    // With key preview on, the form's OnKeyDown sees every key before the
    // focused control does; setting the key to 0 there keeps it from the
    // control.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool keyPreview) { keyPreview_ = keyPreview; }

    // The client area changed size: by the user, the window manager, a
    // maximise or a restore.
    TNotifyEvent OnResize;

    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);

    // Form message handling: WM_CLOSE closes, menu commands reach their
    // items, mouse messages reach the control holding the capture; the rest
    // goes to the default window procedure.
    void WndProc(TMessage& message) override;

    // Enter presses the focused button, or else the default button; Esc
    // presses the cancel button. True when a button was pressed.
    bool DialogKey(WORD key, TWinControl* focused);
    // F1: the first non-zero help context from the control up to the form.
    void ContextHelp(TControl* focused);
    // Holds the mouse for a control without a window of its own (a press on
    // it until the release); null releases it.
    void SetCaptureControl(TControl* control);
    TControl* CaptureControl() const { return captureControl_; }
    // Orders the Qt focus chain by the controls' tab order.
    void UpdateTabChain();

    QWidget* ContainerWidget() const override;

  protected:
    // The form's controls take the focus; keys reach the form when none has it.
    bool AcceptsFocus() const override { return false; }

  private:
    friend class TControl;
    void ControlDestroyed(TControl* control);
    void ApplyWindowStyle();
    void FitClientSize(int clientWidth, int clientHeight);
    void CenterOnScreen();
    void ShowNow();
    void ShowFocusCues();
    void FocusFirstControl();
    TButton* FindButton(bool (*wanted)(const TButton&)) const;
    void CollectButtons(const TWinControl* container, std::vector<TButton*>& buttons) const;

    HWND handle_ = nullptr;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TFormStyle formStyle_ = fsNormal;
    TWindowState windowState_ = wsNormal;
    TPosition position_ = poDesigned;
    bool positioned_ = false;
    TIcon icon_;
    TMainMenu* menu_ = nullptr;
    HMENU menuHandle_ = nullptr;
    TSizeConstraints constraints_;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool keyPreview_ = false;
    TControl* captureControl_ = nullptr;
};

// The forms that exist, and the screen they are shown on.
class TScreen {
  public:
    int FormCount() const { return int(forms_.size()); }
    TForm* Forms(int index) const { return forms_.at(std::size_t(index)); }
    int Width() const;
    int Height() const;
    // The screen less the desktop's panels.
    RECT WorkAreaRect() const;

  private:
    friend class TForm;
    std::vector<TForm*> forms_;
};

extern TScreen* Screen;

// Asks every form whether the run may end; false as soon as one says no.
bool FormsAllowEnd();
