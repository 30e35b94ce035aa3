// The title bar's mouse behaviour and the system menu: presses on the caption
// buttons go to those buttons; the icon and a right click open the system
// menu, whose choices become system commands; a double click on the icon
// closes the form and one on the caption text toggles maximise; a minimised
// form gets its click, double click and drag; an MDI child has its
// system-menu style back while it is maximised.

#include "caption/zarnCap.h"

#include "platform/vcl/Application.h"

namespace {

// The temporary mouse hook of a minimised form's system menu. Only one menu
// is open at a time, so all caption components share it.
HHOOK HookHandle = nullptr;
bool DoubleClickSeen = false;

LRESULT DoubleClickHook(int code, WPARAM wParam, LPARAM lParam) {
    if (wParam == WM_LBUTTONDBLCLK)
        DoubleClickSeen = true;
    return CallNextHookEx(HookHandle, code, wParam, lParam);
}

bool InRect(const RECT& rect, POINT p) {
    return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
}

bool IsButtonDown(UINT msg) {
    return msg == WM_NCLBUTTONDOWN || msg == WM_NCRBUTTONDOWN || msg == WM_NCMBUTTONDOWN;
}

bool IsHandledSystemCommand(WPARAM command) {
    switch (command) {
    case SC_SIZE:
    case SC_MOVE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_CLOSE:
    case SC_RESTORE:
        return true;
    default:
        return false;
    }
}

LPARAM CursorLParam() {
    POINT cursor;
    GetCursorPos(&cursor);
    return PointToLParam(cursor);
}

void Grey(HMENU menu, UINT command) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | MF_GRAYED);
}

} // namespace

// ---- caption mouse messages -------------------------------------------------------

void TZarnCaption::HandleCaptionMouse(TMessage& message) {
    if (int(message.WParam) != HTCAPTION) {
        CallOldWndProc(message);
        return;
    }
    if (IsButtonDown(message.Msg))
        FOwnerForm->BringToFront();
    const POINT point = ToWindowPoint(message.LParam);
    // The buttons' hit boxes follow the window's size now, painted or not.
    const TCaptionLayout layout = Layout();
    PlaceButtons(layout);

    if (TZarnCaptionSystemButton* button = ButtonAt(point)) {
        if (message.Msg == WM_NCRBUTTONUP)
            RightClickPending = false;
        const TButtonBounds& b = button->ButtonBounds;
        button->Perform(message.Msg + NcToClientMouse, 0,
                        MAKELPARAM(point.x - b.Left, point.y - b.Top));
        return;
    }

    if (IsIconic(FormHandle)) {
        if (message.Msg == WM_NCLBUTTONDOWN)
            StartIconPress(point);
        return;
    }

    switch (message.Msg) {
    case WM_NCLBUTTONDOWN:
        if (InRect(layout.IconRect, point)) {
            OpenIconMenu();
            return;
        }
        // A maximised form cannot be dragged by its caption.
        if (IsZoomed(FormHandle))
            message.WParam = HTNOWHERE;
        CallOldWndProc(message);
        break;
    case WM_NCLBUTTONUP:
        HandleLeftRelease(message);
        break;
    case WM_NCLBUTTONDBLCLK:
        HandleTextDoubleClick(message, point);
        break;
    case WM_NCRBUTTONDOWN:
        // An MDI child leaves its right clicks to the window system.
        if (point.x < layout.ButtonsRect.left && FOwnerForm->FormStyle() != fsMDIChild) {
            RightClickPending = true;
            return;
        }
        CallOldWndProc(message);
        break;
    case WM_NCRBUTTONUP:
        if (!RightClickPending) {
            CallOldWndProc(message);
            return;
        }
        OpenMenuAtCursor();
        RightClickPending = false;
        break;
    default:
        CallOldWndProc(message);
        break;
    }
}

// The visible buttons in the order close, maximise, minimise, help; the
// first whose hit box holds the point.
TZarnCaptionSystemButton* TZarnCaption::ButtonAt(POINT windowPoint) const {
    for (TZarnCaptionSystemButton* button :
         {FCloseButton, FMaximizeButton, FMinimizeButton, FHelpButton})
        if (button && button->Visible() && button->InHitBox(windowPoint))
            return button;
    return nullptr;
}

// Together with the icon menu this makes a double click on the icon close
// the form: a release within the double-click time of the press that opened
// the menu closes it.
void TZarnCaption::HandleLeftRelease(TMessage& message) {
    if (IconMenuTime == 0) {
        CallOldWndProc(message);
        return;
    }
    if (GetMessageTime() - IconMenuTime <= GetDoubleClickTime())
        SendMessage(FormHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
    IconMenuTime = 0;
}

void TZarnCaption::HandleTextDoubleClick(TMessage& message, POINT windowPoint) {
    if (!InRect(Layout().TextRect, windowPoint)) {
        CallOldWndProc(message);
        return;
    }
    if (ButtonUsable(biMaximize, FMaximizeButton))
        SendMessage(FormHandle, WM_SYSCOMMAND, IsZoomed(FormHandle) ? SC_RESTORE : SC_MAXIMIZE, 0);
}

bool TZarnCaption::ButtonUsable(TBorderIcon icon, const TZarnCaptionSystemButton* button) const {
    return Layout().ShownIcons.Contains(icon) && button && button->Enabled();
}

// ---- the system menu ----------------------------------------------------------------

HMENU TZarnCaption::PrepareSystemMenu() {
    const HMENU menu = GetSystemMenu(FormHandle, false);
    for (UINT command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MAXIMIZE, SC_MINIMIZE})
        EnableMenuItem(menu, command, MF_BYCOMMAND | MF_ENABLED);
    SetMenuDefaultItem(menu, SC_CLOSE, 0);
    const bool zoomed = IsZoomed(FormHandle);
    const bool iconic = IsIconic(FormHandle);
    if (zoomed || iconic) {
        // A maximised MDI child keeps close as its default.
        if (!(zoomed && !iconic && FOwnerForm->FormStyle() == fsMDIChild))
            SetMenuDefaultItem(menu, SC_RESTORE, 0);
        Grey(menu, SC_SIZE);
        Grey(menu, SC_MOVE);
        Grey(menu, zoomed ? SC_MAXIMIZE : SC_MINIMIZE);
    } else {
        Grey(menu, SC_RESTORE);
    }
    if (!ButtonUsable(biMaximize, FMaximizeButton))
        Grey(menu, SC_MAXIMIZE);
    if (!ButtonUsable(biMinimize, FMinimizeButton))
        Grey(menu, SC_MINIMIZE);
    // A border that cannot be dragged cannot be sized from the menu either.
    if (!(GetWindowLong(FormHandle, GWL_STYLE) & WS_THICKFRAME))
        Grey(menu, SC_SIZE);
    return menu;
}

// Opens below the caption's left end, or above the caption without room.
void TZarnCaption::TrackMenuBelowCaption(HMENU menu) {
    const RECT window = WindowRect();
    const TCaptionLayout layout = Layout();
    const int x = window.left + layout.SideInset;
    const int top = window.top + layout.TopInset;
    const int bottom = top + layout.CaptionHeight;
    TPMPARAMS params;
    params.rcExclude = {x, top, x + 1, bottom};
    TrackPopupMenuEx(menu, TPM_VERTICAL, x, bottom, FormHandle, &params);
}

void TZarnCaption::OpenIconMenu() {
    const HMENU menu = PrepareSystemMenu();
    IconMenuTime = GetMessageTime();
    TrackMenuBelowCaption(menu);
    // The press that closed the menu on the icon is not a new press. Made
    // within the double-click time, it closes the form at once: the window
    // system may never deliver its release, which went to the menu.
    MSG waiting;
    if (!PeekMessage(&waiting, FormHandle, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_NOREMOVE) ||
        !InRect(Layout().IconRect, ToWindowPoint(waiting.lParam)))
        return;
    PeekMessage(&waiting, FormHandle, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE);
    if (waiting.time - IconMenuTime <= GetDoubleClickTime()) {
        IconMenuTime = 0;
        SendMessage(FormHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

// Alt+Space opens the menu where the icon does.
void TZarnCaption::OpenKeyboardMenu() {
    TrackMenuBelowCaption(PrepareSystemMenu());
}

void TZarnCaption::OpenMenuAtCursor() {
    const HMENU menu = PrepareSystemMenu();
    POINT cursor;
    GetCursorPos(&cursor);
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, cursor.x, cursor.y, 0, FormHandle,
                   nullptr);
}

// The menu's choice arrives as WM_COMMAND; the six window commands go on as
// system commands with the cursor position.
void TZarnCaption::HandleMenuCommand(TMessage& message) {
    const LPARAM cursor = CursorLParam();
    HWND target = FormHandle;
    // On an MDI frame, a command chosen off its caption is for its maximised
    // or minimised active child.
    if (FOwnerForm->FormStyle() == fsMDIForm) {
        const TForm* child = FOwnerForm->ActiveMDIChild();
        if (child && child->WindowState() != wsNormal &&
            !InRect(Layout().CaptionRect, ToWindowPoint(cursor)))
            target = child->Handle();
    }
    if (!IsHandledSystemCommand(message.WParam)) {
        CallOldWndProc(message);
        return;
    }
    message.Result = SendMessage(target, WM_SYSCOMMAND, message.WParam, cursor);
}

// ---- a minimised form ----------------------------------------------------------------

void TZarnCaption::StartIconPress(POINT windowPoint) {
    SetCapture(FormHandle);
    IconPressPending = true;
    PressPoint = windowPoint;
    IconMenuTime = GetMessageTime();
}

// The first movement of a pending press starts a drag; the drag moves the
// window with the cursor.
void TZarnCaption::HandleMouseMove(TMessage& message) {
    const POINT point = LParamToPoint(message.LParam);
    if (IconPressPending) {
        if (point.x != PressPoint.x || point.y != PressPoint.y) {
            IconDragging = true;
            IconPressPending = false;
            DragLastPoint = PressPoint;
            ClientToScreen(FormHandle, &DragLastPoint);
        }
    } else if (IconDragging) {
        POINT screen = point;
        ClientToScreen(FormHandle, &screen);
        if (screen.x != DragLastPoint.x || screen.y != DragLastPoint.y) {
            RECT window = WindowRect();
            POINT topLeft{window.left + screen.x - DragLastPoint.x,
                          window.top + screen.y - DragLastPoint.y};
            DragLastPoint = screen;
            ScreenToClient(GetParent(FormHandle), &topLeft);
            SetWindowPos(FormHandle, nullptr, topLeft.x, topLeft.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
    }
    CallOldWndProc(message);
}

void TZarnCaption::HandleClientLeftRelease(TMessage& message) {
    if (IconDragging) {
        // The drop position becomes the form's minimised position.
        WINDOWPLACEMENT placement;
        GetWindowPlacement(FormHandle, &placement);
        const RECT window = WindowRect();
        POINT minPosition{window.left, window.top};
        ScreenToClient(GetParent(FormHandle), &minPosition);
        placement.flags = WPF_SETMINPOSITION;
        placement.ptMinPosition = minPosition;
        SetWindowPlacement(FormHandle, &placement);
        IconDragging = false;
        ReleaseCapture();
        CallOldWndProc(message);
        return;
    }
    if (IconPressPending) {
        OpenMinimizedMenu();
        return;
    }
    CallOldWndProc(message);
}

// A click without a drag opens the system menu next to the form; a double
// click that the hook sees meanwhile restores the form once the menu closes.
void TZarnCaption::OpenMinimizedMenu() {
    const HMENU menu = PrepareSystemMenu();
    HookHandle = SetWindowsHookEx(WH_MOUSE, DoubleClickHook, GetModuleInstance(),
                                  GetWindowThreadProcessId(FormHandle, nullptr));
    DoubleClickSeen = false;
    const RECT window = WindowRect();
    const TCaptionLayout layout = Layout();
    TPMPARAMS params;
    params.rcExclude = window;
    TrackPopupMenuEx(menu, TPM_VERTICAL, window.left,
                     window.top + 2 * layout.TopInset + layout.CaptionHeight, FormHandle, &params);
    UnhookWindowsHookEx(HookHandle);
    HookHandle = nullptr;
    if (DoubleClickSeen)
        SendMessage(FormHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
    IconPressPending = false;
    MSG waiting;
    PeekMessage(&waiting, FormHandle, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE);
}

// ---- MDI children --------------------------------------------------------------------

// An MDI child carries WS_SYSMENU while it is maximised and lacks it otherwise.
void TZarnCaption::HandleMdiSysCommand(TMessage& message) {
    const WPARAM command = message.WParam;
    const bool wasZoomed = IsZoomed(FormHandle);
    if (command == SC_MAXIMIZE || (command == SC_RESTORE && IsIconic(FormHandle)))
        ChangeStyleKeepingPlacement(SavedStyle);
    CallOldWndProc(message);
    if ((command == SC_MINIMIZE && wasZoomed) || (command == SC_RESTORE && !IsZoomed(FormHandle)))
        ChangeStyleKeepingPlacement(SavedStyle & ~DWORD(WS_SYSMENU));
}

// The window keeps its position and state across the change of style.
void TZarnCaption::ChangeStyleKeepingPlacement(DWORD style) {
    WINDOWPLACEMENT placement;
    GetWindowPlacement(FormHandle, &placement);
    SetWindowLong(FormHandle, GWL_STYLE, LONG(style));
    SetWindowPlacement(FormHandle, &placement);
}
