#pragma once
// Where a program being watched pauses: at a breakpoint, after one step, at
// the end of a call stepped over, or back in the caller of a procedure
// stepped out of. The pause itself is the caller's: it gets the line and the
// machine, held before that line, and answers how to go on.

#include "basic/Machine.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <set>

namespace basic {

class Stepper : public LineWatcher {
public:
    enum class Mode { Run, StepInto, StepOver, StepOut };

    // Called on the thread that runs the program; returns how to go on.
    using PauseHandler = std::function<Mode(int line, Machine& machine)>;
    explicit Stepper(PauseHandler onPause, Mode first = Mode::Run);

    // From any thread.
    void SetBreakpoints(std::set<int> lines);
    // Pauses at the next line that runs.
    void RequestPause() { pauseRequested_.store(true); }

    void BeforeLine(int line, Machine& machine) override;

private:
    bool AtBreakpoint(int line);

    PauseHandler onPause_;
    Mode mode_;
    std::size_t depth_ = 0;
    std::atomic<bool> pauseRequested_{false};
    std::mutex mutex_;
    std::set<int> breakpoints_;
};

// The lines a breakpoint can stand on: a breakpoint on any other line (blank,
// a comment, a Dim without a value, End Sub) moves to the next that can, or
// goes when none follows.
std::set<int> PlaceBreakpoints(const std::set<int>& wanted, const Program& program);

} // namespace basic
