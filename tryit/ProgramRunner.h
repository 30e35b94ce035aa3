#pragma once
// Runs the learner's program on a worker thread, so that no window of Ostrel
// ever waits for it. Its boxes, its form and its printing reach the windows
// on the main thread while the worker waits; a click on Command1 waits its
// turn until the program is ready for it; Stop ends the program within
// moments, whatever it is doing, and so does destroying the runner.

#include "basic/Machine.h"
#include "platform/vcl/Threads.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class TProgramForm;

class ProgramRunner {
  public:
    using LineSink = std::function<void(const std::string&)>;
    using EndSink = std::function<void(const basic::Outcome&)>;

    // Starts the program at once: its Form_Load, then its clicks. debugPrint
    // and onEnded are called on the main thread; onEnded once, with how the
    // program ended, unless the runner is destroyed first.
    ProgramRunner(std::shared_ptr<const basic::Program> program, TProgramForm& form, LineSink debugPrint,
                  EndSink onEnded);
    ~ProgramRunner();
    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

    // From the main thread.
    void Click();
    void Stop();

  private:
    class WindowHost;

    void Work();

    TMainThreadGate gate_;
    std::unique_ptr<WindowHost> host_;
    basic::Machine machine_;
    EndSink onEnded_;
    std::shared_ptr<bool> alive_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int clicks_ = 0;
    bool stopping_ = false;
    std::unique_ptr<TWorkerThread> worker_;
};
