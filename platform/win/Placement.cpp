// Showing, placing and sizing windows, and their normal, minimised and
// maximised states. The window system keeps the normal placement itself. A
// maximised window is asked of the window manager or compositor too, which
// knows the panels and the real work area; where nothing honours the request
// (no window manager) the window keeps the screen's available area.

#include "platform/win/Desktop.h"
#include "platform/win/FrameGeometry.h"
#include "platform/win/Window.h"
#include "platform/win/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The length a placement states, as the structure's own default gives it.
constexpr UINT PlacementLength = WINDOWPLACEMENT{}.length;

RECT WorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    return {area.x(), area.y(), area.x() + area.width(), area.y() + area.height()};
}

// A minimised window shows no frame of its own: its client area is the whole
// window, so client and window coordinates agree.
QPoint ClientOrigin(const Window& window) {
    if (window.state == ShowState::Minimized)
        return QPoint(0, 0);
    return GeometryOf(window).client.topLeft();
}

WPARAM SizeKind(const Window& window) {
    switch (window.state) {
    case ShowState::Minimized:
        return SIZE_MINIMIZED;
    case ShowState::Maximized:
        return SIZE_MAXIMIZED;
    case ShowState::Normal:
        break;
    }
    return SIZE_RESTORED;
}

void SendSize(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    if (!window)
        return;
    const QRect client = GeometryOf(*window).client;
    SendMessage(hwnd, WM_SIZE, SizeKind(*window), MAKELPARAM(client.width(), client.height()));
}

// Puts the window and its widgets at rect; no messages.
void PlaceWindow(Window& window, const RECT& rect) {
    window.rect = rect;
    window.frame->setGeometry(rect.left, rect.top, rect.width(), rect.height());
    LayoutWindow(window);
}

Qt::WindowState QtState(ShowState state) {
    switch (state) {
    case ShowState::Minimized:
        return Qt::WindowMinimized;
    case ShowState::Maximized:
        return Qt::WindowMaximized;
    case ShowState::Normal:
        break;
    }
    return Qt::WindowNoState;
}

// A new state: the window is placed for it, told its new size and its frame
// repainted (the caption buttons change their glyphs). A maximised window is
// placed before the request, so that the window manager's answer comes last;
// a restored one after it, so that it lands on its normal rectangle.
// A compositor shows a window that it minimised again only by its own means
// (a task bar, which weston has not): there the window is shown again.
void EnterState(HWND hwnd, ShowState state, const RECT* place) {
    Window* window = LiveWindow(hwnd);
    const bool wasMinimized = window->state == ShowState::Minimized;
    window->state = state;
    if (place && state == ShowState::Maximized)
        PlaceWindow(*window, *place);
    window->frame->askForState(QtState(state));
    if (wasMinimized && window->visible && CompositorPlacesWindows())
        window->frame->showAgain();
    if (place && state != ShowState::Maximized) {
        window->rect = *place;
        window->frame->placeOutOfMaximized(
            QRect(place->left, place->top, place->width(), place->height()));
        LayoutWindow(*window);
    }
    SendSize(hwnd);
    RepaintFrame(hwnd);
}

// The window procedure names the smallest size the user can give the window;
// the window manager learns it too.
void AskSmallestSize(HWND hwnd) {
    MINMAXINFO info{};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (Window* window = LiveWindow(hwnd))
        window->frame->setMinimumSize(int(info.ptMinTrackSize.x), int(info.ptMinTrackSize.y));
}

// A window newly shown comes up on top by itself, and is made active without
// more ado; one already on the screen is brought forward.
void Show(HWND hwnd, bool activate) {
    Window* window = LiveWindow(hwnd);
    if (window->visible) {
        if (activate)
            SetActiveWindow(hwnd);
        return;
    }
    AskSmallestSize(hwnd);
    if (!LiveWindow(hwnd))
        return;
    window->visible = true;
    LayoutWindow(*window);
    RepaintFrame(hwnd);
    if (!LiveWindow(hwnd))
        return;
    window->frame->showOnScreen(activate);
    SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
    if (activate && IsWindow(hwnd)) {
        ChangeActiveWindow(hwnd);
        window->frame->activateWindow();
    }
}

// What a show command asks for: the state to enter and whether the window
// is activated as it is shown. ShowWindow and SetWindowPlacement read the
// same table; they differ in what showing the normal state means, and in
// whether a command they do not know activates.
enum class ShowRequest { Hide, Minimize, Maximize, ShowNormal, Restore, KeepState };

struct ShowAction {
    ShowRequest request;
    bool activate;
};

constexpr std::pair<UINT, ShowAction> ShowCommands[] = {
    {SW_HIDE, {ShowRequest::Hide, false}},
    {SW_SHOWMINIMIZED, {ShowRequest::Minimize, false}},
    {SW_MINIMIZE, {ShowRequest::Minimize, false}},
    {SW_SHOWMAXIMIZED, {ShowRequest::Maximize, true}},
    {SW_SHOWNORMAL, {ShowRequest::ShowNormal, true}},
    {SW_RESTORE, {ShowRequest::Restore, true}},
    {SW_SHOWNA, {ShowRequest::KeepState, false}},
    {SW_SHOWNOACTIVATE, {ShowRequest::KeepState, false}},
    {SW_SHOW, {ShowRequest::KeepState, true}},
};

std::optional<ShowAction> ShowActionFor(UINT cmd) {
    for (const auto& [command, action] : ShowCommands)
        if (command == cmd)
            return action;
    return std::nullopt;
}

void Hide(HWND hwnd) {
    Window* window = LiveWindow(hwnd);
    if (!window->visible)
        return;
    const bool wasActive = GetActiveWindow() == hwnd;
    window->visible = false;
    window->frame->hide();
    SendMessage(hwnd, WM_SHOWWINDOW, 0, 0);
    // Qt may already have reported the window inactive as it hid. A window
    // being destroyed gives up the activation itself.
    const HWND active = GetActiveWindow();
    if (wasActive && !window->destroying && (active == hwnd || !active))
        PassActivationOn(hwnd);
}

// Carries out a show command and shows the window unless it hides it.
// Minimising and maximising mean the same to every caller; showing the normal
// state, and keeping the present one, are the caller's own (otherRequest).
void CarryOut(HWND hwnd, const ShowAction& action,
              const std::function<void(ShowRequest)>& otherRequest) {
    switch (action.request) {
    case ShowRequest::Hide:
        Hide(hwnd);
        return;
    case ShowRequest::Minimize:
        MinimizeWindow(hwnd);
        break;
    case ShowRequest::Maximize:
        MaximizeWindow(hwnd);
        break;
    case ShowRequest::ShowNormal:
    case ShowRequest::Restore:
    case ShowRequest::KeepState:
        otherRequest(action.request);
        break;
    }
    Show(hwnd, action.activate);
}

// The window about to go from its state to another, or null when it is gone or
// in that state already. A normal window's rectangle is kept to come back to.
Window* LeavingStateFor(HWND hwnd, ShowState next) {
    Window* window = LiveWindow(hwnd);
    if (!window || window->state == next)
        return nullptr;
    if (window->state == ShowState::Normal)
        window->normalRect = window->rect;
    return window;
}

} // namespace

void MinimizeWindow(HWND hwnd) {
    Window* window = LeavingStateFor(hwnd, ShowState::Minimized);
    if (!window)
        return;
    window->restoreToMaximized = window->state == ShowState::Maximized;
    EnterState(hwnd, ShowState::Minimized, nullptr);
}

void MaximizeWindow(HWND hwnd) {
    Window* window = LeavingStateFor(hwnd, ShowState::Maximized);
    if (!window)
        return;
    window->restoreToMaximized = false;
    const RECT area = WorkArea();
    EnterState(hwnd, ShowState::Maximized, &area);
}

void RestoreWindow(HWND hwnd) {
    Window* window = LiveWindow(hwnd);
    if (!window || window->state == ShowState::Normal)
        return;
    if (window->state == ShowState::Minimized && window->restoreToMaximized) {
        window->restoreToMaximized = false;
        const RECT area = WorkArea();
        EnterState(hwnd, ShowState::Maximized, &area);
        return;
    }
    RECT normal = window->normalRect;
    // A compositor tells the program the room it has only by the size it
    // gives a maximised window (weston's leaves out its panel): a window
    // restored from there is no larger, so that it is whole on the screen.
    if (CompositorPlacesWindows() && window->state == ShowState::Maximized) {
        normal.right = normal.left + std::min(normal.width(), window->rect.width());
        normal.bottom = normal.top + std::min(normal.height(), window->rect.height());
    }
    EnterState(hwnd, ShowState::Normal, &normal);
}

void FollowWindowSystemState(HWND hwnd, ShowState reported, const RECT& normalRect) {
    Window* window = LiveWindow(hwnd);
    if (!window || window->state == reported)
        return;
    switch (reported) {
    case ShowState::Normal:
        RestoreWindow(hwnd);
        return;
    case ShowState::Minimized:
        if (window->state == ShowState::Normal)
            window->normalRect = window->rect;
        window->restoreToMaximized = window->state == ShowState::Maximized;
        break;
    case ShowState::Maximized:
        if (window->state == ShowState::Normal)
            window->normalRect = normalRect;
        window->restoreToMaximized = false;
        break;
    }
    window->state = reported;
    SendSize(hwnd);
    RepaintFrame(hwnd);
}

bool ShowWindow(HWND hwnd, UINT cmd) {
    Window* window = LiveWindow(hwnd);
    if (!window)
        return false;
    const bool wasVisible = window->visible;
    const ShowAction action = ShowActionFor(cmd).value_or(ShowAction{ShowRequest::KeepState, true});
    CarryOut(hwnd, action, [&](ShowRequest request) {
        if (request == ShowRequest::Restore) {
            RestoreWindow(hwnd);
        } else if (request == ShowRequest::ShowNormal && window->state != ShowState::Normal) {
            window->restoreToMaximized = false;
            RestoreWindow(hwnd);
        } else if (request == ShowRequest::KeepState && action.activate &&
                   window->state == ShowState::Minimized) {
            // A desktop gives no keyboard to an iconified window: showing it
            // to be active brings it back, to the state it left.
            RestoreWindow(hwnd);
        }
    });
    return wasVisible;
}

bool IsWindowVisible(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    return window && window->visible;
}

bool IsIconic(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    return window && window->state == ShowState::Minimized;
}

bool IsZoomed(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    return window && window->state == ShowState::Maximized;
}

bool GetWindowRect(HWND hwnd, RECT* rect) {
    const Window* window = LiveWindow(hwnd);
    if (!window || !rect)
        return false;
    *rect = window->rect;
    return true;
}

bool GetClientRect(HWND hwnd, RECT* rect) {
    const Window* window = LiveWindow(hwnd);
    if (!window || !rect)
        return false;
    const QRect client = GeometryOf(*window).client;
    *rect = {0, 0, client.width(), client.height()};
    return true;
}

bool SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    Window* window = LiveWindow(hwnd);
    if (!window)
        return false;
    RECT target = window->rect;
    if (!(flags & SWP_NOMOVE))
        target = {x, y, x + target.width(), y + target.height()};
    if (!(flags & SWP_NOSIZE))
        target = {target.left, target.top, target.left + std::max(cx, 0),
                  target.top + std::max(cy, 0)};
    const bool moved = target.left != window->rect.left || target.top != window->rect.top;
    const bool sized =
        target.width() != window->rect.width() || target.height() != window->rect.height();
    if (moved || sized)
        PlaceWindow(*window, target);
    if (flags & SWP_FRAMECHANGED)
        LayoutWindow(*window);
    if (flags & SWP_HIDEWINDOW)
        Hide(hwnd);
    if (moved)
        SendMessage(hwnd, WM_MOVE, 0, 0);
    if (sized)
        SendSize(hwnd);
    if ((sized || (flags & SWP_FRAMECHANGED)) && !(flags & SWP_NOREDRAW))
        RepaintFrame(hwnd);
    if (!IsWindow(hwnd))
        return true;
    if (flags & SWP_SHOWWINDOW)
        Show(hwnd, !(flags & SWP_NOACTIVATE));
    else if (!(flags & SWP_NOACTIVATE) && window->visible)
        SetActiveWindow(hwnd);
    return true;
}

bool MoveWindow(HWND hwnd, int x, int y, int cx, int cy, bool repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, cx, cy,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : UINT(SWP_NOREDRAW)));
}

bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    const Window* window = LiveWindow(hwnd);
    if (!window || !placement)
        return false;
    placement->length = PlacementLength;
    placement->flags = window->restoreToMaximized ? UINT(WPF_RESTORETOMAXIMIZED) : 0u;
    switch (window->state) {
    case ShowState::Minimized:
        placement->showCmd = SW_SHOWMINIMIZED;
        break;
    case ShowState::Maximized:
        placement->showCmd = SW_SHOWMAXIMIZED;
        break;
    case ShowState::Normal:
        placement->showCmd = SW_SHOWNORMAL;
        break;
    }
    placement->ptMinPosition = window->minPosition;
    placement->ptMaxPosition = {-1, -1};
    placement->rcNormalPosition =
        window->state == ShowState::Normal ? window->rect : window->normalRect;
    return true;
}

namespace {
void MoveToNormalRect(HWND hwnd, const Window& window) {
    const RECT& r = window.normalRect;
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.width(), r.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}
} // namespace

// The normal position is taken over in every case; the show command then
// sets the state (SW_SHOWNA and SW_SHOW keep the present one).
bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    Window* window = LiveWindow(hwnd);
    if (!window || !placement || placement->length != PlacementLength)
        return false;
    if (placement->flags & WPF_SETMINPOSITION)
        window->minPosition = placement->ptMinPosition;
    window->normalRect = placement->rcNormalPosition;
    const ShowAction action =
        ShowActionFor(placement->showCmd).value_or(ShowAction{ShowRequest::KeepState, false});
    CarryOut(hwnd, action, [&](ShowRequest request) {
        if (window->state == ShowState::Normal)
            MoveToNormalRect(hwnd, *window);
        else if (request != ShowRequest::KeepState)
            RestoreWindow(hwnd);
    });
    return true;
}

bool BringWindowToTop(HWND hwnd) {
    Window* window = LiveWindow(hwnd);
    if (!window)
        return false;
    window->frame->raise();
    if (window->visible)
        SetActiveWindow(hwnd);
    return true;
}

bool ClientToScreen(HWND hwnd, POINT* point) {
    const Window* window = LiveWindow(hwnd);
    if (!window || !point)
        return false;
    const QPoint origin = ClientOrigin(*window);
    point->x += window->rect.left + origin.x();
    point->y += window->rect.top + origin.y();
    return true;
}

bool ScreenToClient(HWND hwnd, POINT* point) {
    if (!point)
        return false;
    if (!hwnd)
        return true;
    const Window* window = LiveWindow(hwnd);
    if (!window)
        return false;
    const QPoint origin = ClientOrigin(*window);
    point->x -= window->rect.left + origin.x();
    point->y -= window->rect.top + origin.y();
    return true;
}
