#pragma once
// Runs the learner's program on a worker thread, so that no window of Ostrel
// ever waits for it. Its boxes, its form and its printing reach the windows
// on the main thread while the worker waits; its drawing goes straight into
// the form's picture, which the form shows as each event ends. A click on
// Command1 or the form, the mouse and the keys wait their turn until the
// program is ready for them, and Timer1 ticks between them, never while the
// program is paused; Stop ends the program and its timer within moments,
// whatever it is doing, and so does destroying the runner.

#include "basic/Machine.h"
#include "basic/Stepper.h"
#include "platform/vcl/Threads.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <map>
#include <mutex>
#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <vector>

class TProgramForm;

// What a paused program shows: the line about to run (or the one that failed),
// its variables with the ones changed since the last pause marked, and the
// procedures it is in.
struct PausedProgram {
    int line = 0;
    std::vector<std::string> variables;
    std::vector<bool> changed;
    std::vector<std::string> callStack;
    std::optional<basic::RuntimeError> error;
};

class ProgramRunner {
  public:
    using LineSink = std::function<void(const std::string&)>;
    using EndSink = std::function<void(const basic::Outcome&)>;
    using PauseSink = std::function<void(const PausedProgram&)>;
    using Mode = basic::Stepper::Mode;

    struct Sinks {
        LineSink debugPrint;
        EndSink onEnded;
        PauseSink onPaused;
    };

    // Starts the program at once: its Form_Load, then its clicks; paused
    // before its first line when first is a step, and at any breakpoint. The
    // sinks are called on the main thread: onPaused at each pause (and at an
    // error no handler takes, before the program ends), onEnded once, with
    // how the program ended, unless the runner is destroyed first.
    ProgramRunner(std::shared_ptr<const basic::Program> program, TProgramForm& form, Sinks sinks, Mode first,
                  std::set<int> breakpoints);
    ~ProgramRunner();
    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

    // From the main thread.
    void Click();
    void ClickForm();
    void Mouse(basic::FormEvent event, int button, int shift, int x, int y);
    void Key(basic::FormEvent event, int code, int shift);
    void Stop();
    // Goes on from a pause as mode says; while the program runs, a step
    // pauses it at the next line it runs.
    void Resume(Mode mode);
    void SetBreakpoints(std::set<int> lines);
    bool Paused() const { return paused_; }
    // Timer1_Timer's runs and the ticks that came too late to run, since the
    // start.
    int TicksRun() const { return ticksRun_.load(); }
    int TicksMissed() const { return ticksMissed_.load(); }

  private:
    class WindowHost;
    class FailureWatch;

    // What the form has handed the program, in order.
    struct Input {
        enum Kind { Command1Click, FormClick, Mouse, Key } kind;
        basic::FormEvent event = basic::FormEvent::Timer;
        int a = 0, b = 0, x = 0, y = 0;
    };
    using Clock = std::chrono::steady_clock;

    void Queue(Input input);
    void Work();
    basic::Outcome Run(const Input& input);
    // On the worker: shows the pause and waits for the way to go on.
    Mode PauseAt(int line, basic::Machine& machine, const basic::RuntimeError* error);

    TProgramForm& form_;
    TMainThreadGate gate_;
    std::unique_ptr<WindowHost> host_;
    basic::Machine machine_;
    EndSink onEnded_;
    PauseSink onPaused_;
    std::unique_ptr<FailureWatch> failureWatch_;
    basic::Stepper stepper_;
    std::map<std::string, std::string> lastValues_;
    std::optional<Mode> command_;
    bool paused_ = false;
    std::shared_ptr<bool> alive_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Input> inputs_;
    bool pausedSinceTick_ = false;
    std::atomic<int> ticksRun_{0};
    std::atomic<int> ticksMissed_{0};
    bool stopping_ = false;
    std::unique_ptr<TWorkerThread> worker_;
};
