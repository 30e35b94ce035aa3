// The caption component itself: attaching to the form and detaching again,
// its properties, and the message table of its window procedure.

#include "caption/zarnCap.h"

#include "caption/GdiScope.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Exception.h"

#include <algorithm>

namespace {

constexpr UINT RefreshFlags =
    SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;

bool IsCaptionMouseMessage(UINT msg) {
    return msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK;
}

bool IsTextMessage(UINT msg) {
    return msg == WM_SETTEXT || msg == WM_GETTEXT || msg == WM_GETTEXTLENGTH;
}

// Alt+Space asks for the system menu, which the window system no longer
// offers once WS_SYSMENU is gone.
bool IsSystemMenuKey(const TMessage& message) {
    return (message.WParam & 0xFFF0) == SC_KEYMENU && message.LParam == ' ';
}

} // namespace

// ---- attaching and detaching -------------------------------------------------

TZarnCaption::TZarnCaption(TComponent* AOwner) : TComponent(AOwner) {
    auto* form = dynamic_cast<TForm*>(AOwner);
    if (!form)
        throw Exception("The ZarnCaption's owner must be a Form!");
    FOwnerForm = form;
    FormIcons = form->BorderIcons();
    FormHandle = form->Handle();

    CreateButtons();

    OldWndProc = GetWindowProc(FormHandle);
    ProcedureInstance = MakeWindowProcedure([this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
        TMessage message{msg, wParam, lParam, 0};
        CaptionWndProc(message);
        return message.Result;
    });
    SetWindowProc(FormHandle, ProcedureInstance);

    CaptionText = form->Caption();

    FCaptionFont.Assign(*form->Font());
    FCaptionFont.SetStyle({});
    FApplicationNameFont.Assign(*form->Font());
    FApplicationNameFont.SetStyle({fsBold});

    SavedStyle = DWORD(GetWindowLong(FormHandle, GWL_STYLE));
    SetWindowLong(FormHandle, GWL_STYLE, LONG(SavedStyle & ~DWORD(WS_SYSMENU)));

    PaintCaption(IsFormActive());

    OldWindowProc = form->WindowProc;
    form->WindowProc = [this](TMessage& message) { FormWindowProc(message); };
}

TZarnCaption::~TZarnCaption() {
    SetWindowProc(FormHandle, OldWndProc);
    ProcedureInstance.reset();
    FOwnerForm->WindowProc = OldWindowProc;
    SetWindowLong(FormHandle, GWL_STYLE, LONG(SavedStyle));
    SetWindowPos(FormHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

TZarnCaptionSystemButton* TZarnCaption::MakeButton(BYTE kind) {
    auto* button = new TZarnCaptionSystemButton(this); // owned by this component
    button->SetButtonKind(kind);
    button->SetParent(FOwnerForm);
    return button;
}

void TZarnCaption::CreateButtons() {
    FCloseButton = MakeButton(TZarnCaptionSystemButton::KindClose);
    FMinimizeButton = MakeButton(TZarnCaptionSystemButton::KindMinimize);
    FMaximizeButton = MakeButton(TZarnCaptionSystemButton::KindMaximize);
    FHelpButton = MakeButton(TZarnCaptionSystemButton::KindHelp);
}

// From the form window's destruction on, the caption has no buttons.
void TZarnCaption::ReleaseButtons() {
    for (TZarnCaptionSystemButton** button :
         {&FCloseButton, &FMinimizeButton, &FMaximizeButton, &FHelpButton}) {
        delete *button;
        *button = nullptr;
    }
}

// An MDI child's caption depends on its frame form's, so both are repainted
// once the child's settings are in place.
void TZarnCaption::Loaded() {
    TComponent::Loaded();
    if (FOwnerForm->FormStyle() != fsMDIChild)
        return;
    TForm* lastMdiForm = nullptr;
    int count = 0;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* form = Screen->Forms(i);
        if (form->FormStyle() == fsMDIForm) {
            lastMdiForm = form;
            ++count;
        } else if (form->FormStyle() == fsMDIChild && form->WindowState() == wsMaximized) {
            ++count;
        }
    }
    if (lastMdiForm && count >= 2)
        PostMessage(lastMdiForm->Handle(), WM_NCPAINT, 0, 0);
    PostMessage(FormHandle, WM_NCPAINT, 0, 0);
}

// ---- properties ----------------------------------------------------------------

void TZarnCaption::RefreshFrame() {
    SetWindowPos(FormHandle, nullptr, 0, 0, 0, 0, RefreshFlags);
}

template <class Value> void TZarnCaption::ChangeProperty(Value& field, const Value& value) {
    if (field == value)
        return;
    field = value;
    RefreshFrame();
}

void TZarnCaption::SetActiveBeginColor(TColor color) {
    ChangeProperty(FActiveBeginColor, color);
}
void TZarnCaption::SetActiveEndColor(TColor color) {
    ChangeProperty(FActiveEndColor, color);
}
void TZarnCaption::SetActiveFontColor(TColor color) {
    ChangeProperty(FActiveFontColor, color);
}
void TZarnCaption::SetInactiveBeginColor(TColor color) {
    ChangeProperty(FInactiveBeginColor, color);
}
void TZarnCaption::SetInactiveEndColor(TColor color) {
    ChangeProperty(FInactiveEndColor, color);
}
void TZarnCaption::SetInactiveFontColor(TColor color) {
    ChangeProperty(FInactiveFontColor, color);
}

void TZarnCaption::SetApplicationName(const std::string& name) {
    ChangeProperty(FApplicationName, name);
}

void TZarnCaption::SetApplicationNameFont(const TFont& font) {
    FApplicationNameFont.Assign(font);
    RefreshFrame();
}

void TZarnCaption::SetCaptionFont(const TFont& font) {
    FCaptionFont.Assign(font);
    RefreshFrame();
}

void TZarnCaption::SetNumColors(int count) {
    ChangeProperty(FNumColors, count);
}

void TZarnCaption::SetAutoSize(bool autoSize) {
    ChangeProperty(FAutoSize, autoSize);
}

// ---- activity --------------------------------------------------------------------

bool TZarnCaption::IsFormActive() const {
    const HWND active = GetActiveWindow();
    if (active == FormHandle)
        return true;
    // An MDI child is active while it is the active child of an active frame.
    if (FOwnerForm->FormStyle() != fsMDIChild || !Application)
        return false;
    const TForm* mainForm = Application->MainForm();
    return mainForm && mainForm->ActiveMDIChild() == FOwnerForm && mainForm->HandleAllocated() &&
           active == mainForm->Handle();
}

// ---- messages ----------------------------------------------------------------------

void TZarnCaption::CallOldWndProc(TMessage& message) {
    message.Result =
        CallWindowProc(OldWndProc, FormHandle, message.Msg, message.WParam, message.LParam);
}

void TZarnCaption::FormWindowProc(TMessage& message) {
    // An MDI frame keeps its own text; its caption is only repainted on a change.
    if (FOwnerForm->FormStyle() == fsMDIForm) {
        OldWindowProc(message);
        if (message.Msg == WM_SETTEXT)
            RefreshFrame();
        return;
    }
    if (IsTextMessage(message.Msg))
        CaptionWndProc(message);
    else
        OldWindowProc(message);
}

void TZarnCaption::CaptionWndProc(TMessage& message) {
    if (IsCaptionMouseMessage(message.Msg)) {
        HandleCaptionMouse(message);
        return;
    }
    switch (message.Msg) {
    case WM_DESTROY:
        ReleaseButtons();
        CallOldWndProc(message);
        break;
    case WM_ACTIVATE:
        PaintCaption(LOWORD(message.WParam) != WA_INACTIVE);
        CallOldWndProc(message);
        break;
    case WM_SETTEXT:
        HandleSetText(message);
        break;
    case WM_GETTEXT:
        HandleGetText(message);
        break;
    case WM_GETTEXTLENGTH:
        message.Result = LRESULT(CaptionText.size());
        break;
    case WM_NCPAINT:
        HandleNcPaint(message);
        break;
    case WM_NCACTIVATE:
        HandleNcActivate(message);
        break;
    case WM_COMMAND:
        HandleMenuCommand(message);
        break;
    case WM_SYSCOMMAND:
        if (IsSystemMenuKey(message))
            OpenKeyboardMenu();
        else if (FOwnerForm->FormStyle() == fsMDIChild) // an MDI child's own commands
            HandleMdiSysCommand(message);
        else
            CallOldWndProc(message);
        break;
    case WM_MOUSEMOVE:
        HandleMouseMove(message);
        break;
    case WM_LBUTTONUP:
        HandleClientLeftRelease(message);
        break;
    case WM_RBUTTONUP:
        RightClickPending = false;
        CallOldWndProc(message);
        break;
    default:
        CallOldWndProc(message);
        break;
    }
}

// The window system's own copy of the text keeps the value it had when the
// component attached; the component keeps the caption from then on, and
// screen readers hear the caption it draws.
void TZarnCaption::HandleSetText(TMessage& message) {
    CaptionText = message.LParam ? reinterpret_cast<const char*>(message.LParam) : "";
    RefreshFrame();
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, FormHandle, OBJID_WINDOW, CHILDID_SELF);
    message.Result = 1;
}

void TZarnCaption::HandleGetText(TMessage& message) {
    message.Result = CopyTextToBuffer(CaptionText, reinterpret_cast<char*>(message.LParam),
                                      std::size_t(message.WParam));
}

void TZarnCaption::HandleNcActivate(TMessage& message) {
    const bool active = message.WParam != 0;
    if (active)
        CallOldWndProc(message);
    PaintCaption(active);
    message.Result = 1;
}

// The caption is painted here; the default painting gets the rest of the
// frame (border, menu bar) with the caption cut out of its region.
void TZarnCaption::HandleNcPaint(TMessage& message) {
    PaintCaption(IsFormActive());
    const ScopedWindowDC dc(FormHandle);
    const RECT window = WindowRect();
    const ScopedGdiObject region(
        CreateRectRgn(window.left, window.top, window.right, window.bottom));
    // The update region is in screen coordinates; 1 (no region) stands for
    // the whole frame.
    if (SelectClipRgn(dc.get(), reinterpret_cast<HRGN>(message.WParam)) == ERROR_REGION)
        SelectClipRgn(dc.get(), region.get());
    OffsetClipRgn(dc.get(), -window.left, -window.top);
    const RECT caption = Layout().CaptionRect;
    ExcludeClipRect(dc.get(), caption.left, caption.top, caption.right, caption.bottom);
    OffsetClipRgn(dc.get(), window.left, window.top);
    GetClipRgn(dc.get(), region.get());
    message.WParam = reinterpret_cast<WPARAM>(region.get());
    CallOldWndProc(message);
}

RECT TZarnCaption::WindowRect() const {
    RECT rect;
    GetWindowRect(FormHandle, &rect);
    return rect;
}

POINT TZarnCaption::ToWindowPoint(LPARAM screenPoint) const {
    const RECT window = WindowRect();
    const POINT p = LParamToPoint(screenPoint);
    return {p.x - window.left, p.y - window.top};
}
