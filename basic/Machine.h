#pragma once
// Runs a compiled program's events through a host. Each event runs to its end
// on the calling thread; a window runs the machine on a worker thread and
// stops it from its own thread with RequestStop, which takes effect within a
// few thousand statements.

#include "basic/Errors.h"
#include "basic/FormEvents.h"
#include "basic/FormGraphics.h"
#include "basic/Host.h"
#include "basic/Program.h"
#include "basic/StackMark.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace basic {

// How an event ended.
struct Outcome {
    enum Kind { Done, Ended, Failed, Stopped, OutOfSteps } kind = Done;
    int line = 0;       // where it failed or ran out of steps
    int number = 0;     // the error's number
    std::string description;
    RunTimeCause cause = RunTimeCause::None;
    std::uint64_t steps = 0;
};

// Watches a program line by line: the machine calls it before each statement
// where a step stops. Setting one costs nothing while it is not set.
class LineWatcher {
public:
    virtual ~LineWatcher() = default;
    virtual void BeforeLine(int line, Machine& machine) = 0;
    // An error that no handler will take, on its line, before the program
    // unwinds and ends: the procedure it happened in is still the innermost.
    virtual void BeforeFailing(const RuntimeError&, Machine&) {}
};

// One procedure on the call stack, for the variables pane.
struct FrameView {
    const Procedure* procedure;
    int line;
};

// One call of a procedure. The machine keeps its frames from call to call, so
// that a call allocates nothing once a program has run that deep.
struct Frame {
    const Procedure* procedure = nullptr;
    std::vector<Variable> own;
    std::vector<Slot> slots;
    std::vector<std::shared_ptr<ArrayData>> locked;
    // The number elements of arrays passed by reference: each a value while
    // the call runs, put back into its array when the call ends.
    struct ElementCopy {
        std::shared_ptr<ArrayData> array;
        std::size_t index;
        Value value;
    };
    std::vector<ElementCopy> elements;  // room for every parameter: never moves
    int pc = 0;
    int handler = -1;
    bool resumeNext = false;
    bool inHandler = false;
    int errorPc = -1;
    // Ready for a call of p: every slot its own fresh variable.
    void Enter(const Procedure& p);
    // The call is over: its variables and locks go.
    void Leave() noexcept;
};

class Machine {
public:
    static constexpr std::uint64_t Unlimited = std::numeric_limits<std::uint64_t>::max();

    Machine(std::shared_ptr<const Program> program, Host& host);

    // Runs the form's start: the module's variables, then Form_Load.
    Outcome Start();
    // A click on Command1 (or on the form) runs its Click procedure.
    Outcome ClickCommand1();
    Outcome ClickForm();
    // A tick of Timer1, a mouse event at a point of the picture (in pixels),
    // a key event (KeyPress takes the character's code, and no shift).
    Outcome Tick();
    Outcome Mouse(FormEvent event, int button, int shift, double x, double y);
    Outcome Key(FormEvent event, int code, int shift);
    // Whether the program has a procedure for the event.
    bool Handles(FormEvent event) const { return program_->eventHandlers[std::size_t(event)] != nullptr; }
    // Timer1 ticks now, every interval milliseconds.
    bool TimerRunning() const { return timerState.enabled && timerState.interval > 0; }
    // Asks a running event to stop; safe from any thread.
    void RequestStop() { stopRequested_.store(true, std::memory_order_relaxed); }
    // The program reached End, failed or was stopped: no more events.
    bool Finished() const { return finished_; }

    void SetStepBudget(std::uint64_t steps) { budget_ = steps; }
    // Watches every line from the next few statements on; safe from any
    // thread. Null watches none.
    void SetWatcher(LineWatcher* watcher);
    // Told of an error that no handler takes, whether or not lines are
    // watched. Set before the program starts.
    void SetFailureWatcher(LineWatcher* watcher) { failureWatcher_ = watcher; }
    std::size_t CallDepth() const { return stack_.size(); }

    // Read while a watcher holds the machine between two lines.
    std::vector<FrameView> CallStack() const;
    const Program& program() const { return *program_; }
    // The module's variable in a slot, null before the module is set up.
    const Variable* ModuleVariable(int slot) const;
    // A slot of the frame at depth (0 = innermost): its value, and its
    // variable (null for an array element passed by reference).
    const Value* FrameValue(std::size_t depth, int slot) const;
    const Variable* FrameVariable(std::size_t depth, int slot) const;
    std::string ShowValue(const Value& v) const;

    // What the instructions use while running.
    Host& host() { return host_; }
    Frame& frame() { return *frame_; }
    Variable& module(int slot) { return module_[std::size_t(slot)]; }
    Value CallProcedure(const Procedure& p, const std::vector<ExprPtr>& args,
                        const std::vector<const Target*>& refs);
    std::string TextOf(const Value& v) const;
    // The value as a text of the language: a text as it is, without a copy.
    Text AsText(Value v) const;
    Value Convert(Type type, const Value& v) const {
        return type == v.type || type == Type::Variant ? v : ConvertTo(type, v, host_);
    }
    // The same, taking the value over where it needs no converting.
    Value Convert(Type type, Value&& v) const {
        return type == v.type || type == Type::Variant ? std::move(v) : ConvertTo(type, v, host_);
    }
    void InitArray(Variable& variable, Type type, const std::vector<std::pair<ExprPtr, ExprPtr>>& bounds,
                   bool preserve);

    // The Err object.
    int errNumber = 0;
    std::string errDescription;
    void ClearErr() {
        errNumber = 0;
        errDescription.clear();
    }

    // Command1, the form and Timer1.
    ControlState formState{"Form1", true, true, 0, 0, DefaultPictureWidth, DefaultPictureHeight, 0};
    ControlState commandState{"Command1",        true,           true, DefaultButtonLeft, DefaultButtonTop,
                              DefaultButtonWidth, DefaultButtonHeight, 0};
    ControlState timerState{"Timer1", true, true, 0, 0, 0, 0, 0};
    FormGraphics graphics;
    // The picture's pixels count against the program's memory, as its own
    // texts and arrays do.
    void ChargePicture(PictureSize size);
    // Print keeps an unfinished line (after a ; or ,) until a Print ends it.
    std::string pendingFormLine;
    std::string pendingDebugLine;

    // Rnd's generator: 24-bit, seeded by Randomize.
    std::uint32_t rndState = 0x50000;
    double lastRnd = 0;

private:
    Outcome RunEvent(const Procedure* procedure, std::vector<Value> arguments = {});
    void InitModule();
    void InitLocals(const std::vector<LocalInit>& inits, std::vector<Variable>& storage);
    void Execute(Frame& f);
    bool Trap(Frame& f, RuntimeError& e);
    bool SomeFrameTraps() const;
    void Checkpoint(const Instr& in);
    void StartChunk();
    void Flush();

    std::shared_ptr<const Program> program_;
    Host& host_;
    std::vector<Variable> module_;
    bool moduleReady_ = false;
    bool finished_ = false;
    Frame* frame_ = nullptr;
    std::vector<Frame*> stack_;
    StackMark stackMark_{RunStackBudget};  // set again as each event starts
    // Frames by depth of call, the ones in use first: a call takes the next
    // before its arguments are worked out, which may call further.
    std::vector<std::unique_ptr<Frame>> frames_;
    std::size_t framesInUse_ = 0;
    MemoryBudget memory_;
    std::atomic<bool> stopRequested_{false};
    std::uint64_t budget_ = Unlimited;
    std::uint64_t executed_ = 0;
    std::int64_t countdown_ = 1;
    std::int64_t chunk_ = 1;
    std::atomic<LineWatcher*> watcher_{nullptr};
    LineWatcher* failureWatcher_ = nullptr;
    std::size_t pictureBytes_ = 0;
};

// The statement End: unwinds every procedure and ends the program.
struct ProgramEnd {};
// A stop asked for from outside, or the step budget used up.
struct StopSignal {
    bool outOfSteps;
    int line;
};

} // namespace basic
