#pragma once
// Controls: TControl (placement, visibility, font, colour, caption, hint, help
// context, click, message hook) and TWinControl (child controls, focus, tab
// order, key-down events with virtual-key codes).

#include "platform/vcl/Component.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Sets.h"

#include <string>
#include <vector>

class QWidget;
class TWinControl;
class TForm;

enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TControl : public TComponent {
  public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);

    int Left() const { return BoundsRect().left; }
    int Top() const { return BoundsRect().top; }
    int Width() const { return BoundsRect().width(); }
    int Height() const { return BoundsRect().height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    // Left and top in the parent's client area (on the screen for a form).
    virtual void SetBounds(int left, int top, int width, int height);
    virtual RECT BoundsRect() const { return bounds_; }
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }

    virtual bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    // Caption (Text is the same) travels as WM_SETTEXT and WM_GETTEXT through
    // the control's message hook.
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int helpContext) { helpContext_ = helpContext; }

    // What a screen reader says for the control where its caption and its
    // hint do not serve: the name of a picture, a memo or a field, and a
    // description other than the hint.
    void SetAccessibleName(const std::string& name);
    void SetAccessibleDescription(const std::string& description);

    // Until the control's font or colour is set, it follows its parent's.
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);
    TColor Color() const;
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);

    TNotifyEvent OnClick;
    // Fires OnClick.
    virtual void Click();

    // Hands a message to WindowProc and returns its result.
    LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam) const;
    // The message hook; replaceable, defaults to WndProc.
    TWndMethod WindowProc;
    virtual void WndProc(TMessage& message);

    // Paints the control now, not at the next turn of the event loop.
    virtual void Update();
    virtual void BringToFront();

    // The Qt widget behind the control; null for one without a widget.
    QWidget* Widget() const { return widget_; }
    // The form the control sits on, or null.
    TForm* ParentForm();

  protected:
    enum class WidgetOwnership { Owned, Borrowed };
    void SetWidget(QWidget* widget, WidgetOwnership ownership = WidgetOwnership::Owned);

    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    // Hooks for subclasses: bring the widget in line with a changed property.
    virtual void ApplyFont();
    virtual void ApplyColor();
    virtual void TextChanged() {}
    virtual void UpdateAccessibleText();
    const std::string& AccessibleName() const { return accessibleName_; }
    const std::string& AccessibleDescription() const;
    // The stored caption, as WM_GETTEXT reports it.
    const std::string& StoredText() const { return text_; }

    // Children with ParentFont or ParentColor follow a change of ours.
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();

  private:
    friend class TWinControl;
    void AttachWidgetToParent();
    void FontObjectChanged();
    void HandleTextMessage(TMessage& message);
    void HandleMouseMessage(TMessage& message);

    TWinControl* parent_ = nullptr;
    QWidget* widget_ = nullptr;
    bool ownsWidget_ = false;
    RECT bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string text_;
    std::string hint_;
    std::string accessibleName_;
    std::string accessibleDescription_;
    bool showHint_ = false;
    int helpContext_ = 0;
    TFont font_;
    bool parentFont_ = true;
    bool followingParentFont_ = false;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
};

class TWinControl : public TControl {
  public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    int ControlCount() const { return int(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(std::size_t(index)); }

    // Tab order among the parent's children: lower numbers come first; controls
    // with the same number keep the order in which they were created.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    // Whether the control and all its parents are visible and enabled.
    bool CanFocus() const;
    void SetFocus();
    bool Focused() const;

    TKeyEvent OnKeyDown;

    // Where child controls' widgets go.
    virtual QWidget* ContainerWidget() const { return Widget(); }
    // Children in tab order, each followed by its own children.
    std::vector<TWinControl*> TabSequence() const;

    // A key press on this control, as the focused one: the form's OnKeyDown
    // under key preview, Enter and Esc for the form's buttons, OnKeyDown, F1
    // for context help. True when used up.
    bool HandleKeyDown(WORD key, TShiftState shift);

  protected:
    void SetWidget(QWidget* widget, WidgetOwnership ownership = WidgetOwnership::Owned);
    // Whether Enter is the control's own key (a memo), not the default button's.
    virtual bool WantsReturn() const { return false; }
    // Whether the control can hold the keyboard focus at all.
    virtual bool AcceptsFocus() const { return true; }
    void ApplyFocusPolicy();
    // Key presses on this widget, while it has the focus, go to HandleKeyDown.
    void WatchKeys(QWidget* widget);
    void DestroyChildControls();
    void ParentFontChanged() override;
    void ParentColorChanged() override;

  private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void TabOrderChanged();

    std::vector<TControl*> controls_;
    int tabOrder_ = 0;
    bool tabOrderSet_ = false;
    bool tabStop_ = true;
};
