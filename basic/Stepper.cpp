/*
 * Decides before each line runs whether to hand the machine to the pause handler. It goes by the
 * step mode the handler last returned, the call depth at that pause, a one-shot pause request and
 * the breakpoint set, which another thread may replace under the mutex.
 */
#include "basic/Stepper.h"

#include <algorithm>

namespace basic {

Stepper::Stepper(PauseHandler onPause, Mode first) : onPause_(std::move(onPause)), mode_(first) {}

void Stepper::SetBreakpoints(std::set<int> lines) {
    std::lock_guard lock(mutex_);
    breakpoints_ = std::move(lines);
}

bool Stepper::AtBreakpoint(int line) {
    std::lock_guard lock(mutex_);
    return breakpoints_.count(line) != 0;
}

void Stepper::BeforeLine(int line, Machine& machine) {
    const std::size_t depth = machine.CallDepth();
    // The request is cleared here on every line, so one RequestPause call causes at most one
    // pause.
    bool pause = pauseRequested_.exchange(false);
    switch (mode_) {
    case Mode::StepInto: pause = true; break;
    // After a pause at depth 2, lines at depth 3 inside a called procedure run through, and the
    // next line at depth 2 or less pauses.
    case Mode::StepOver: pause = pause || depth <= depth_; break;
    case Mode::StepOut: pause = pause || depth < depth_; break;
    case Mode::Run: break;
    }
    if (!pause && !AtBreakpoint(line))
        return;
    mode_ = onPause_(line, machine);
    depth_ = depth;
}

std::set<int> PlaceBreakpoints(const std::set<int>& wanted, const Program& program) {
    std::set<int> placed;
    for (int line : wanted) {
        const auto it = std::lower_bound(program.stopLines.begin(), program.stopLines.end(), line);
        if (it != program.stopLines.end())
            placed.insert(*it);
    }
    return placed;
}

} // namespace basic
