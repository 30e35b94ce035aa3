// Sending, posting and peeking messages.

#include "platform/win/Window.h"
#include "platform/win/WindowFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <deque>
#include <memory>

namespace {

// One queue for the whole program, in posting order; both the dispatcher and PeekMessage take from
// it front first.
std::deque<MSG>& PostedQueue() {
    static std::deque<MSG> queue;
    return queue;
}

// A null hwnd matches any window. Two zero filters match every message; otherwise the range is
// inclusive, so 0x100 to 0x108 matches both ends.
bool Matches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (hwnd && msg.hwnd != hwnd)
        return false;
    if (filterMin == 0 && filterMax == 0)
        return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

// Delivers the posted queue from the Qt event loop. One Qt event stands for
// all messages waiting, so PeekMessage sees them in order until then.
class PostedQueueDispatcher : public QObject {
  public:
    using QObject::QObject;
    static const QEvent::Type DispatchEvent;

    // pending_ stays set until event() runs, so however many posts come first, they share a single
    // dispatch event.
    void schedule() {
        if (!pending_) {
            pending_ = true;
            QCoreApplication::postEvent(this, new QEvent(DispatchEvent));
        }
    }

    bool event(QEvent* event) override {
        if (event->type() != DispatchEvent)
            return QObject::event(event);
        pending_ = false;
        // Messages posted while these are handled wait for the next round.
        for (std::size_t count = PostedQueue().size(); count > 0 && !PostedQueue().empty();
             --count) {
            const MSG msg = PostedQueue().front();
            PostedQueue().pop_front();
            RunAtQtBoundary([&] {
                // The time recorded at posting holds while the message is handled.
                const MessageTimeScope time(msg.time);
                SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            });
        }
        if (!PostedQueue().empty())
            schedule();
        return true;
    }

  private:
    bool pending_ = false;
};

const QEvent::Type PostedQueueDispatcher::DispatchEvent = QEvent::Type(QEvent::registerEventType());

// Without a Qt application nothing is scheduled, and messages wait until a later post finds one.
// The QPointer turns null if the dispatcher is destroyed, and a new one is then made.
void ScheduleDispatch() {
    static QPointer<PostedQueueDispatcher> dispatcher;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    if (!dispatcher)
        dispatcher = new PostedQueueDispatcher(application); // the application owns it
    dispatcher->schedule();
}

} // namespace

WNDPROC MakeWindowProcedure(WindowProcedure procedure) {
    return std::make_shared<const WindowProcedure>(std::move(procedure));
}

LRESULT CallWindowProc(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // Held here so that a procedure replacing itself stays alive until it returns.
    const WNDPROC running = proc;
    return (*running)(hwnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A dead window gives 0 and runs no procedure.
    const Window* window = LiveWindow(hwnd);
    if (!window)
        return 0;
    return CallWindowProc(window->proc, hwnd, msg, wParam, lParam);
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A null hwnd is accepted; any other must be live when posted.
    if (hwnd && !LiveWindow(hwnd))
        return false;
    PostedQueue().push_back({hwnd, msg, wParam, lParam, GetMessageTime()});
    ScheduleDispatch();
    return true;
}

// The first matching message in queue order is taken; msg may be null just to test, and without
// PM_REMOVE it stays queued.
bool PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    auto& queue = PostedQueue();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!Matches(*it, hwnd, filterMin, filterMax))
            continue;
        if (msg)
            *msg = *it;
        if (removeFlags & PM_REMOVE)
            queue.erase(it);
        return true;
    }
    return false;
}

void DiscardPostedMessages(HWND hwnd) {
    // Run so that no queued message reaches hwnd later.
    std::erase_if(PostedQueue(), [&](const MSG& msg) { return msg.hwnd == hwnd; });
}
