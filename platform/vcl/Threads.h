#pragma once
// A worker thread, and the ways for it to have the main thread do something:
// queued for the main thread's next turn, or run there while the worker
// waits, which the main thread can cut short.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

// Runs work on a thread of its own from the moment it is made. Destroying it
// waits for the work to end.
class TWorkerThread {
  public:
    // Room for deep recursion in the work.
    static constexpr unsigned StackBytes = 256u << 20;

    explicit TWorkerThread(std::function<void()> work);
    ~TWorkerThread();
    TWorkerThread(const TWorkerThread&) = delete;
    TWorkerThread& operator=(const TWorkerThread&) = delete;

    void WaitFor();

  private:
    std::unique_ptr<QThread> thread_;
};

// Runs work on the main thread at its next turn of the event loop.
void QueueOnMainThread(std::function<void()> work);

// Lets a worker run things on the main thread and wait for them. Once the
// main thread closes the gate, a worker waiting at it goes on at once, and
// nothing more passes.
class TMainThreadGate {
  public:
    TMainThreadGate();
    // From the worker: true once work has run on the main thread; false,
    // without running it, when the gate is closed. Work must keep what it
    // writes alive by itself: a closed gate lets the worker go on while work
    // may still be running.
    bool Run(std::function<void()> work);
    // From the main thread.
    void Close();

  private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool closed = false;
    };
    std::shared_ptr<State> state_;
};
