/*
 * Runs an interpreted program on a worker thread while its form lives on the main thread.
 * WindowHost carries the program's boxes, control changes, prints and clock reads across the
 * main-thread gate, and draws directly on the picture. The worker loop feeds queued clicks, mouse
 * and key events, and Timer1 ticks, to the machine. A pause from a step, a breakpoint or an
 * unhandled error blocks the worker in PauseAt until Resume supplies a mode or Stop sets
 * stopping_. mutex_ and wake_ guard the input queue, the command and that flag. Calls back to the
 * owner run on the main thread and are dropped once alive_ is false.
 */
#include "tryit/ProgramRunner.h"

#include "basic/Inspect.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "tryit/PictureDrawing.h"
#include "tryit/ProgramForm.h"

#include <cmath>

namespace {

TMsgDlgType BoxKind(int buttons) {
    // Only the bits in 0x70 choose the kind: 16, 32 and 48 map as listed, and any other value
    // gives an information box.
    switch (buttons & 0x70) {
    case 16: return mtError;
    case 32: return mtConfirmation;
    case 48: return mtWarning;
    default: return mtInformation;
    }
}

TMsgDlgButtons BoxButtons(int buttons) {
    // The low three bits choose the buttons; any value not listed falls back to OK alone.
    switch (buttons & 7) {
    case basic::vbOKCancel: return {mbOK, mbCancel};
    case basic::vbAbortRetryIgnore: return {mbAbort, mbRetry, mbIgnore};
    case basic::vbYesNoCancel: return {mbYes, mbNo, mbCancel};
    case basic::vbYesNo: return {mbYes, mbNo};
    case basic::vbRetryCancel: return {mbRetry, mbCancel};
    default: return {mbOK};
    }
}

// The boxes of the program come up over its form, as Run's boxes come up
// over the lesson window, and are modal to that form alone: Stop and the rest
// of Ostrel stay in reach. The box's answers have the language's numbers.
int ShowProgramBox(TProgramForm& form, const std::string& prompt, int buttons, const std::string& title) {
    form.BringToFront();
    const TBoxesOfForm owned(form);
    const TMsgDlgType kind = BoxKind(buttons);
    return CurrentDialogService().messageBox(kind, title.empty() ? MessageDlgTitle(kind) : title, prompt,
                                             BoxButtons(buttons));
}

} // namespace

// The program's host: everything it does outside itself happens on the main
// thread, through the gate. A closed gate (the program is being stopped)
// answers every box with Cancel and shows nothing more.
class ProgramRunner::WindowHost : public basic::Host {
  public:
    WindowHost(TMainThreadGate& gate, TProgramForm& form, LineSink debugPrint)
        : gate_(gate), form_(form), debugPrint_(std::move(debugPrint)) {}

    int MessageBox(const std::string& prompt, int buttons, const std::string& title) override {
        // Starts as vbCancel, which is what comes back when the closed gate never runs the box.
        auto answer = std::make_shared<int>(basic::vbCancel);
        gate_.Run([answer, &form = form_, prompt, buttons, title] {
            *answer = ShowProgramBox(form, prompt, buttons, title);
        });
        return *answer;
    }

    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        // Stays empty when the gate does not run the box.
        auto answer = std::make_shared<std::optional<std::string>>();
        gate_.Run([answer, &form = form_, prompt, title, defaultText] {
            form.BringToFront();
            const TBoxesOfForm owned(form);
            *answer = CurrentDialogService().inputBox(title, prompt, defaultText);
        });
        return *answer;
    }

    void ControlChanged(basic::Control control, basic::ControlProperty property,
                        const basic::ControlState& state) override {
        // The worker reads Timer1 from the machine itself.
        if (control == basic::Control::Timer1)
            return;
        // A form caption sets the window's title, and a form width or height resizes the picture
        // within the screen. Every other change goes to Command1.
        gate_.Run([&form = form_, control, property, state] {
            if (control == basic::Control::Form) {
                if (property == basic::ControlProperty::Caption)
                    form.SetCaption(state.caption);
                else if (property == basic::ControlProperty::Width || property == basic::ControlProperty::Height) {
                    // For example, a Width of 5000 on a 1920-wide screen gives 1920, and 0 gives
                    // 1.
                    const basic::PictureSize size =
                        Bounded({state.width, state.height}, {Screen->Width(), Screen->Height()});
                    form.SetPictureSize(size.width, size.height);
                }
                return;
            }
            switch (property) {
            case basic::ControlProperty::Caption: form.SetCommand1Caption(state.caption); break;
            case basic::ControlProperty::Enabled: form.Command1->SetEnabled(state.enabled); break;
            case basic::ControlProperty::Visible: form.Command1->SetVisible(state.visible); break;
            // Any of these four moves Command1 to the whole rectangle held in state, not just the
            // one value that changed.
            case basic::ControlProperty::Left:
            case basic::ControlProperty::Top:
            case basic::ControlProperty::Width:
            case basic::ControlProperty::Height:
                form.PlaceCommand1(state.left, state.top, state.width, state.height);
                break;
            // Interval concerns only Timer1, which has already returned above.
            case basic::ControlProperty::Interval: break;
            }
        });
    }

    void PrintOnForm(const std::string& line) override {
        gate_.Run([&form = form_, line] { form.AddPrintedLine(line); });
    }

    void DebugPrint(const std::string& line) override {
        gate_.Run([sink = debugPrint_, line] { sink(line); });
    }

    void ClearForm() override {
        gate_.Run([&form = form_] { form.ClearPrinted(); });
    }

    // The picture locks itself: drawing needs no turn of the main thread.
    basic::PictureSize Picture() override { return SizeOf(form_.Canvas->Picture()); }
    void Draw(const basic::Shape& shape) override { DrawShape(form_.Canvas->Picture(), shape); }
    void ClearPicture(basic::Color color) override { form_.Canvas->Picture().Clear(TColor(color)); }
    int DrawText(double x, double y, const std::string& text, basic::Color color) override {
        return form_.Canvas->Picture().Text(x, y, text, TColor(color));
    }

    basic::CivilTime Now() override { return basic::CivilFromSerial(ReadClock()); }

    double SecondsSinceMidnight() override {
        const double now = ReadClock();
        // The fraction of the day serial, in seconds; for example, 0.75 gives 64800.
        return (now - std::floor(now)) * 86400.0;
    }

    std::uint32_t RandomSeed() override {
        auto ticks = std::make_shared<std::uint32_t>(0);
        // Stays 0 when the gate is closed.
        gate_.Run([ticks] { *ticks = GetTickCount(); });
        return *ticks;
    }

    std::string DateText(int year, int month, int day) const override {
        return DateToStr(EncodeDate(WORD(year), WORD(month), WORD(day)));
    }

    std::string TimeText(int hour, int minute, int second) const override {
        return TimeToStr(EncodeTime(WORD(hour), WORD(minute), WORD(second), 0));
    }

  private:
    // The one clock of the program lives on the main thread.
    double ReadClock() {
        auto now = std::make_shared<double>(0);
        gate_.Run([now] { *now = ::Now(); });
        return *now;
    }

    TMainThreadGate& gate_;
    TProgramForm& form_;
    LineSink debugPrint_;
};

// An error that no handler takes pauses the program on its line, so that the
// learner sees its variables before it ends.
class ProgramRunner::FailureWatch : public basic::LineWatcher {
  public:
    explicit FailureWatch(ProgramRunner& runner) : runner_(runner) {}
    // Lines pass without stopping; only a failure pauses.
    void BeforeLine(int, basic::Machine&) override {}
    void BeforeFailing(const basic::RuntimeError& e, basic::Machine& machine) override {
        runner_.PauseAt(e.line, machine, &e);
    }

  private:
    ProgramRunner& runner_;
};

ProgramRunner::ProgramRunner(std::shared_ptr<const basic::Program> program, TProgramForm& form, Sinks sinks,
                             Mode first, std::set<int> breakpoints)
    : form_(form),
      host_(std::make_unique<WindowHost>(gate_, form, std::move(sinks.debugPrint))),
      machine_(std::move(program), *host_),
      onEnded_(std::move(sinks.onEnded)),
      onPaused_(std::move(sinks.onPaused)),
      failureWatch_(std::make_unique<FailureWatch>(*this)),
      stepper_([this](int line, basic::Machine& machine) { return PauseAt(line, machine, nullptr); }, first),
      alive_(std::make_shared<bool>(true)) {
    // Failures are watched on every run, whether stepped or not.
    machine_.SetFailureWatcher(failureWatch_.get());
    // Lines are watched only when a pause may come: otherwise the program
    // runs at full speed.
    if (first != Mode::Run || !breakpoints.empty())
        machine_.SetWatcher(&stepper_);
    stepper_.SetBreakpoints(std::move(breakpoints));
    form_.OnFormClick = [this] { ClickForm(); };
    form_.OnProgramMouse = [this](basic::FormEvent event, int button, int shift, int x, int y) {
        Mouse(event, button, shift, x, y);
    };
    form_.OnProgramKey = [this](basic::FormEvent event, int code, int shift) { Key(event, code, shift); };
    // Created last, after every handler and watcher that Work relies on is in place.
    worker_ = std::make_unique<TWorkerThread>([this] { Work(); });
}

namespace {

std::string VariableLine(const basic::VariableView& v) {
    return v.name + " (" + v.type + ") = " + v.value;
}

} // namespace

ProgramRunner::Mode ProgramRunner::PauseAt(int line, basic::Machine& machine, const basic::RuntimeError* error) {
    PausedProgram pause;
    pause.line = line;
    std::map<std::string, std::string> values;
    for (const basic::VariableView& v : basic::VisibleVariables(machine)) {
        // Keyed by scope and name, so a local and a global with the same name are told apart.
        const std::string key = v.scope + "." + v.name;
        const auto last = lastValues_.find(key);
        pause.variables.push_back(VariableLine(v));
        // Only a value seen at an earlier pause can count as changed. x going from 1 to 2 is
        // marked, but the first sight of x is not.
        pause.changed.push_back(last != lastValues_.end() && last->second != v.value);
        values[key] = v.value;
    }
    // Written after the loop, so lastValues_ also keeps variables that are out of view at this
    // pause.
    for (const auto& [key, value] : values)
        lastValues_[key] = value;
    // The call stack is listed only when more than one call is active.
    if (machine.CallDepth() > 1)
        pause.callStack = basic::CallStackLines(machine);
    if (error)
        pause.error = *error;
    // What the program drew up to here shows while it waits.
    form_.Canvas->Picture().Present();
    // Tells Work to start Timer1's interval afresh once this pause ends.
    pausedSinceTick_ = true;
    {
        std::lock_guard lock(mutex_);
        // A command left over from an earlier pause must not end this one at once.
        command_.reset();
    }
    // A false result means the gate is closed: the program is being stopped, so no pause is shown
    // or waited for.
    if (!gate_.Run([this, alive = alive_, pause] {
            paused_ = true;
            if (*alive)
                onPaused_(pause);
        }))
        return Mode::Run;
    std::unique_lock lock(mutex_);
    // Waits for Resume or Stop. Stop leaves no command, so Run is returned.
    wake_.wait(lock, [this] { return command_.has_value() || stopping_; });
    return command_.value_or(Mode::Run);
}

void ProgramRunner::Resume(Mode mode) {
    // While paused, the mode goes to the waiting worker. While running, a step mode asks the
    // stepper to pause and attaches it, and Run changes nothing.
    if (paused_) {
        paused_ = false;
        std::lock_guard lock(mutex_);
        command_ = mode;
        wake_.notify_all();
        return;
    }
    if (mode != Mode::Run) {
        stepper_.RequestPause();
        machine_.SetWatcher(&stepper_);
    }
}

void ProgramRunner::SetBreakpoints(std::set<int> lines) {
    // An empty set does not detach the stepper; only a non-empty set attaches it.
    const bool any = !lines.empty();
    stepper_.SetBreakpoints(std::move(lines));
    if (any)
        machine_.SetWatcher(&stepper_);
}

ProgramRunner::~ProgramRunner() {
    // Stops first so the worker leaves any wait, then waits for it to finish before clearing what
    // it uses.
    Stop();
    worker_->WaitFor();
    *alive_ = false;
    // These handlers capture this, so they are cleared before the runner goes.
    form_.OnFormClick = nullptr;
    form_.OnProgramMouse = nullptr;
    form_.OnProgramKey = nullptr;
}

void ProgramRunner::Queue(Input input) {
    std::lock_guard lock(mutex_);
    // Only the latest place of a moving mouse matters to a program that is
    // behind.
    if (input.kind == Input::Mouse && input.event == basic::FormEvent::MouseMove && !inputs_.empty() &&
        inputs_.back().kind == Input::Mouse && inputs_.back().event == basic::FormEvent::MouseMove)
        inputs_.back() = input;
    else
        inputs_.push_back(input);
    // Wakes Work. A worker waiting in PauseAt wakes too, finds no command and stopping_ unset, and
    // sleeps on.
    wake_.notify_all();
}

void ProgramRunner::Click() {
    Queue({Input::Command1Click});
}

void ProgramRunner::ClickForm() {
    Queue({Input::FormClick});
}

void ProgramRunner::Mouse(basic::FormEvent event, int button, int shift, int x, int y) {
    // Events that the program has no handler for are never queued.
    if (machine_.Handles(event))
        Queue({Input::Mouse, event, button, shift, x, y});
}

void ProgramRunner::Key(basic::FormEvent event, int code, int shift) {
    if (machine_.Handles(event))
        Queue({Input::Key, event, code, shift});
}

basic::Outcome ProgramRunner::Run(const Input& input) {
    switch (input.kind) {
    case Input::Command1Click: return machine_.ClickCommand1();
    case Input::FormClick: return machine_.ClickForm();
    case Input::Mouse: return machine_.Mouse(input.event, input.a, input.b, input.x, input.y);
    // Key leaves the switch and is handled by the call below.
    case Input::Key: break;
    }
    return machine_.Key(input.event, input.a, input.b);
}

void ProgramRunner::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so that neither waiting thread misses the wake.
        stopping_ = true;
        wake_.notify_all();
    }
    machine_.RequestStop();
    // From here on the gate runs nothing, so boxes answer Cancel, and prints, control changes and
    // clock reads have no effect.
    gate_.Close();
    // A box the program has open closes too: nothing more of it runs.
    CurrentDialogService().closeBoxesOf(form_);
}

// Inputs go first; Timer1 ticks when nothing waits and its time has come.
// A tick too late for its turn is missed, not made up for; after a pause the
// timer starts its interval afresh.
void ProgramRunner::Work() {
    // If Start does not end Done, the loop is skipped and the outcome goes straight to onEnded.
    basic::Outcome outcome = machine_.Start();
    form_.Canvas->Picture().Present();
    Clock::time_point tick{};
    int interval = 0;
    while (outcome.kind == basic::Outcome::Done) {
        // 0 when the timer is off, which makes the wait below untimed.
        const int wanted = machine_.TimerRunning() ? machine_.timerState.interval : 0;
        // Sets the next tick a full interval ahead when the interval changes, or when a pause has
        // come since the last tick.
        if (wanted != interval || pausedSinceTick_) {
            interval = wanted;
            tick = Clock::now() + std::chrono::milliseconds(interval);
            pausedSinceTick_ = false;
        }
        std::optional<Input> input;
        {
            std::unique_lock lock(mutex_);
            const auto ready = [this] { return !inputs_.empty() || stopping_; };
            if (interval > 0)
                wake_.wait_until(lock, tick, ready);
            else
                wake_.wait(lock, ready);
            // Stopping takes precedence over queued inputs, which are left unrun.
            if (stopping_) {
                outcome.kind = basic::Outcome::Stopped;
                break;
            }
            if (!inputs_.empty()) {
                input = inputs_.front();
                inputs_.pop_front();
            }
        }
        // An input runs before a due tick. A wake with neither an input nor a due tick does
        // nothing this turn.
        if (input) {
            outcome = Run(*input);
        } else if (interval > 0 && Clock::now() >= tick) {
            const std::chrono::milliseconds period(interval);
            // Whole periods past the due time are counted as missed. With interval 100, the tick
            // due at 1000 and now 1250, late is 2: two ticks are missed, one runs now, and the
            // next is due at 1300.
            const auto late = (Clock::now() - tick) / period;
            ticksMissed_ += int(late);
            tick += period * (late + 1);
            outcome = machine_.Tick();
            ++ticksRun_;
        }
        // Presents after each turn, so the drawing from every event or tick shows.
        form_.Canvas->Picture().Present();
    }
    // The outcome reaches the owner on the main thread, and only while the runner is still alive.
    QueueOnMainThread([alive = alive_, onEnded = onEnded_, outcome] {
        if (*alive)
            onEnded(outcome);
    });
}
