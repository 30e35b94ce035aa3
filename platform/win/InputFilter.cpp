// Mouse input outside the frames' own handlers: client areas, child controls
// and pop-up menus. Child controls keep their events; the form is told about
// them as a window would be.

#include "platform/win/ApplicationFilter.h"
#include "platform/win/FrameGeometry.h"
#include "platform/win/Window.h"
#include "platform/win/WindowFrame.h"
#include "platform/win/WindowWidgets.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include <optional>

namespace {

bool popupRunning = false;

// The release of a press that closed a pop-up menu and went on to a window:
// Qt gives it to the closed menu, so it is handed on to that window here.
struct OwedRelease {
    HWND window;
    Qt::MouseButton button;
};
std::optional<OwedRelease> owedRelease;

bool IsMouseEvent(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

// Qt hands an event a child ignores on to its parent; only the widget that
// got it first counts.
bool IsFirstReceiver(const QWidget& widget, const QMouseEvent& event) {
    return widget.childAt(event.position().toPoint()) == nullptr;
}

// The window whose frame (not client area) lies under a screen point.
HWND FrameUnder(POINT screen, int* hit) {
    for (HWND hwnd : LiveWindows()) {
        if (!IsWindowVisible(hwnd))
            continue;
        RECT rect;
        GetWindowRect(hwnd, &rect);
        if (screen.x < rect.left || screen.x >= rect.right || screen.y < rect.top ||
            screen.y >= rect.bottom)
            continue;
        *hit = int(SendMessage(hwnd, WM_NCHITTEST, 0, PointToLParam(screen)));
        return *hit == HTCLIENT ? nullptr : hwnd;
    }
    return nullptr;
}

POINT RecordedPointOf(const QMouseEvent& event) {
    return RecordedPoint(event.globalPosition().toPoint());
}

// The second press of a double click reaches a menu as the double click alone.
bool IsPress(const QMouseEvent& event) {
    return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
}

// A press that closes a pop-up menu from outside it waits in the posted
// queue, where whoever opened the menu can look for it; its release follows
// it there. A menu that is already closing has had its press.
void KeepOutsidePress(QWidget& menu, const QMouseEvent& event, UINT clientMessage) {
    if (!menu.isVisible() || menu.rect().contains(event.position().toPoint()))
        return;
    const POINT screen = RecordedPointOf(event);
    int hit = HTNOWHERE;
    if (const HWND hwnd = FrameUnder(screen, &hit)) {
        PostMessage(hwnd, clientMessage - NcToClientMouse, WPARAM(hit), PointToLParam(screen));
        menu.setAttribute(Qt::WA_NoMouseReplay);
        owedRelease = OwedRelease{hwnd, event.button()};
    }
}

// Returns whether the event was the owed release, now handed on. A new
// press means that release is not coming any more.
bool PaysOwedRelease(const QMouseEvent& event) {
    if (owedRelease && IsPress(event))
        owedRelease.reset();
    if (!owedRelease || event.type() != QEvent::MouseButtonRelease ||
        event.button() != owedRelease->button)
        return false;
    const HWND hwnd = owedRelease->window;
    owedRelease.reset();
    if (!IsWindow(hwnd))
        return false;
    const POINT screen = RecordedPointOf(event);
    const int hit = int(SendMessage(hwnd, WM_NCHITTEST, 0, PointToLParam(screen)));
    const UINT release = ClientMouseMessage(event);
    if (hit == HTCLIENT) {
        POINT client = screen;
        ScreenToClient(hwnd, &client);
        PostMessage(hwnd, release, MouseKeyState(event), PointToLParam(client));
    } else {
        PostMessage(hwnd, release - NcToClientMouse, WPARAM(hit), PointToLParam(screen));
    }
    return true;
}

// Where a mouse event happened, as the window system records places: from
// its position inside the form's frame, or on the screen for a pop-up menu.
// An event over a form also ties the cursor's recorded place to Qt's.
POINT ScreenPointOf(const QWidget& widget, const QMouseEvent& event, HWND form) {
    const QWidget* frame = FrameWidget(form);
    if (!frame)
        return RecordedPointOf(event);
    const POINT screen = ScreenPointInWindow(form, widget.mapTo(frame, event.position().toPoint()));
    NoteCursorAt(screen, event.globalPosition().toPoint());
    return screen;
}

bool TellsForm(UINT message, const QWidget& widget, HWND form) {
    return GetCapture() != nullptr || message == WM_MOUSEMOVE || message == WM_LBUTTONUP ||
           message == WM_RBUTTONUP || message == WM_MBUTTONUP || &widget == ClientWidget(form);
}

class InputFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (qobject_cast<QWindow*>(watched) && IsMouseEvent(*event)) {
            bool paid = false;
            RunAtQtBoundary([&] {
                const auto& mouse = static_cast<const QMouseEvent&>(*event);
                const MessageTimeScope time(EventTime(mouse));
                paid = PaysOwedRelease(mouse);
            });
            return paid;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !IsMouseEvent(*event) || qobject_cast<WindowFrame*>(widget))
            return false;
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (!IsFirstReceiver(*widget, mouse))
            return false;
        bool swallowed = false;
        RunAtQtBoundary([&] { swallowed = handle(*widget, mouse); });
        return swallowed;
    }

  private:
    // Returns whether a mouse hook swallowed the event.
    static bool handle(QWidget& widget, const QMouseEvent& mouse) {
        const MessageTimeScope time(EventTime(mouse));
        const UINT message = ClientMouseMessage(mouse);
        if (popupRunning && IsPress(mouse) && qobject_cast<QMenu*>(&widget))
            KeepOutsidePress(widget, mouse, ClientMouseMessage(mouse, QEvent::MouseButtonPress));
        const HWND form = WindowFromWidget(&widget);
        POINT screen = ScreenPointOf(widget, mouse, form);
        if (CallMouseHooks(message, screen) != 0)
            return true;
        if (form && TellsForm(message, widget, form)) {
            const HWND target = GetCapture() ? GetCapture() : form;
            ScreenToClient(target, &screen);
            SendMessage(target, message, MouseKeyState(mouse), PointToLParam(screen));
        }
        return false;
    }
};

bool IsUserInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// A disabled window's widgets stay enabled, so that they look as they did;
// their input stops here instead.
class DisabledWindowFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsUserInput(*event) || !watched->isWidgetType())
            return false;
        const HWND hwnd = WindowFromWidget(static_cast<QWidget*>(watched));
        return hwnd && !IsWindowEnabled(hwnd);
    }
};

} // namespace

UINT ClientMouseMessage(const QMouseEvent& event) {
    return ClientMouseMessage(event, event.type());
}

UINT ClientMouseMessage(const QMouseEvent& event, QEvent::Type type) {
    if (type == QEvent::MouseMove)
        return WM_MOUSEMOVE;
    UINT down = WM_LBUTTONDOWN;
    if (event.button() == Qt::RightButton)
        down = WM_RBUTTONDOWN;
    else if (event.button() == Qt::MiddleButton)
        down = WM_MBUTTONDOWN;
    switch (type) {
    case QEvent::MouseButtonRelease:
        return down + 1;
    case QEvent::MouseButtonDblClick:
        return down + 2;
    default:
        return down;
    }
}

WPARAM MouseKeyState(const QMouseEvent& event) {
    WPARAM state = 0;
    if (event.buttons() & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (event.buttons() & Qt::RightButton)
        state |= MK_RBUTTON;
    if (event.buttons() & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (event.modifiers() & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (event.modifiers() & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

void InstallInputFilter() {
    InstallApplicationFilter<InputFilter>();
}

void InstallDisabledWindowFilter() {
    InstallApplicationFilter<DisabledWindowFilter>();
}

void SetPopupRunning(bool running) {
    popupRunning = running;
}
