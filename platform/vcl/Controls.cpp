/*
 * Connects the control classes to Qt widgets. Each control may hold a widget tagged with a
 * property pointing back at it, so a Qt event is traced to its control by walking up the widget
 * parents. Text and mouse input travel as Windows-style messages: Perform calls WindowProc, which
 * by default calls WndProc. Key presses are caught by an event filter on each TWinControl's widget
 * and handed to HandleKeyDown. Fonts and colours are pushed into the widget's font and palette,
 * and children that follow their parent's font or colour are updated whenever the parent's
 * changes.
 */
#include "platform/vcl/Controls.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/KeyMap.h"
#include "platform/vcl/QtBridge.h"
#include "platform/win/WinApi.h"

#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// The widget property holding the control a widget belongs to; BindWidget sets it, ForgetWidget
// clears it and ControlOfWidget reads it.
const char* const ControlProperty = "ostrelControl";

// Mouse-key flags in the wParam of client mouse messages.
constexpr WPARAM MkLButton = 0x0001;
constexpr WPARAM MkRButton = 0x0002;
constexpr WPARAM MkShift = 0x0004;
constexpr WPARAM MkControl = 0x0008;
constexpr WPARAM MkMButton = 0x0010;

// Turns the key and button flags of a mouse message's WParam into a shift set; for example 0x0009
// (MkLButton and MkControl) gives {ssCtrl, ssLeft}.
TShiftState ShiftFromMouseKeys(WPARAM keys) {
    TShiftState shift;
    if (keys & MkShift)
        shift << ssShift;
    if (keys & MkControl)
        shift << ssCtrl;
    if (keys & MkLButton)
        shift << ssLeft;
    if (keys & MkRButton)
        shift << ssRight;
    if (keys & MkMButton)
        shift << ssMiddle;
    return shift;
}

// Keys go to the window's focused widget only; Qt passes a key that a widget
// leaves alone on to its parents, which must not see it a second time.
bool IsKeyTarget(const QWidget* widget) {
    // When nothing in the window has focus, focus is null and only the window widget itself takes
    // the key.
    const QWidget* focus = widget->window()->focusWidget();
    return focus ? focus == widget : widget->isWindow();
}

// Installed on a TWinControl's widget, it turns each key press aimed at that control into a
// virtual-key code and shift state, and asks the control whether it used the key.
class KeyDownFilter : public QObject {
  public:
    KeyDownFilter(TWinControl* control, QObject* parent) : QObject(parent), control_(control) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only key presses on widgets are looked at; every other event goes on to Qt untouched.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* widget = static_cast<QWidget*>(watched);
        // A window outlives its form for a moment; its widgets then belong to
        // no control.
        if (!IsKeyTarget(widget) || ControlOfWidget(widget) != control_)
            return false;
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const WORD key = VirtualKeyFromQtKey(keyEvent->key(),
                                             keyEvent->modifiers().testFlag(Qt::KeypadModifier));
        // A key with no virtual-key code is left to Qt.
        if (key == 0)
            return false;
        bool used = false;
        // Returning true keeps the key from the widget, so a key the control used, such as one its
        // OnKeyDown set to 0, never reaches Qt's own handling.
        RunGuarded([&] {
            used = control_->HandleKeyDown(key, ShiftFromModifiers(keyEvent->modifiers()));
        });
        return used;
    }

  private:
    TWinControl* control_;
};

// A font reaches a control several times as it is made (its own, its
// parent's, then the one it is given), and Qt lays out and measures afresh at
// each setFont: a widget that already has the font is left alone.
bool WidgetHasFont(const QWidget& widget, const QFont& font, const QColor& textColor) {
    // The font, all three text colours and both explicitly-set flags must match; a font only
    // inherited from a parent widget lacks WA_SetFont and counts as different, so it gets set once
    // explicitly.
    const QPalette& palette = widget.palette();
    return widget.testAttribute(Qt::WA_SetFont) && widget.testAttribute(Qt::WA_SetPalette) &&
           widget.font() == font && palette.color(QPalette::WindowText) == textColor &&
           palette.color(QPalette::ButtonText) == textColor &&
           palette.color(QPalette::Text) == textColor;
}

} // namespace

// Maps only Shift, Alt and Control; other Qt modifiers, such as Meta or Keypad, are dropped.
TShiftState ShiftFromModifiers(Qt::KeyboardModifiers modifiers) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift << ssShift;
    if (modifiers & Qt::AltModifier)
        shift << ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift << ssCtrl;
    return shift;
}

// The control is stored as a plain void* property, which neither owns the control nor keeps it
// alive.
void BindWidget(QWidget* widget, TControl* control) {
    widget->setProperty(ControlProperty, QVariant::fromValue<void*>(control));
}

void ForgetWidget(QWidget* widget) {
    widget->setProperty(ControlProperty, QVariant());
}

// Returns the first bound control found going up through the parents, so an inner widget of a
// compound control resolves to that control; nullptr when no ancestor is bound.
TControl* ControlOfWidget(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant control = widget->property(ControlProperty);
        if (control.isValid())
            return static_cast<TControl*>(control.value<void*>());
    }
    return nullptr;
}

// ---- TControl --------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // Perform always goes through WindowProc, so replacing it intercepts every message sent that
    // way.
    WindowProc = [this](TMessage& message) { WndProc(message); };
    // Every change to font_ goes through FontObjectChanged, including fonts copied from the
    // parent.
    font_.OnChange = [this](TObject*) { FontObjectChanged(); };
}

TControl::~TControl() {
    // A form does not report to itself.
    if (TForm* form = ParentForm(); form && form != this)
        form->ControlDestroyed(this);
    if (parent_)
        parent_->RemoveControl(this);
    // A borrowed widget is left to whoever owns it.
    if (ownsWidget_)
        delete widget_;
}

void TControl::SetWidget(QWidget* widget, WidgetOwnership ownership) {
    // Order matters: the widget is bound first so control lookups work, then parented, placed and
    // shown from the stored state, and then given the control's font, colour and accessible text.
    widget_ = widget;
    ownsWidget_ = ownership == WidgetOwnership::Owned;
    BindWidget(widget_, this);
    widget_->setEnabled(enabled_);
    AttachWidgetToParent();
    ApplyFont();
    ApplyColor();
    UpdateAccessibleText();
}

void TControl::AttachWidgetToParent() {
    // A borrowed widget keeps its own parent, geometry and visibility.
    if (!widget_ || !ownsWidget_)
        return;
    // Without a parent the widget becomes a top-level widget.
    widget_->setParent(parent_ ? parent_->ContainerWidget() : nullptr);
    widget_->setGeometry(bounds_.left, bounds_.top, bounds_.width(), bounds_.height());
    // A control is shown only while it has a parent, whatever visible_ says.
    widget_->setVisible(parent_ && visible_);
}

void TControl::SetParent(TWinControl* parent) {
    // Setting the same parent again does nothing, so the control is never listed twice in its
    // parent.
    if (parent == parent_)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_)
        parent_->InsertControl(this);
    AttachWidgetToParent();
    // followingParentFont_ marks the Assign as inherited, so FontObjectChanged keeps parentFont_
    // set instead of treating it as a font set on this control.
    if (parent_ && parentFont_) {
        followingParentFont_ = true;
        font_.Assign(*parent_->Font());
        followingParentFont_ = false;
    }
    ApplyFont();
    ApplyColor();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // bounds_ keeps right and bottom edges: SetBounds(10, 20, 100, 30) stores {10, 20, 110, 50}.
    bounds_ = {left, top, left + width, top + height};
    if (widget_ && ownsWidget_)
        widget_->setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    if (widget_ && ownsWidget_)
        widget_->setVisible(parent_ && visible_);
}

void TControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (widget_)
        widget_->setEnabled(enabled);
}

std::string TControl::Caption() const {
    // Asks for the length, then builds a buffer one byte longer for the terminator, and cuts the
    // string to the count WM_GETTEXT reports copied; a negative count gives an empty string.
    const auto length = Perform(WM_GETTEXTLENGTH, 0, 0);
    std::string text(std::size_t(length) + 1, '\0');
    const auto copied = Perform(WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()));
    text.resize(std::size_t(std::max<LRESULT>(copied, 0)));
    return text;
}

void TControl::SetCaption(const std::string& caption) {
    Perform(WM_SETTEXT, 0, LPARAM(caption.c_str()));
}

void TControl::SetHint(const std::string& hint) {
    // The hint is kept either way and feeds the accessible text; the tooltip shows it only while
    // showHint_ is set.
    hint_ = hint;
    if (widget_)
        widget_->setToolTip(showHint_ ? ToQString(hint_) : QString());
    UpdateAccessibleText();
}

void TControl::SetShowHint(bool showHint) {
    showHint_ = showHint;
    // Reapplies the stored hint so the tooltip follows the new setting.
    SetHint(hint_);
}

void TControl::SetParentFont(bool parentFont) {
    parentFont_ = parentFont;
    // Turning parent font on copies the parent's font at once; turning it off keeps the current
    // font.
    if (parentFont_ && parent_) {
        followingParentFont_ = true;
        font_.Assign(*parent_->Font());
        followingParentFont_ = false;
    }
}

TColor TControl::Color() const {
    // With parent colour on and a parent, the colour is read from the parent each time, so it
    // follows up the chain; color_ is kept for when the flag goes off.
    return parentColor_ && parent_ ? parent_->Color() : color_;
}

void TControl::SetColor(TColor color) {
    // An explicit colour ends parent colour; the children following this control are then updated.
    color_ = color;
    parentColor_ = false;
    ApplyColor();
    ParentColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
    parentColor_ = parentColor;
    ApplyColor();
    ParentColorChanged();
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) const {
    // Runs synchronously through WindowProc; Result starts at 0, which is returned for any message
    // no handler fills.
    TMessage message{msg, wParam, lParam, 0};
    WindowProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
    // Only text and client mouse messages are handled; any other message is ignored and leaves
    // Result at 0.
    switch (message.Msg) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        HandleTextMessage(message);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        HandleMouseMessage(message);
        break;
    default:
        break;
    }
}

void TControl::HandleTextMessage(TMessage& message) {
    switch (message.Msg) {
    case WM_SETTEXT:
        // A null LParam sets empty text.
        text_ = message.LParam ? reinterpret_cast<const char*>(message.LParam) : "";
        TextChanged();
        UpdateAccessibleText();
        message.Result = 1;
        break;
    case WM_GETTEXT:
        message.Result = CopyTextToBuffer(text_, reinterpret_cast<char*>(message.LParam),
                                          std::size_t(message.WParam));
        break;
    default:
        // Only WM_GETTEXTLENGTH gets here: the text's length in bytes, without a terminator.
        message.Result = LRESULT(text_.size());
        break;
    }
}

void TControl::HandleMouseMessage(TMessage& message) {
    const TShiftState keys = ShiftFromMouseKeys(message.WParam);
    // The coordinates are signed halves of LParam, so points left of or above the control come out
    // negative.
    const int x = GET_X_LPARAM(message.LParam);
    const int y = GET_Y_LPARAM(message.LParam);
    TForm* form = ParentForm();
    switch (message.Msg) {
    case WM_MOUSEMOVE:
        MouseMove(keys, x, y);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The form holds the mouse for the control until the release.
        if (form && form != this)
            form->SetCaptureControl(this);
        // A double click arrives as a press with ssDouble added to the shift set.
        MouseDown(mbLeft, message.Msg == WM_LBUTTONDBLCLK ? keys + TShiftState{ssDouble} : keys, x,
                  y);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        MouseDown(mbRight, message.Msg == WM_RBUTTONDBLCLK ? keys + TShiftState{ssDouble} : keys, x,
                  y);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        MouseDown(mbMiddle, message.Msg == WM_MBUTTONDBLCLK ? keys + TShiftState{ssDouble} : keys,
                  x, y);
        break;
    case WM_LBUTTONUP:
        // Capture is released only if this control still holds it.
        if (form && form->CaptureControl() == this)
            form->SetCaptureControl(nullptr);
        MouseUp(mbLeft, keys, x, y);
        break;
    case WM_RBUTTONUP:
        MouseUp(mbRight, keys, x, y);
        break;
    // Among the messages WndProc routes here, only WM_MBUTTONUP reaches this case.
    default:
        MouseUp(mbMiddle, keys, x, y);
        break;
    }
}

// Empty hooks for subclasses to override.
void TControl::MouseDown(TMouseButton, TShiftState, int, int) {}
void TControl::MouseMove(TShiftState, int, int) {}
void TControl::MouseUp(TMouseButton, TShiftState, int, int) {}

void TControl::Update() {
    // repaint paints at once rather than scheduling a later paint.
    if (widget_)
        widget_->repaint();
}

void TControl::BringToFront() {
    if (widget_)
        widget_->raise();
}

TForm* TControl::ParentForm() {
    // The walk starts at the control itself, so a form returns itself, and a control outside any
    // form gets nullptr.
    for (TControl* control = this; control; control = control->parent_)
        if (auto* form = dynamic_cast<TForm*>(control))
            return form;
    return nullptr;
}

void TControl::FontObjectChanged() {
    // Any font change not copied from the parent ends parent following; the widget and following
    // children are then updated.
    if (!followingParentFont_)
        parentFont_ = false;
    ApplyFont();
    ParentFontChanged();
}

void TControl::ApplyFont() {
    if (!widget_)
        return;
    const QFont font = TFontToQFont(font_);
    const QColor textColor = TColorToQColor(font_.Color());
    // Skipping an unchanged font spares Qt a fresh layout each time the same font arrives again.
    if (WidgetHasFont(*widget_, font, textColor))
        return;
    widget_->setFont(font);
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, textColor);
    palette.setColor(QPalette::ButtonText, textColor);
    palette.setColor(QPalette::Text, textColor);
    widget_->setPalette(palette);
}

void TControl::ApplyColor() {
    if (!widget_)
        return;
    // With parent colour the widget paints no background of its own, so the parent's shows
    // through; the palette's Window colour stays as it was.
    if (parentColor_) {
        widget_->setAutoFillBackground(false);
        return;
    }
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, TColorToQColor(color_));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
}

void TControl::SetAccessibleName(const std::string& name) {
    accessibleName_ = name;
    UpdateAccessibleText();
}

void TControl::SetAccessibleDescription(const std::string& description) {
    accessibleDescription_ = description;
    UpdateAccessibleText();
}

const std::string& TControl::AccessibleDescription() const {
    // The hint serves as the description while none has been set.
    return accessibleDescription_.empty() ? hint_ : accessibleDescription_;
}

void TControl::UpdateAccessibleText() {
    if (!widget_)
        return;
    const QString caption = PlainCaption(text_);
    QString name = ToQString(accessibleName_);
    // The name falls back from the explicit accessible name to the caption as PlainCaption gives
    // it, and then to the hint.
    if (name.isEmpty())
        name = caption.isEmpty() ? ToQString(hint_) : caption;
    widget_->setAccessibleName(name);
    widget_->setAccessibleDescription(ToQString(AccessibleDescription()));
}

void TControl::ParentFontChanged() {}
void TControl::ParentColorChanged() {}

// ---- TWinControl -----------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // Children are deleted while this object is still a TWinControl, so each child's destructor
    // can take itself out of controls_.
    DestroyChildControls();
}

void TWinControl::DestroyChildControls() {
    // Each child's destructor erases it from controls_, so the loop always takes the last until
    // none remain.
    while (!controls_.empty())
        delete controls_.back();
}

void TWinControl::SetWidget(QWidget* widget, WidgetOwnership ownership) {
    TControl::SetWidget(widget, ownership);
    WatchKeys(widget);
    ApplyFocusPolicy();
}

void TWinControl::WatchKeys(QWidget* widget) {
    // The filter is parented to the widget, so Qt deletes it along with the widget.
    widget->installEventFilter(new KeyDownFilter(this, widget));
}

void TWinControl::ApplyFocusPolicy() {
    if (!Widget())
        return;
    // A control that cannot take focus gets none; the others take Tab focus only with tabStop_,
    // otherwise focus by click only.
    if (!AcceptsFocus())
        Widget()->setFocusPolicy(Qt::NoFocus);
    else
        Widget()->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

void TWinControl::SetTabOrder(int tabOrder) {
    tabOrder_ = tabOrder;
    tabOrderSet_ = true;
    TabOrderChanged();
}

void TWinControl::SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
    ApplyFocusPolicy();
    TabOrderChanged();
}

void TWinControl::TabOrderChanged() {
    // The form's tab chain is rebuilt only while the form is visible.
    if (TForm* form = ParentForm(); form && form->Visible())
        form->UpdateTabChain();
}

bool TWinControl::CanFocus() const {
    if (!AcceptsFocus())
        return false;
    // The control and every parent above it must be visible and enabled.
    for (const TControl* control = this; control; control = control->Parent())
        if (!control->Visible() || !control->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus() {
    if (Widget())
        Widget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
    return Widget() && Widget()->hasFocus();
}

std::vector<TWinControl*> TWinControl::TabSequence() const {
    // Windowed children are sorted by tabOrder_, ties keeping insertion order, and each is
    // followed by its own sequence: child A (order 1) holding C, and child B (order 0), give B, A,
    // C.
    std::vector<TWinControl*> children;
    for (TControl* control : controls_)
        if (auto* child = dynamic_cast<TWinControl*>(control))
            children.push_back(child);
    std::stable_sort(
        children.begin(), children.end(),
        [](const TWinControl* a, const TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
    std::vector<TWinControl*> sequence;
    for (TWinControl* child : children) {
        sequence.push_back(child);
        const auto inner = child->TabSequence();
        sequence.insert(sequence.end(), inner.begin(), inner.end());
    }
    return sequence;
}

bool TWinControl::HandleKeyDown(WORD key, TShiftState shift) {
    // Checks in order: the form's OnKeyDown under KeyPreview, Escape or Return as dialog keys, the
    // control's own OnKeyDown, and F1 for help. A handler that sets key to 0 uses up the key;
    // false lets Qt pass the key on.
    TForm* form = ParentForm();
    if (form && form != this && form->KeyPreview() && form->OnKeyDown) {
        form->OnKeyDown(form, key, shift);
        if (key == 0)
            return true;
    }
    const bool plain = !shift.Contains(ssAlt) && !shift.Contains(ssCtrl);
    // Return is a dialog key only for a control that does not want it; combinations with Alt or
    // Ctrl never are.
    const bool dialogKey = key == VK_ESCAPE || (key == VK_RETURN && !WantsReturn());
    if (form && plain && dialogKey && form->DialogKey(key, this))
        return true;
    if (OnKeyDown) {
        OnKeyDown(this, key, shift);
        if (key == 0)
            return true;
    }
    if (key == VK_F1 && form) {
        form->ContextHelp(this);
        return true;
    }
    return false;
}

void TWinControl::InsertControl(TControl* control) {
    // A windowed child with no tab order of its own gets the count of windowed children already
    // listed, which is its place among them: the third one added gets 2.
    if (auto* child = dynamic_cast<TWinControl*>(control); child && !child->tabOrderSet_) {
        child->tabOrder_ = int(std::count_if(controls_.begin(), controls_.end(), [](TControl* c) {
            return dynamic_cast<TWinControl*>(c) != nullptr;
        }));
    }
    controls_.push_back(control);
}

void TWinControl::RemoveControl(TControl* control) {
    std::erase(controls_, control);
}

void TWinControl::ParentFontChanged() {
    // Copies this font into each child that follows it, flagged as inherited so the child keeps
    // parentFont_ set.
    for (TControl* child : controls_) {
        if (!child->parentFont_)
            continue;
        child->followingParentFont_ = true;
        child->font_.Assign(*Font());
        child->followingParentFont_ = false;
    }
}

void TWinControl::ParentColorChanged() {
    // Each child reading its colour from this control reapplies it and passes the change on to its
    // own followers, down the tree.
    for (TControl* child : controls_) {
        if (!child->parentColor_)
            continue;
        child->ApplyColor();
        child->ParentColorChanged();
    }
}
