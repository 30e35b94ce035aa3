#include "platform/win/WindowFrame.h"

#include "platform/win/Desktop.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

// How often, and how many times, a restored window's place is checked.
constexpr std::chrono::milliseconds RestoreSettleInterval{100};
constexpr int RestoreSettleChecks = 10;
// How long a desktop that places windows has to make a window active as asked.
constexpr std::chrono::milliseconds ActivationWait{1000};
// How long the window manager's reports on a window brought back maximised
// take to settle.
constexpr std::chrono::milliseconds StateSettleWait{500};

// The window whose state the window system is changing, while the program
// follows it.
HWND followingWindowSystem = nullptr;

// Mouse events over the client area stop here, so that the frame only ever
// sees its own non-client input; the input filter tells the form about them.
class ClientArea : public QWidget {
  public:
    explicit ClientArea(QWidget* frame) : QWidget(frame) { setAutoFillBackground(true); }

  protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
};

Qt::CursorShape CursorForHit(int hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM:
        return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

Qt::Edges QtEdges(int edges) {
    Qt::Edges result;
    if (edges & MoveSizeTracker::Left)
        result |= Qt::LeftEdge;
    if (edges & MoveSizeTracker::Top)
        result |= Qt::TopEdge;
    if (edges & MoveSizeTracker::Right)
        result |= Qt::RightEdge;
    if (edges & MoveSizeTracker::Bottom)
        result |= Qt::BottomEdge;
    return result;
}

} // namespace

// ---- manual move and size ----------------------------------------------------

void MoveSizeTracker::start(HWND hwnd, int edges, QPoint cursor, bool buttonHeld) {
    window_ = hwnd;
    edges_ = edges;
    start_ = cursor;
    nudged_ = QPoint();
    GetWindowRect(hwnd, &startRect_);
    buttonHeld_ = buttonHeld;
    active_ = true;
}

void MoveSizeTracker::follow(QPoint cursor) {
    if (!active_ || !IsWindow(window_))
        return;
    const QPoint delta = cursor - start_ + nudged_;
    RECT r = startRect_;
    if (edges_ == 0) {
        r.left += delta.x();
        r.right += delta.x();
        r.top += delta.y();
        r.bottom += delta.y();
    } else {
        const QSize smallest = LiveWindow(window_)->frame->minimumSize();
        const int minWidth = std::max(GetSystemMetrics(SM_CXMIN), smallest.width());
        const int minHeight = std::max(GetSystemMetrics(SM_CYMIN), smallest.height());
        if (edges_ & Left)
            r.left = std::min(r.left + delta.x(), r.right - minWidth);
        if (edges_ & Right)
            r.right = std::max(r.right + delta.x(), r.left + minWidth);
        if (edges_ & Top)
            r.top = std::min(r.top + delta.y(), r.bottom - minHeight);
        if (edges_ & Bottom)
            r.bottom = std::max(r.bottom + delta.y(), r.top + minHeight);
    }
    SetWindowPos(window_, nullptr, r.left, r.top, r.width(), r.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveSizeTracker::nudge(QPoint offset) {
    nudged_ += offset;
    follow(QCursor::pos());
}

void MoveSizeTracker::cancel() {
    if (active_ && IsWindow(window_))
        SetWindowPos(window_, nullptr, startRect_.left, startRect_.top, startRect_.width(),
                     startRect_.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    active_ = false;
}

// ---- the frame ---------------------------------------------------------------

WindowFrame::WindowFrame(HWND hwnd)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), window_(hwnd),
      client_(new ClientArea(this)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallInputFilter();
    InstallKeyboardFilter();
    InstallDisabledWindowFilter();
    InstallFrameAccessibility();
    settleTimer_.setInterval(RestoreSettleInterval);
    connect(&settleTimer_, &QTimer::timeout, this, &WindowFrame::settleRestored);
    forwardTimer_.setInterval(ActivationWait);
    forwardTimer_.setSingleShot(true);
    connect(&forwardTimer_, &QTimer::timeout, this, &WindowFrame::checkCameForward);
    stateSettleTimer_.setInterval(StateSettleWait);
    stateSettleTimer_.setSingleShot(true);
    connect(&stateSettleTimer_, &QTimer::timeout, this,
            [this] { RunAtQtBoundary([&] { followWindowState(); }); });
}

// A window that the desktop has not put on the screen yet comes up on top by
// itself, so only one already there needs more. A window manager that
// ignores moves (weston's for X11 clients) never brings a window forward when
// asked, though the X server may hand it the keys unseen: the window is shown
// again at once. A compositor that may offer a way to be asked gets a moment.
void WindowFrame::comeForward() {
    const bool onScreen = windowHandle() && windowHandle()->isExposed();
    const bool active = isActiveWindow();
    raise();
    activateWindow();
    if (!onScreen || active)
        return;
    if (WindowManagerIgnoresMoves())
        showAgain();
    else if (CompositorPlacesWindows())
        forwardTimer_.start();
}

void WindowFrame::checkCameForward() {
    if (LiveWindow(window_) && GetActiveWindow() == window_ && isVisible() && !isActiveWindow())
        showAgain();
}

// A window manager may remember a window that it has shown before and put it
// elsewhere than it asks when it comes again (weston's puts it 32 pixels up
// and left, where its own frame stood): there it comes as a new window.
void WindowFrame::showOnScreen(bool activate) {
    setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    if (WindowManagerIgnoresMoves() && shownBefore_ && !isVisible()) {
        const Qt::WindowStates states = windowState();
        destroy();
        create();
        windowHandle()->setWindowStates(states);
    }
    show();
    shownBefore_ = true;
}

void WindowFrame::askForState(Qt::WindowStates states) {
    const Qt::WindowStates now = windowState();
    if (now.testFlag(Qt::WindowMinimized) && now.testFlag(Qt::WindowMaximized) &&
        states == Qt::WindowMaximized)
        stateSettleTimer_.start();
    setWindowState(states);
}

void WindowFrame::showAgain() {
    hide();
    showOnScreen(true);
}

void WindowFrame::beginMoveSize(int edges, bool buttonHeld, QPoint pressPoint) {
    restoredTo_.reset();
    settleTimer_.stop();
    if (buttonHeld) {
        armed_ = ArmedDrag{edges, pressPoint};
        return;
    }
    if (DesktopPlacesWindows())
        return;
    adoptShownPlace();
    tracker_.start(window_, edges, QCursor::pos(), false);
    grabMouse();
    grabKeyboard();
}

namespace {
QRect ShownGeometry(const QWidget& frame);
} // namespace

// The pointer left the drag distance with the button down. A window manager
// goes on only from where the pointer is when it takes over, so the window
// first catches up with the distance already travelled and is tracked here,
// which keeps the pressed point under the pointer, as long as the window
// system puts it where it is asked (no window manager, or one that honours
// the program's placement). One that does not, within a few moves, is handed
// the drag to carry out its own way; so, at once, is a desktop that places
// the window itself (a compositor, or a window manager that ignores the
// program's moves), which keeps the grip on its own however short the drag.
void WindowFrame::startDragging(QMouseEvent* event) {
    const ArmedDrag drag = *armed_;
    armed_.reset();
    if (DesktopPlacesWindows()) {
        handOverDrag(drag.edges);
        return;
    }
    adoptShownPlace();
    const QPoint pointer = event->globalPosition().toPoint();
    tracker_.start(window_, drag.edges, pointer - (event->position().toPoint() - drag.pressPoint),
                   true);
    tracker_.follow(pointer);
    pendingHandOver_ = PendingHandOver{drag.edges, 0};
}

void WindowFrame::handOverDrag(int edges) {
    if (!windowHandle())
        return;
    const bool system = edges == 0 ? windowHandle()->startSystemMove()
                                   : windowHandle()->startSystemResize(QtEdges(edges));
    if (system)
        tracker_.finish();
}

// Called at each move of a drag tracked here, before the window follows.
void WindowFrame::handOverUnlessPlacedAsAsked() {
    constexpr int MovesToWait = 5;
    if (!pendingHandOver_)
        return;
    if (ShownGeometry(*this) == geometry()) {
        pendingHandOver_.reset();
        return;
    }
    if (++pendingHandOver_->moves < MovesToWait)
        return;
    const int edges = pendingHandOver_->edges;
    pendingHandOver_.reset();
    handOverDrag(edges);
}

bool WindowFrame::followArmedDrag(QMouseEvent* event) {
    if (!armed_)
        return false;
    if (!(event->buttons() & Qt::LeftButton)) {
        armed_.reset();
        return false;
    }
    if (event->type() != QEvent::MouseMove)
        return false;
    const QPoint travelled = event->position().toPoint() - armed_->pressPoint;
    if (travelled.manhattanLength() < QApplication::startDragDistance())
        return false;
    event->accept();
    startDragging(event);
    return true;
}

void WindowFrame::endTracking() {
    const bool grabbed = !tracker_.buttonHeld();
    tracker_.finish();
    if (grabbed) {
        releaseMouse();
        releaseKeyboard();
    }
}

void WindowFrame::placeOutOfMaximized(const QRect& rect) {
    if (WindowManagerIgnoresMoves() && isVisible()) {
        setGeometry(rect);
        showAgain();
        return;
    }
    if (!CompositorPlacesWindows() || !windowHandle()) {
        setGeometry(rect);
        restoredTo_ = rect;
        settleChecksLeft_ = RestoreSettleChecks;
        settleTimer_.start();
        return;
    }
    // The compositor's own restore has confirmed the state already.
    if (followingWindowSystem == window_) {
        setGeometry(rect);
        return;
    }
    placeWhenRestored_ = rect;
    windowHandle()->installEventFilter(this);
}

// The compositor's word on the window's state reaches the native window.
bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::WindowStateChange &&
        event->spontaneous() && placeWhenRestored_ &&
        !windowHandle()->windowStates().testFlag(Qt::WindowMaximized)) {
        const QRect rect = *placeWhenRestored_;
        placeWhenRestored_.reset();
        setGeometry(rect);
    }
    return QWidget::eventFilter(watched, event);
}

// Losing the focus loses the button too: a drag waiting or running by hand
// ends where it is.
void WindowFrame::dropMouseDrag() {
    armed_.reset();
    pendingHandOver_.reset();
    if (tracker_.active() && tracker_.buttonHeld())
        tracker_.finish();
}

void WindowFrame::paintEvent(QPaintEvent*) {
    const Window* window = LiveWindow(window_);
    if (!window)
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), window->frameImage);
}

bool WindowFrame::trackMouse(QMouseEvent* event) {
    if (!tracker_.active())
        return false;
    event->accept();
    // A move with the button held ends as soon as the button is up, even when
    // its release went elsewhere.
    const bool ends = tracker_.buttonHeld() ? !(event->buttons() & Qt::LeftButton)
                                            : event->type() == QEvent::MouseButtonPress;
    if (ends) {
        pendingHandOver_.reset();
        endTracking();
        return true;
    }
    if (event->type() == QEvent::MouseMove)
        handOverUnlessPlacedAsAsked();
    if (tracker_.active())
        tracker_.follow(event->globalPosition().toPoint());
    return true;
}

// Hit-test first, then the non-client message with the hit code; while some
// window has the capture it gets the client message instead.
void WindowFrame::deliverMouse(QMouseEvent* event) {
    event->accept();
    if (!LiveWindow(window_) || trackMouse(event) || followArmedDrag(event))
        return;
    const MessageTimeScope time(EventTime(*event));
    const HWND hwnd = window_;
    POINT screen = ScreenPointInWindow(hwnd, event->position().toPoint());
    NoteCursorAt(screen, event->globalPosition().toPoint());
    const UINT clientMessage = ClientMouseMessage(*event);
    if (CallMouseHooks(clientMessage, screen) != 0)
        return;
    if (const HWND capture = GetCapture()) {
        ScreenToClient(capture, &screen);
        SendMessage(capture, clientMessage, MouseKeyState(*event), PointToLParam(screen));
        return;
    }
    if (event->type() == QEvent::MouseButtonPress && GetActiveWindow() != hwnd)
        SetActiveWindow(hwnd);
    const int hit = int(SendMessage(hwnd, WM_NCHITTEST, 0, PointToLParam(screen)));
    if (!IsWindow(hwnd))
        return;
    if (event->type() == QEvent::MouseMove)
        setCursor(CursorForHit(hit));
    if (hit == HTCLIENT) {
        ScreenToClient(hwnd, &screen);
        SendMessage(hwnd, clientMessage, MouseKeyState(*event), PointToLParam(screen));
        return;
    }
    SendMessage(hwnd, clientMessage - NcToClientMouse, WPARAM(hit), PointToLParam(screen));
}

void WindowFrame::mousePressEvent(QMouseEvent* event) {
    RunAtQtBoundary([&] { deliverMouse(event); });
}
void WindowFrame::mouseReleaseEvent(QMouseEvent* event) {
    RunAtQtBoundary([&] { deliverMouse(event); });
}
void WindowFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    RunAtQtBoundary([&] { deliverMouse(event); });
}
void WindowFrame::mouseMoveEvent(QMouseEvent* event) {
    RunAtQtBoundary([&] { deliverMouse(event); });
}

void WindowFrame::keyPressEvent(QKeyEvent* event) {
    if (!tracker_.active()) {
        QWidget::keyPressEvent(event);
        return;
    }
    RunAtQtBoundary([&] { trackKey(event->key()); });
}

void WindowFrame::trackKey(int key) {
    constexpr int NudgeStep = 8;
    switch (key) {
    case Qt::Key_Left:
        tracker_.nudge({-NudgeStep, 0});
        break;
    case Qt::Key_Right:
        tracker_.nudge({NudgeStep, 0});
        break;
    case Qt::Key_Up:
        tracker_.nudge({0, -NudgeStep});
        break;
    case Qt::Key_Down:
        tracker_.nudge({0, NudgeStep});
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        endTracking();
        break;
    case Qt::Key_Escape:
        tracker_.cancel();
        endTracking();
        break;
    default:
        break;
    }
}

// A request to close (from the window manager, or Qt closing all windows) is
// the system command, so the window procedure decides what closing means.
// One made while the Alt+F4 that the program took is held is that same close.
// Qt learns the window closed if it is gone or hidden afterwards.
void WindowFrame::closeEvent(QCloseEvent* event) {
    const HWND hwnd = window_;
    if (LiveWindow(hwnd) && !CloseKeyDown())
        RunAtQtBoundary([&] { SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); });
    event->setAccepted(!IsWindowVisible(hwnd));
}

void WindowFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!LiveWindow(window_))
        return;
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        if (!active)
            dropMouseDrag();
        // A window disabled under a modal form hands the activation on to it.
        QWidget* modal = QApplication::activeModalWidget();
        if (active && modal && modal != this && !IsWindowEnabled(window_)) {
            modal->activateWindow();
            return;
        }
        RunAtQtBoundary([&] {
            if (active)
                ChangeActiveWindow(window_);
            else if (GetActiveWindow() == window_)
                ChangeActiveWindow(nullptr);
        });
    } else if (event->type() == QEvent::WindowStateChange) {
        RunAtQtBoundary([&] { followWindowState(); });
    }
}

namespace {

ShowState ReportedState(Qt::WindowStates states) {
    if (states.testFlag(Qt::WindowMinimized))
        return ShowState::Minimized;
    return states.testFlag(Qt::WindowMaximized) ? ShowState::Maximized : ShowState::Normal;
}

RECT ToRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

} // namespace

// A window manager may minimise, maximise or restore the window on its own
// (its window menu, its keys, a task bar). It may size a window that it
// maximises before it says so; then the window's normal rectangle is the one
// it had before that.
void WindowFrame::followWindowState() {
    const Window* window = LiveWindow(window_);
    const ShowState reported = ReportedState(windowState());
    if (!window || window->state == reported || stateSettleTimer_.isActive())
        return;
    QRect normal = geometry();
    if (reported == ShowState::Maximized && sizedFrom_ && screen()) {
        const QSize area = screen()->availableGeometry().size();
        if (normal.width() >= area.width() || normal.height() >= area.height())
            normal = *sizedFrom_;
    }
    struct Following {
        explicit Following(HWND hwnd) { followingWindowSystem = hwnd; }
        ~Following() { followingWindowSystem = nullptr; }
        Following(const Following&) = delete;
        Following& operator=(const Following&) = delete;
    } following(window_);
    FollowWindowSystemState(window_, reported, ToRect(normal));
}

void WindowFrame::moveEvent(QMoveEvent*) {
    RunAtQtBoundary([&] {
        adoptGeometry();
        keepRestoredOnScreen();
    });
}
void WindowFrame::resizeEvent(QResizeEvent*) {
    RunAtQtBoundary([&] {
        adoptGeometry();
        keepRestoredOnScreen();
    });
}

namespace {

// Where an X11 window manager really shows a top-level window. It may tell
// the program another place than that (weston does for its X11 clients);
// the X server knows. Elsewhere the window is where Qt says.
QRect ShownGeometry(const QWidget& frame) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return frame.geometry();
    const auto window = xcb_window_t(frame.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto place = xcb_translate_coordinates(connection, window, root, 0, 0);
    const auto size = xcb_get_geometry(connection, window);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> placed(
        xcb_translate_coordinates_reply(connection, place, nullptr), &std::free);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> sized(
        xcb_get_geometry_reply(connection, size, nullptr), &std::free);
    if (!placed || !sized)
        return frame.geometry();
    const qreal ratio = frame.devicePixelRatioF();
    return QRect(qRound(placed->dst_x / ratio), qRound(placed->dst_y / ratio),
                 qRound(sized->width / ratio), qRound(sized->height / ratio));
}

// A window that has to be on the screen: moved in, and made smaller only
// where it is larger than the screen.
QRect FittedInto(const QRect& area, const QRect& window) {
    const QSize size = window.size().boundedTo(area.size());
    const int x = std::clamp(window.x(), area.left(), area.right() + 1 - size.width());
    const int y = std::clamp(window.y(), area.top(), area.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

} // namespace

// The window system may settle a restored window a while after it says it
// is restored, with no word to the program; it is checked for a second.
void WindowFrame::settleRestored() {
    RunAtQtBoundary([&] { keepRestoredOnScreen(); });
    if (--settleChecksLeft_ <= 0) {
        settleTimer_.stop();
        restoredTo_.reset();
    }
}

// Some window managers place a restored window where they choose and not
// where it asked to go, perhaps at another size. Where that leaves part of
// it off the screen, it takes its asked size back and is moved onto the
// screen, and made smaller only where it is larger than the screen. (One
// that ignores moves too, as weston's for X11 clients does, never gets here:
// the window is shown again where it asks to be.)
void WindowFrame::keepRestoredOnScreen() {
    const Window* window = LiveWindow(window_);
    if (!restoredTo_ || !window || window->state != ShowState::Normal || !screen() || !isVisible())
        return;
    const QRect shown = ShownGeometry(*this);
    const QRect area = screen()->availableGeometry();
    if (shown == *restoredTo_ || area.contains(shown))
        return;
    setGeometry(FittedInto(area, QRect(shown.topLeft(), restoredTo_->size())));
}

// A window manager may keep a window elsewhere than it was asked to go
// without a word (icewm stops one at the screen's edge): a window about to
// be moved or sized takes the place where it is shown over, so that the
// move goes on from there.
void WindowFrame::adoptShownPlace() {
    const QRect shown = ShownGeometry(*this);
    if (isVisible() && shown != geometry())
        setGeometry(shown);
}

// The window manager (or Qt's system move) placed the window somewhere else.
void WindowFrame::adoptGeometry() {
    const Window* window = LiveWindow(window_);
    if (!window || !isVisible() || window->state == ShowState::Minimized)
        return;
    const QRect now = geometry();
    const RECT& known = window->rect;
    const QRect before(known.left, known.top, known.width(), known.height());
    if (now == before)
        return;
    if (now.size() != before.size())
        sizedFrom_ = before;
    if (maximisedWithoutAWord(*window, now))
        FollowWindowSystemState(window_, ShowState::Maximized, known);
    SetWindowPos(window_, nullptr, now.x(), now.y(), now.width(), now.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// weston's window manager for X11 clients maximises a window by its own keys
// (Super+Shift+M) without a word: it sizes the window as wide as the screen
// and sets no maximised state. Where the window manager ignores moves, a
// normal window gets that wide by the window manager only so.
bool WindowFrame::maximisedWithoutAWord(const Window& window, const QRect& now) const {
    return window.state == ShowState::Normal && WindowManagerIgnoresMoves() && screen() &&
           now.width() >= screen()->geometry().width();
}

POINT ScreenPointInWindow(HWND hwnd, QPoint windowPoint) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return {rect.left + windowPoint.x(), rect.top + windowPoint.y()};
}
