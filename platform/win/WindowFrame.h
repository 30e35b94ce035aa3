#pragma once
// The Qt widgets of a window: the frameless top-level frame that shows the
// non-client area and turns Qt input into window messages, and the client
// area that the class library's controls live in. Internal to the window system.

#include "platform/win/WinApi.h"

#include <QEvent>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QInputEvent;

// Moves or sizes a window by hand where the platform cannot do it for us:
// with the button held, until it is released; from the keyboard, following
// the mouse until a click or Enter (Esc puts the window back).
class MoveSizeTracker {
  public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    void start(HWND hwnd, int edges, QPoint cursor, bool buttonHeld);
    bool active() const { return active_; }
    bool buttonHeld() const { return buttonHeld_; }
    void follow(QPoint cursor);
    void nudge(QPoint offset);
    void finish() { active_ = false; }
    void cancel();

  private:
    HWND window_ = nullptr;
    int edges_ = 0; // none: move
    QPoint start_;
    QPoint nudged_;
    RECT startRect_;
    bool active_ = false;
    bool buttonHeld_ = false;
};

class WindowFrame : public QWidget {
    Q_OBJECT

  public:
    explicit WindowFrame(HWND hwnd);
    HWND window() const { return window_; }
    // The window is being destroyed: from now on events are ignored.
    void detach() { window_ = nullptr; }
    QWidget* clientWidget() const { return client_; }
    // Moves (edges 0) or sizes the window with the mouse. With the button held
    // it waits for a drag from pressPoint (window coordinates) and then asks
    // the window system to do it (Qt's system move and resize), tracking it
    // itself only where the platform cannot; from the keyboard it follows the
    // mouse at once.
    void beginMoveSize(int edges, bool buttonHeld, QPoint pressPoint);
    // Puts the window at rect as it leaves the maximised state. A Wayland
    // compositor must first confirm that the window is no longer maximised,
    // so there the rectangle waits for that. A window manager that ignores
    // the program's moves gets the window shown again at rect. One that puts
    // the window somewhere else instead, partly off the screen, gets it moved
    // onto the screen.
    void placeOutOfMaximized(const QRect& rect);
    // Raises the shown window and asks the desktop to make it active. A
    // desktop that places the windows itself may have no way to be asked
    // (weston, for Wayland and for X11 clients): a window already on the
    // screen that it has not made active within a moment is shown again
    // there, and comes up on top with the keys as a window newly shown does.
    void comeForward();
    // Shows the window, made active by the desktop or not.
    void showOnScreen(bool activate);
    // Takes the window off the screen and shows it again, active: the one way
    // back for a window that a compositor minimised and shows no more.
    void showAgain();
    // Asks the window system for the window's new state. Qt brings a window
    // that the window manager minimised back maximised by asking it to drop
    // the maximised state and to set it again, so that the window manager
    // may report it normal in between: its reports are then followed only
    // once they have settled.
    void askForState(Qt::WindowStates states);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void deliverMouse(QMouseEvent* event);
    bool trackMouse(QMouseEvent* event);
    bool followArmedDrag(QMouseEvent* event);
    void startDragging(QMouseEvent* event);
    void handOverDrag(int edges);
    void handOverUnlessPlacedAsAsked();
    void trackKey(int key);
    void endTracking();
    void dropMouseDrag();
    void adoptGeometry();
    bool maximisedWithoutAWord(const Window& window, const QRect& now) const;
    void adoptShownPlace();
    void followWindowState();
    void keepRestoredOnScreen();
    void settleRestored();
    void checkCameForward();

    HWND window_;
    QWidget* client_; // owned by this widget as its Qt child
    MoveSizeTracker tracker_;
    // A press on the caption or a border waiting to become a drag.
    struct ArmedDrag {
        int edges;
        QPoint pressPoint; // window coordinates
    };
    std::optional<ArmedDrag> armed_;
    // A drag tracked here that goes to the window system if the window
    // system does not put the window where it is asked.
    struct PendingHandOver {
        int edges;
        int moves; // moves so far with the window elsewhere
    };
    std::optional<PendingHandOver> pendingHandOver_;
    std::optional<QRect> placeWhenRestored_;
    // Where the window was before the window system last changed its size.
    std::optional<QRect> sizedFrom_;
    // Where a restored window was asked to go, while the window system
    // settles it: for a second, or until the user moves or sizes it.
    std::optional<QRect> restoredTo_;
    QTimer settleTimer_;
    int settleChecksLeft_ = 0;
    QTimer forwardTimer_;
    QTimer stateSettleTimer_;
    bool shownBefore_ = false;
};

// Runs window-system work for a Qt event: a failure is reported, not thrown
// into Qt's event loop.
void RunAtQtBoundary(const std::function<void()>& work);

// The screen point of a point in window coordinates, as the window system
// records the window's place. Mouse input is located from where it happened
// inside the window, which holds wherever the platform put the window.
POINT ScreenPointInWindow(HWND hwnd, QPoint windowPoint);
// Ties the cursor's recorded screen position (as GetCursorPos reports it) to
// Qt's global position of the same point, and converts back for Qt.
void NoteCursorAt(POINT recorded, QPoint qtGlobal);
POINT RecordedPoint(QPoint qtGlobal);
QPoint QtGlobalPoint(POINT recorded);
// Mouse messages for Qt mouse events.
UINT ClientMouseMessage(const QMouseEvent& event);
// The same for the event's button as if it were an event of the given type.
UINT ClientMouseMessage(const QMouseEvent& event, QEvent::Type type);
WPARAM MouseKeyState(const QMouseEvent& event);
// While one lives, GetMessageTime reports the given time: that of the input
// event or the posted message being handled.
class MessageTimeScope {
  public:
    explicit MessageTimeScope(DWORD time);
    ~MessageTimeScope();
    MessageTimeScope(const MessageTimeScope&) = delete;
    MessageTimeScope& operator=(const MessageTimeScope&) = delete;

  private:
    std::optional<DWORD> previous_;
};
// A Qt input event's time on the window system's clock; an event that
// carries no time stamp happened now.
DWORD EventTime(const QInputEvent& event);
// Watches mouse events of every widget of the program (client areas, menus)
// for the mouse hooks, the capture and the form's own mouse messages.
void InstallInputFilter();
// Keeps all input from the widgets of disabled windows. Installed after the
// other filters, it sees each event before them.
void InstallDisabledWindowFilter();
// Tells assistive technology what each window is: a frame, or a box's dialog.
void InstallFrameAccessibility();
// While a pop-up menu runs, a press outside it on a window's frame is kept
// as a posted message, as it would wait in the input queue.
void SetPopupRunning(bool running);
