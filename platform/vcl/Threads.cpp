/*
 * Runs a std::function on a QThread of its own and posts functions to the main thread's event
 * loop. It also implements a gate through which a worker hands work to the main thread and blocks
 * until that work has run or the gate has closed. The gate's state sits in a shared_ptr that each
 * queued call captures, so a call still queued after the gate object is destroyed reads live
 * state.
 */
#include "platform/vcl/Threads.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace {

class WorkThread : public QThread {
  public:
    explicit WorkThread(std::function<void()> work) : work_(std::move(work)) {}

  protected:
    void run() override { work_(); }

  private:
    std::function<void()> work_;
};

} // namespace

TWorkerThread::TWorkerThread(std::function<void()> work) : thread_(new WorkThread(std::move(work))) {
    // The stack size must be set before start to apply to the new thread.
    thread_->setStackSize(StackBytes);
    thread_->start();
}

TWorkerThread::~TWorkerThread() {
    // Joins, so the QThread is never destroyed while running; the work has to end on its own.
    thread_->wait();
}

void TWorkerThread::WaitFor() {
    thread_->wait();
}

void QueueOnMainThread(std::function<void()> work) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

TMainThreadGate::TMainThreadGate() : state_(std::make_shared<State>()) {}

bool TMainThreadGate::Run(std::function<void()> work) {
    auto done = std::make_shared<bool>(false);
    {
        std::lock_guard lock(state_->mutex);
        // This early check avoids posting work that could never run.
        if (state_->closed)
            return false;
    }
    QueueOnMainThread([state = state_, done, work = std::move(work)] {
        {
            std::lock_guard lock(state->mutex);
            // A call that reaches the main thread after Close is dropped without running.
            if (state->closed)
                return;
        }
        work();
        std::lock_guard lock(state->mutex);
        *done = true;
        state->changed.notify_all();
    });
    std::unique_lock lock(state_->mutex);
    // Wakes when the work has finished or Close has run; when both happened, done decides the
    // result.
    state_->changed.wait(lock, [&] { return *done || state_->closed; });
    return *done;
}

void TMainThreadGate::Close() {
    std::lock_guard lock(state_->mutex);
    state_->closed = true;
    state_->changed.notify_all();
}
