/*
 * Implements forms as windows made and driven through Win32-style calls over Qt widgets. Each
 * TForm owns its window handle and sends every message through WindowProc into WndProc. It sets
 * its client size by measuring the frame, and it shows itself by waiting for the window to be
 * exposed and then painting. ShowModal runs a nested event loop that Close ends by setting a
 * result. The form also forwards mouse messages to a control that holds the capture. TScreen lists
 * the live forms, which register in the constructor and leave in the destructor.
 */
#include "platform/vcl/Forms.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Modal.h"
#include "platform/vcl/QtBridge.h"
#include "platform/win/WindowWidgets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The single screen object that Screen points to; it also holds the forms_ list.
TScreen theScreen;

// How long Show waits for the window system to expose a new window.
constexpr int ExposeWaitMilliseconds = 500;

// Relies on the client-area mouse messages having contiguous numbers.
bool IsClientMouseMessage(UINT msg) {
    return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK;
}

// wsNormal, and any other state, shows normally.
UINT ShowCommandFor(TWindowState state) {
    switch (state) {
    case wsMaximized:
        return SW_SHOWMAXIMIZED;
    case wsMinimized:
        return SW_SHOWMINIMIZED;
    default:
        return SW_SHOWNORMAL;
    }
}

} // namespace

TScreen* Screen = &theScreen;

int TScreen::Width() const {
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN);
}

RECT TScreen::WorkAreaRect() const {
    // The whole screen is the fallback when the system reports no work area.
    RECT area{0, 0, Width(), Height()};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// For example, bsSizeable with biSystemMenu, biMinimize and biHelp gives
// WS_CAPTION|WS_THICKFRAME|WS_SYSMENU|WS_MINIMIZEBOX and no help button, since a size box is
// shown. bsDialog with biSystemMenu and biHelp gives WS_CAPTION|WS_SYSMENU with
// WS_EX_DLGMODALFRAME|WS_EX_CONTEXTHELP.
FormWindowStyle WindowStyleFor(TFormBorderStyle borderStyle, TBorderIcons borderIcons) {
    FormWindowStyle result;
    switch (borderStyle) {
    case bsNone:
        result.style = WS_POPUP;
        break;
    case bsSingle:
        result.style = WS_CAPTION;
        break;
    case bsSizeable:
        result.style = WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        result.style = WS_CAPTION;
        result.exStyle = WS_EX_DLGMODALFRAME;
        break;
    case bsToolWindow:
        result.style = WS_CAPTION;
        result.exStyle = WS_EX_TOOLWINDOW;
        break;
    case bsSizeToolWin:
        result.style = WS_CAPTION | WS_THICKFRAME;
        result.exStyle = WS_EX_TOOLWINDOW;
        break;
    }
    // Without a system menu there are no caption buttons at all, and bsNone never has any.
    if (borderStyle == bsNone || !borderIcons.Contains(biSystemMenu))
        return result;
    result.style |= WS_SYSMENU;
    // Dialogs and tool windows never get minimize or maximize boxes.
    const bool hasSizeBoxes = borderStyle == bsSingle || borderStyle == bsSizeable;
    if (hasSizeBoxes && borderIcons.Contains(biMinimize))
        result.style |= WS_MINIMIZEBOX;
    if (hasSizeBoxes && borderIcons.Contains(biMaximize))
        result.style |= WS_MAXIMIZEBOX;
    // The help button only fits where there are no size boxes.
    const bool sizeBoxShown = (result.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    if (borderIcons.Contains(biHelp) && (borderStyle == bsDialog || !sizeBoxShown))
        result.exStyle |= WS_EX_CONTEXTHELP;
    return result;
}

// ---- construction ----------------------------------------------------------

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    // Uses the initial values of borderStyle_ and borderIcons_; later changes go through
    // ApplyWindowStyle().
    const FormWindowStyle style = WindowStyleFor(borderStyle_, borderIcons_);
    CreateWindowParams params;
    params.style = style.style;
    params.exStyle = style.exStyle;
    // Each message is wrapped in a TMessage and run through WindowProc under RunGuarded. Its
    // Result is what the window system receives.
    params.proc = MakeWindowProcedure([this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
        TMessage message{msg, wParam, lParam, 0};
        RunGuarded([&] { WindowProc(message); });
        return message.Result;
    });
    handle_ = CreateWindowEx(params);
    Screen->forms_.push_back(this);
    // The client widget is borrowed from the window, and the destructor unbinds it before
    // DestroyWindow.
    SetWidget(ClientWidget(handle_), WidgetOwnership::Borrowed);
    BindWidget(FrameWidget(handle_), this);
    WatchKeys(FrameWidget(handle_));
    SetColor(clBtnFace);
    // Each change of the icon is applied to the window at once.
    icon_.OnChange = [this](TObject*) { SetWindowIcon(handle_, icon_.Handle()); };
}

TForm::~TForm() {
    // A form on its way out lays out nothing: its controls go first.
    OnResize = nullptr;
    // Owned components go while the window still exists: a component that
    // hooked the window puts it back as it was.
    DestroyComponents();
    // Child controls go before the window and menu they sit on.
    DestroyChildControls();
    if (menu_)
        menu_->AttachToForm(nullptr);
    // Application may be null here, so it is checked before being told.
    if (Application)
        Application->FormDestroyed(this);
    std::erase(Screen->forms_, this);
    // Both widgets are unbound before the window that holds them is destroyed.
    ForgetWidget(ClientWidget(handle_));
    ForgetWidget(FrameWidget(handle_));
    // The menu bar is destroyed only after the window that shows it.
    const HMENU menuHandle = menuHandle_;
    DestroyWindow(handle_);
    if (menuHandle)
        DestroyMenu(menuHandle);
}

QWidget* TForm::ContainerWidget() const {
    return ClientWidget(handle_);
}

// ---- border, state, menu ---------------------------------------------------

void TForm::SetBorderStyle(TFormBorderStyle borderStyle) {
    borderStyle_ = borderStyle;
    ApplyWindowStyle();
}

void TForm::SetBorderIcons(TBorderIcons borderIcons) {
    borderIcons_ = borderIcons;
    ApplyWindowStyle();
}

void TForm::ApplyWindowStyle() {
    // The client size is read before the frame changes and restored after, so a new border grows
    // or shrinks the outer window instead of the client area.
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();
    const FormWindowStyle style = WindowStyleFor(borderStyle_, borderIcons_);
    // Keeps only the state bits (WindowStateStyles) of the current style, so a maximized or
    // minimized window stays so.
    const DWORD state = DWORD(GetWindowLong(handle_, GWL_STYLE)) & WindowStateStyles;
    SetWindowLong(handle_, GWL_STYLE, LONG(style.style | state));
    SetWindowLong(handle_, GWL_EXSTYLE, LONG(style.exStyle));
    // SWP_FRAMECHANGED makes the new styles take effect without moving or resizing.
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitClientSize(clientWidth, clientHeight);
}

TWindowState TForm::WindowState() const {
    // A hidden form reports the state remembered by SetWindowState or by the last hide.
    if (!Visible())
        return windowState_;
    if (IsIconic(handle_))
        return wsMinimized;
    return IsZoomed(handle_) ? wsMaximized : wsNormal;
}

void TForm::SetWindowState(TWindowState windowState) {
    windowState_ = windowState;
    // On a hidden form the state is only stored, and ShowNow() applies it.
    if (Visible())
        ShowWindow(handle_, ShowCommandFor(windowState));
}

void TForm::SetMenu(TMainMenu* menu) {
    // Detaches the old menu first, so that at most one form holds it.
    if (menu_)
        menu_->AttachToForm(nullptr);
    menu_ = menu;
    if (menu_)
        menu_->AttachToForm(this);
    MenuChanged();
}

void TForm::MenuChanged() {
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();
    const HMENU previous = menuHandle_;
    // The new bar is set before the old one is destroyed, so the window never holds a destroyed
    // menu.
    menuHandle_ = menu_ ? menu_->CreateMenuBar() : nullptr;
    ::SetMenu(handle_, menuHandle_);
    if (previous)
        DestroyMenu(previous);
    // Adding or removing a menu bar changes the frame, so the client size is restored.
    FitClientSize(clientWidth, clientHeight);
}

// ---- placement -------------------------------------------------------------

RECT TForm::BoundsRect() const {
    RECT rect;
    GetWindowRect(handle_, &rect);
    return rect;
}

void TForm::SetBounds(int left, int top, int width, int height) {
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm::ClientWidth() const {
    RECT rect;
    GetClientRect(handle_, &rect);
    return rect.width();
}

int TForm::ClientHeight() const {
    RECT rect;
    GetClientRect(handle_, &rect);
    return rect.height();
}

void TForm::SetClientWidth(int width) {
    FitClientSize(width, ClientHeight());
}

void TForm::SetClientHeight(int height) {
    FitClientSize(ClientWidth(), height);
}

// The frame's size depends on style and menu, so it is measured, not computed.
void TForm::FitClientSize(int clientWidth, int clientHeight) {
    // For example, with a 316×239 window around a 300×200 client, asking for 400×300 sets the
    // window to 416×339.
    RECT window;
    RECT client;
    GetWindowRect(handle_, &window);
    GetClientRect(handle_, &client);
    SetWindowPos(handle_, nullptr, 0, 0, clientWidth + window.width() - client.width(),
                 clientHeight + window.height() - client.height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::CenterOnScreen() {
    RECT window;
    GetWindowRect(handle_, &window);
    // A window wider than the screen gives a negative left, which is clamped to 0 below. For
    // example, a 1100-wide window on a 1024-wide screen gives -38, which becomes 0.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - window.width()) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - window.height()) / 2;
    SetWindowPos(handle_, nullptr, std::max(0, left), std::max(0, top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- showing ---------------------------------------------------------------

bool TForm::Visible() const {
    return IsWindowVisible(handle_);
}

void TForm::SetVisible(bool visible) {
    if (visible) {
        // Showing always goes through ShowNow(), even when already visible, so it also raises,
        // activates and repaints.
        ShowNow();
        return;
    }
    if (!Visible())
        return;
    // Recorded before hiding, since WindowState() of a hidden form returns this stored value.
    windowState_ = WindowState();
    ShowWindow(handle_, SW_HIDE);
}

void TForm::ShowNow() {
    // Centres only on the first show; a later move by the user is not undone.
    if (position_ == poScreenCenter && !positioned_)
        CenterOnScreen();
    positioned_ = true;
    // The tab order is rebuilt on each show, so controls added since then are included.
    UpdateTabChain();
    if (!Visible())
        ShowWindow(handle_, ShowCommandFor(windowState_));
    else if (IsIconic(handle_))
        ShowWindow(handle_, SW_SHOW);
    ShowFocusCues();
    BringWindowToTop(handle_);
    SetActiveWindow(handle_);
    // Focus moves to the first tab stop only when no focusable control already has it.
    const TWinControl* focused = ActiveControl();
    if (!focused || !focused->CanFocus())
        FocusFirstControl();

    // A window is drawable only once the window system has exposed it; wait
    // for that without taking user input, then paint everything now.
    QWidget* frame = FrameWidget(handle_);
    QWindow* window = frame->windowHandle();
    QElapsedTimer waited;
    waited.start();
    // Waits at most 500 ms, sleeping 5 ms between checks. User input is excluded so that clicks
    // are not handled before the window is ready. After a timeout it repaints anyway.
    while (window && !window->isExposed() && waited.elapsed() < ExposeWaitMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!window->isExposed())
            QThread::msleep(5);
    }
    frame->repaint();
}

// The focused control always shows its focus, as on a classic desktop, not
// only after the first Tab; Qt forgets this each time the window is shown.
void TForm::ShowFocusCues() {
    FrameWidget(handle_)->setAttribute(Qt::WA_KeyboardFocusChange);
}

void TForm::FocusFirstControl() {
    // The first control in TabSequence() order that is a tab stop and can take focus.
    for (TWinControl* control : TabSequence()) {
        if (control->TabStop() && control->CanFocus()) {
            control->SetFocus();
            return;
        }
    }
}

void TForm::SetEnabled(bool enabled) {
    TWinControl::SetEnabled(enabled);
    // Sets both the control-level flag and the window itself.
    EnableWindow(handle_, enabled);
}

void TForm::Update() {
    FrameWidget(handle_)->repaint();
}

void TForm::BringToFront() {
    BringWindowToTop(handle_);
}

void TForm::Close() {
    // A modal form only records mrCancel; the loop in ShowModal() sees it and hides the form.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    // Closing the main form asks every form, and ends the application only if none refuses; the
    // main form is never just hidden.
    if (Application && Application->MainForm() == this) {
        if (FormsAllowEnd())
            Application->Terminate();
        return;
    }
    // Other forms are hidden, not destroyed.
    if (CloseQuery())
        Hide();
}

bool FormsAllowEnd() {
    // Stops at the first refusal, so the forms after it are not asked.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (!Screen->Forms(i)->CloseQuery())
            return false;
    return true;
}

TModalResult TForm::ShowModal() {
    modalResult_ = mrNone;
    modal_ = true;
    {
        // The active window is read before Show(), so ModalScope gets the window that was active
        // before this form. The scope ends only after Hide().
        const ModalScope modal(handle_, GetActiveWindow());
        Show();
        // The loop ends on a result, on the form being hidden, or on the application terminating.
        while (modalResult_ == mrNone && Visible() && !(Application && Application->Terminated()))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Hide();
    }
    // Ending without a result, by hiding or termination, counts as mrCancel.
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
    modal_ = false;
    return modalResult_;
}

TWinControl* TForm::ActiveControl() const {
    // Maps the window's focus widget back to its control. The form itself counts as no active
    // control.
    const QWidget* focus = ContainerWidget()->window()->focusWidget();
    auto* control = dynamic_cast<TWinControl*>(ControlOfWidget(focus));
    return control == this ? nullptr : control;
}

void TForm::SetActiveControl(TWinControl* control) {
    if (control)
        control->SetFocus();
}

void TForm::UpdateTabChain() {
    // Skipped controls do not break the chain: each kept widget is linked to the previous kept
    // one.
    QWidget* previous = nullptr;
    for (TWinControl* control : TabSequence()) {
        QWidget* widget = control->Widget();
        if (!widget || !control->TabStop() || widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// ---- messages --------------------------------------------------------------

void TForm::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
        // Constraints only raise the system's minimum tracking size, so a MinWidth of 0 leaves it
        // as it is.
        info->ptMinTrackSize.x = std::max(info->ptMinTrackSize.x, constraints_.MinWidth);
        info->ptMinTrackSize.y = std::max(info->ptMinTrackSize.y, constraints_.MinHeight);
        message.Result = 0;
        return;
    }
    case WM_CLOSE:
        // WM_CLOSE is not passed on to DefWindowProc; whether the form hides is left to Close().
        Close();
        message.Result = 0;
        return;
    case WM_SIZE:
        // After OnResize the message still goes on to DefWindowProc.
        if (OnResize)
            OnResize(this);
        break;
    case WM_COMMAND:
        // A high word of 0 marks a menu command; accelerators and control notifications fall
        // through.
        if (HIWORD(message.WParam) == 0 && menu_ &&
            menu_->DispatchCommand(LOWORD(message.WParam))) {
            message.Result = 0;
            return;
        }
        break;
    case WM_CAPTURECHANGED:
        // Once the capture is lost, mouse messages are no longer forwarded.
        captureControl_ = nullptr;
        break;
    default:
        if (IsClientMouseMessage(message.Msg) && captureControl_) {
            // The point is made relative to the control holding the mouse.
            TMessage forwarded = message;
            // For example, a point at (120, 80) with the control at Left 100 and Top 50 arrives as
            // (20, 30).
            forwarded.LParam = MAKELPARAM(GET_X_LPARAM(message.LParam) - captureControl_->Left(),
                                          GET_Y_LPARAM(message.LParam) - captureControl_->Top());
            captureControl_->WindowProc(forwarded);
            message.Result = forwarded.Result;
            return;
        }
        break;
    }
    // Every message not handled and returned above goes to the default procedure.
    message.Result = DefWindowProc(handle_, message.Msg, message.WParam, message.LParam);
}

void TForm::SetCaptureControl(TControl* control) {
    // The window takes the capture and forwards mouse messages to the control in WndProc.
    if (control) {
        captureControl_ = control;
        SetCapture(handle_);
        return;
    }
    captureControl_ = nullptr;
    // Releases only a capture that this window holds.
    if (GetCapture() == handle_)
        ReleaseCapture();
}

void TForm::ControlDestroyed(TControl* control) {
    // Clears the pointer so that the form never forwards to a destroyed control.
    if (captureControl_ == control)
        SetCaptureControl(nullptr);
}

// ---- keys ------------------------------------------------------------------

bool TForm::DialogKey(WORD key, TWinControl* focused) {
    TButton* button = nullptr;
    // Enter clicks the focused button, or else the default one; Escape clicks the cancel button;
    // other keys find nothing.
    if (key == VK_RETURN) {
        button = dynamic_cast<TButton*>(focused);
        if (!button)
            button = FindButton([](const TButton& b) { return b.Default(); });
    } else if (key == VK_ESCAPE) {
        button = FindButton([](const TButton& b) { return b.Cancel(); });
    }
    // Returning false leaves the key to the normal handling.
    if (!button || !button->CanFocus())
        return false;
    button->Click();
    return true;
}

// Buttons are searched in pre-order: each control comes before the controls inside it.
TButton* TForm::FindButton(bool (*wanted)(const TButton&)) const {
    std::vector<TButton*> buttons;
    CollectButtons(this, buttons);
    for (TButton* button : buttons)
        if (wanted(*button) && button->CanFocus())
            return button;
    return nullptr;
}

void TForm::CollectButtons(const TWinControl* container, std::vector<TButton*>& buttons) const {
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* control = container->Controls(i);
        if (auto* button = dynamic_cast<TButton*>(control))
            buttons.push_back(button);
        if (auto* inner = dynamic_cast<TWinControl*>(control))
            CollectButtons(inner, buttons);
    }
}

void TForm::ContextHelp(TControl* focused) {
    // Walks up the parents from the focused control to the first with a nonzero HelpContext; if
    // none has one, nothing happens.
    for (TControl* control = focused; control; control = control->Parent()) {
        if (control->HelpContext() != 0) {
            if (Application)
                Application->HelpContext(control->HelpContext());
            return;
        }
    }
}
