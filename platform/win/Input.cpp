// Activation, mouse capture and the cursor.

#include "platform/win/Window.h"
#include "platform/win/WindowFrame.h"

#include <QApplication>
#include <QCursor>
#include <QInputEvent>
#include <QStyleHints>

#include <optional>

namespace {

// It may name a destroyed window, so readers check it with IsWindow.
HWND activeWindow = nullptr;
// Each newly active window is stamped with the next value of this counter, which ranks windows by
// how recently they were activated.
std::uint64_t activationCount = 0;
// It may also outlive its window; GetCapture checks it before use.
HWND captureWindow = nullptr;
// Recorded screen position minus Qt's global position of the cursor.
QPoint cursorOffset;
// The time of the input event or posted message being handled, if any.
std::optional<DWORD> messageTime;

} // namespace

void ChangeActiveWindow(HWND next) {
    const HWND previous = activeWindow;
    if (previous == next)
        return;
    // The state is updated before any message is sent, so handlers already see the new active
    // window. The old window is deactivated before the new one is activated, and each message's
    // lParam names the other window.
    activeWindow = next;
    if (Window* window = LiveWindow(next))
        window->activations = ++activationCount;
    if (IsWindow(previous)) {
        SendMessage(previous, WM_NCACTIVATE, 0, 0);
        SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, LPARAM(next));
    }
    if (IsWindow(next)) {
        SendMessage(next, WM_NCACTIVATE, 1, 0);
        SendMessage(next, WM_ACTIVATE, WA_ACTIVE, LPARAM(previous));
    }
}

void PassActivationOn(HWND leaving) {
    HWND next = nullptr;
    std::uint64_t latest = 0;
    for (HWND hwnd : LiveWindows()) {
        const Window& window = *hwnd;
        if (hwnd != leaving && window.visible && window.enabled &&
            window.state != ShowState::Minimized && window.activations > latest) {
            next = hwnd;
            latest = window.activations;
        }
    }
    if (next)
        SetActiveWindow(next);
    else
        ChangeActiveWindow(nullptr);
}

HWND GetActiveWindow() {
    return IsWindow(activeWindow) ? activeWindow : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
    const HWND previous = GetActiveWindow();
    Window* window = LiveWindow(hwnd);
    // An unknown window changes nothing and gives null.
    if (!window)
        return nullptr;
    ChangeActiveWindow(hwnd);
    if (window->visible)
        window->frame->comeForward();
    return previous;
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

HWND SetCapture(HWND hwnd) {
    const HWND previous = GetCapture();
    // An invalid window, or the one that already has capture, changes nothing and sends no
    // message.
    if (!IsWindow(hwnd) || previous == hwnd)
        return previous;
    captureWindow = hwnd;
    if (previous)
        SendMessage(previous, WM_CAPTURECHANGED, 0, LPARAM(hwnd));
    return previous;
}

bool ReleaseCapture() {
    const HWND previous = GetCapture();
    // The result is always true; WM_CAPTURECHANGED goes only to a window that actually had
    // capture.
    captureWindow = nullptr;
    if (previous)
        SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture() {
    return IsWindow(captureWindow) ? captureWindow : nullptr;
}

// Where a platform does not tell a window where it is (Wayland), Qt's global
// cursor position may disagree with the places the window system records.
// The last mouse event over a window ties the two together.
void NoteCursorAt(POINT recorded, QPoint qtGlobal) {
    // A recorded (100, 50) with Qt's (40, 30) gives an offset of (60, 20); Qt's (45, 35) then maps
    // to the recorded (105, 55).
    cursorOffset = QPoint(recorded.x, recorded.y) - qtGlobal;
}

POINT RecordedPoint(QPoint qtGlobal) {
    const QPoint recorded = qtGlobal + cursorOffset;
    return {recorded.x(), recorded.y()};
}

QPoint QtGlobalPoint(POINT recorded) {
    return QPoint(recorded.x, recorded.y) - cursorOffset;
}

bool GetCursorPos(POINT* point) {
    if (!point)
        return false;
    *point = RecordedPoint(QCursor::pos());
    return true;
}

bool SetCursorPos(int x, int y) {
    QCursor::setPos(QtGlobalPoint({x, y}));
    return true;
}

// The outer time is kept and restored by the destructor, so nested scopes unwind to the right
// time.
MessageTimeScope::MessageTimeScope(DWORD time) : previous_(messageTime) {
    messageTime = time;
}

MessageTimeScope::~MessageTimeScope() {
    messageTime = previous_;
}

DWORD EventTime(const QInputEvent& event) {
    // A zero timestamp means Qt gave none, so the current tick count stands in for it.
    return event.timestamp() != 0 ? DWORD(event.timestamp()) : GetTickCount();
}

DWORD GetMessageTime() {
    // Outside any MessageTimeScope this is the current tick count.
    return messageTime.value_or(GetTickCount());
}

UINT GetDoubleClickTime() {
    // Without a GUI application there are no style hints to read, so 500 ms is used.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 500;
    return UINT(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}
