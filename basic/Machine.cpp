/*
 * Runs compiled procedures one event at a time. RunEvent starts each event: it sets up the module
 * on the first run, wraps the event's arguments as literals, calls the event procedure, and turns
 * a thrown ProgramEnd, StopSignal or RuntimeError into an Outcome. CallProcedure leases a pooled
 * Frame, binds the parameters and pushes the frame with FrameScope. Execute then steps through the
 * procedure's instructions, counting statements down to Checkpoint, which looks at the stop
 * request, the step budget and the line watcher. An error goes to Trap in the frame where it
 * happened; if that frame does not take it, the error unwinds to the caller's Execute, which traps
 * it there in turn.
 */
#include "basic/Machine.h"

#include "basic/Drawing.h"
#include "basic/Nodes.h"
#include "basic/Operators.h"

#include <algorithm>
#include <cmath>

namespace basic {

namespace {

// How many statements run between two looks at the stop request and the step
// budget; small enough that a stop lands within microseconds.
constexpr std::int64_t CheckpointInterval = 1024;

// Restores the running frame when a call returns or unwinds.
class FrameScope {
public:
    // Makes f the running frame and pushes it; the destructor pops it and restores the previous
    // one, so an error or End unwinding out of Execute leaves frame_ and stack_ as they were
    // before the call.
    FrameScope(Frame*& current, std::vector<Frame*>& stack, Frame& f)
        : current_(current), stack_(stack), previous_(current) {
        current_ = &f;
        stack_.push_back(&f);
    }
    ~FrameScope() {
        stack_.pop_back();
        current_ = previous_;
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    // References into the machine's own fields, so a scope must not outlive the call it wraps.
    Frame*& current_;
    std::vector<Frame*>& stack_;
    Frame* previous_;
};

} // namespace

// Resizing keeps the capacity left by earlier calls, so a frame used again allocates nothing.
// Every slot starts out pointing at the frame's own variable; a by-reference parameter later
// replaces its slot, never its own entry.
void Frame::Enter(const Procedure& p) {
    procedure = &p;
    const std::size_t count = std::size_t(p.slotCount);
    own.resize(count);
    slots.resize(count);
    elements.reserve(p.parameters.size());
    for (std::size_t i = 0; i < count; ++i)
        slots[i] = {&own[i].value, &own[i]};
    // Error-handling state starts afresh for each call: no handler, no Resume Next, not inside a
    // handler.
    pc = 0;
    handler = -1;
    resumeNext = inHandler = false;
    errorPc = -1;
}

// Runs on every exit, normal or unwinding. Element copies go back into their arrays, lock counts
// drop, and the own variables are emptied rather than removed, so the vectors keep their room for
// the next call at this depth.
void Frame::Leave() noexcept {
    if (!elements.empty()) {
        for (ElementCopy& element : elements)
            element.array->Set(element.index, std::move(element.value));
        elements.clear();
    }
    if (!locked.empty()) {
        for (auto& array : locked)
            --array->locks;
        locked.clear();
    }
    for (Variable& v : own) {
        v.value = Value();
        v.array.reset();
    }
}

namespace {

// Takes the next free frame for a call and gives it back when the call ends,
// however it ends.
class FrameLease {
public:
    // frames_ grows only when a call goes deeper than any before it. For example, with three
    // frames stored and two in use, the next call takes frames[2] without allocating. The
    // destructor gives back the top frame, so leases must end in reverse order, which nested calls
    // guarantee.
    FrameLease(std::vector<std::unique_ptr<Frame>>& frames, std::size_t& inUse) : inUse_(inUse) {
        if (frames.size() <= inUse)
            frames.push_back(std::make_unique<Frame>());
        frame_ = frames[inUse++].get();
    }
    ~FrameLease() {
        frame_->Leave();
        --inUse_;
    }
    FrameLease(const FrameLease&) = delete;
    FrameLease& operator=(const FrameLease&) = delete;
    Frame& frame() { return *frame_; }

private:
    std::size_t& inUse_;
    Frame* frame_;
};

} // namespace

Machine::Machine(std::shared_ptr<const Program> program, Host& host)
    : program_(std::move(program)), host_(host) {}

// A relaxed store: the running thread picks up the watcher when StartChunk next reads it, that is,
// at the next checkpoint.
void Machine::SetWatcher(LineWatcher* watcher) {
    watcher_.store(watcher, std::memory_order_relaxed);
}

Outcome Machine::Start() {
    return RunEvent(program_->formLoad);
}

Outcome Machine::ClickCommand1() {
    return RunEvent(program_->commandClick);
}

Outcome Machine::ClickForm() {
    return RunEvent(program_->formClick);
}

Outcome Machine::Tick() {
    // A program without a Timer procedure passes null here, and RunEvent then only sets up the
    // module.
    return RunEvent(program_->eventHandlers[std::size_t(FormEvent::Timer)]);
}

// The picture's pixel coordinates are turned into the program's units; button and shift are cut to
// 16-bit Integers.
Outcome Machine::Mouse(FormEvent event, int button, int shift, double x, double y) {
    return RunEvent(program_->eventHandlers[std::size_t(event)],
                    {Value::Integer(std::int16_t(button)), Value::Integer(std::int16_t(shift)),
                     Value::Double(graphics.ToUnits(x)), Value::Double(graphics.ToUnits(y))});
}

// KeyPress gets only the key code; KeyDown and KeyUp also get the shift state.
Outcome Machine::Key(FormEvent event, int code, int shift) {
    std::vector<Value> arguments{Value::Integer(std::int16_t(code))};
    if (event != FormEvent::KeyPress)
        arguments.push_back(Value::Integer(std::int16_t(shift)));
    return RunEvent(program_->eventHandlers[std::size_t(event)], std::move(arguments));
}

// Four bytes per pixel, with negative sizes counted as zero. Only the difference from the last
// charge is charged or refunded. For example, 100×50 charges 20000 bytes; a later 100×100 charges
// 20000 more.
void Machine::ChargePicture(PictureSize size) {
    const std::size_t bytes = std::size_t(std::max(size.width, 0)) * std::size_t(std::max(size.height, 0)) * 4;
    if (bytes > pictureBytes_)
        Charge(bytes - pictureBytes_);
    else
        Refund(pictureBytes_ - bytes);
    pictureBytes_ = bytes;
}

// Once the program has finished, every event returns Ended without running anything.
Outcome Machine::RunEvent(const Procedure* procedure, std::vector<Value> arguments) {
    Outcome outcome;
    if (finished_) {
        outcome.kind = Outcome::Ended;
        return outcome;
    }
    ChargedBudget charged(memory_);
    stackMark_ = StackMark(RunStackBudget);
    StartChunk();
    try {
        // Inside the try, so a failing module initializer ends the first event as a Failed
        // outcome.
        if (!moduleReady_)
            InitModule();
        if (procedure) {
            // The arguments become literal expressions with no by-reference targets, so the event
            // procedure receives them as by-value arguments of an ordinary call.
            std::vector<ExprPtr> given;
            for (Value& v : arguments)
                given.push_back(std::make_unique<Literal>(std::move(v)));
            CallProcedure(*procedure, given, {});
        }
    } catch (const ProgramEnd&) {
        outcome.kind = Outcome::Ended;
    } catch (const StopSignal& stop) {
        outcome.kind = stop.outOfSteps ? Outcome::OutOfSteps : Outcome::Stopped;
        outcome.line = stop.line;
    } catch (const RuntimeError& e) {
        outcome.kind = Outcome::Failed;
        outcome.number = e.number;
        outcome.description = e.description;
        outcome.line = e.line;
        outcome.cause = e.cause;
    }
    // A line printed with a ; or , at its end still shows when the event ends.
    Flush();
    // Any outcome other than Done finishes the program, so a stop, a failure or an exhausted
    // budget all refuse later events.
    finished_ = outcome.kind != Outcome::Done;
    // Adds the statements run in the unfinished chunk. For example, executed_ 2048, chunk_ 1024
    // and countdown_ 1000 give 2072. The cap hides the one statement by which a budget stop
    // overshoots.
    outcome.steps = std::min(budget_, executed_ + std::uint64_t(chunk_ - countdown_));
    stack_.clear();
    frame_ = nullptr;
    return outcome;
}

// A chunk runs to the next look at the stop request: one statement while a
// watcher follows the lines, and never past the step budget.
void Machine::StartChunk() {
    const std::uint64_t left = budget_ - executed_;
    if (watcher_.load(std::memory_order_relaxed))
        chunk_ = 1;
    else
        chunk_ = left >= std::uint64_t(CheckpointInterval) ? CheckpointInterval : std::int64_t(left + 1);
    countdown_ = chunk_;
}

void Machine::Flush() {
    if (!pendingFormLine.empty()) {
        PrintLine(*this, pendingFormLine);
        pendingFormLine.clear();
    }
    if (!pendingDebugLine.empty()) {
        host_.DebugPrint(pendingDebugLine);
        pendingDebugLine.clear();
    }
}

// The picture is charged before any module variable, so its pixels count from the start.
void Machine::InitModule() {
    ChargePicture(host_.Picture());
    module_.resize(std::size_t(program_->moduleSlotCount));
    InitLocals(program_->moduleInits, module_);
    moduleReady_ = true;
}

// An array always gets fresh ArrayData, even with no bounds (a dynamic array to be ReDimmed
// later). A constant is evaluated and converted to the declared type; anything else takes its
// type's default.
void Machine::InitLocals(const std::vector<LocalInit>& inits, std::vector<Variable>& storage) {
    for (const LocalInit& init : inits) {
        Variable& v = storage[std::size_t(init.slot)];
        try {
            if (init.isArray) {
                v.array = std::make_shared<ArrayData>();
                v.array->elementType = init.type;
                if (!init.bounds.empty())
                    InitArray(v, init.type, init.bounds, false);
            } else if (init.constant) {
                v.value = Convert(init.type, init.constant->Eval(*this));
            } else {
                v.value = DefaultValue(init.type);
            }
        } catch (RuntimeError& e) {
            // A size or a value worked out as the procedure starts fails on
            // the line of its Dim or Const.
            if (e.line == 0)
                e.line = init.line;
            throw;
        }
    }
}

// A locked array cannot be resized. Each dimension's lower bound defaults to 0. The element count
// is checked against the memory budget after every dimension. For example, (1 To 3, 0 To 4) gives
// 3 × 5 = 15 elements.
void Machine::InitArray(Variable& variable, Type type, const std::vector<std::pair<ExprPtr, ExprPtr>>& bounds,
                        bool preserve) {
    if (!variable.array)
        variable.array = std::make_shared<ArrayData>();
    ArrayData& array = *variable.array;
    if (array.locks > 0)
        throw RuntimeError(ErrArrayLocked);
    std::vector<std::pair<std::int32_t, std::int32_t>> newBounds;
    std::uint64_t count = 1;
    for (const auto& [low, high] : bounds) {
        const std::int32_t lo = low ? ToLong(low->Eval(*this)) : 0;
        const std::int32_t hi = ToLong(high->Eval(*this));
        if (hi < lo)
            throw RuntimeError(ErrSubscript);
        count *= std::uint64_t(std::int64_t(hi) - lo + 1);
        if (count * ArrayData::ElementBytes(type) > MemoryBudgetBytes)
            throw RuntimeError(ErrOutOfMemory);
        newBounds.emplace_back(lo, hi);
    }
    // Preserving an array with no bounds yet works like a plain ReDim.
    if (preserve && !array.bounds.empty()) {
        // Only the last dimension may change size, as the language has it;
        // as the first index counts fastest, every element keeps its place.
        if (newBounds.size() != array.bounds.size() ||
            !std::equal(newBounds.begin(), newBounds.end() - 1, array.bounds.begin()))
            throw RuntimeError(ErrSubscript);
    } else {
        // Without Preserve, the old contents are dropped before the resize.
        array.Release();
    }
    array.elementType = type;
    array.Resize(std::size_t(count));
    array.bounds = std::move(newBounds);
}

// The stack check comes first, before a frame is taken. The frame is leased before the arguments
// are evaluated, so a call inside an argument takes the next frame up.
Value Machine::CallProcedure(const Procedure& p, const std::vector<ExprPtr>& args,
                             const std::vector<const Target*>& refs) {
    if (stackMark_.Exceeded())
        throw RuntimeError(ErrOutOfStack);
    FrameLease lease(frames_, framesInUse_);
    Frame& f = lease.frame();
    f.Enter(p);
    // Arguments are worked out in the caller's frame, before the call.
    struct CopyBack {
        Value* place;
        Type type;
        std::size_t slot;
    };
    std::vector<CopyBack> copyBacks;
    for (std::size_t i = 0; i < p.parameters.size(); ++i) {
        const Parameter& param = p.parameters[i];
        // Positions beyond the refs given, or without a target, pass by value.
        const Target* ref = i < refs.size() ? refs[i] : nullptr;
        if (ref && param.byRef) {
            const Slot bound = ref->Bind(*this, f);
            // An array, or a variable of exactly the parameter's type, is aliased: the slot points
            // straight at the caller's storage.
            if (param.isArray || param.type == ref->declared) {
                f.slots[i] = bound;
                continue;
            }
            // A Variant parameter given a typed variable works on a copy that
            // goes back, converted, when the call returns.
            f.own[i].value = *bound.value;
            copyBacks.push_back({bound.value, ref->declared, i});
            continue;
        }
        // There must be an argument expression for every parameter that is not bound by reference.
        f.own[i].value = Convert(param.type, args[i]->Eval(*this));
    }
    // A function's result lives in the slot right after its parameters, and starts as its type's
    // default.
    if (p.isFunction)
        f.own[p.parameters.size()].value = DefaultValue(p.returnType);
    {
        // The scope closes before the copy-backs and the return, so those run with the caller as
        // the current frame.
        FrameScope scope(frame_, stack_, f);
        if (!p.locals.empty())
            InitLocals(p.locals, f.own);
        Execute(f);
    }
    // These run only on a normal return; an error unwinding through the call skips them, while the
    // lease still clears the frame.
    for (const CopyBack& back : copyBacks)
        *back.place = Convert(back.type, f.own[back.slot].value);
    // A procedure that ends while still in its handler, without Resume, clears Err as it returns.
    if (f.inHandler)
        ClearErr();
    if (p.isFunction)
        return std::move(f.own[p.parameters.size()].value);
    return Value();
}

// The statement about to run is the last of the chunk that ends here, so it
// counts among those executed.
void Machine::Checkpoint(const Instr& in) {
    // The whole chunk is counted and then zeroed, so if a stop is thrown here, RunEvent's chunk_ −
    // countdown_ adds nothing twice.
    executed_ += std::uint64_t(chunk_);
    chunk_ = countdown_ = 0;
    // A stop request wins over an exhausted budget.
    if (stopRequested_.load(std::memory_order_relaxed))
        throw StopSignal{false, in.line};
    if (executed_ > budget_)
        throw StopSignal{true, in.line};
    StartChunk();
    // The watcher sees only instructions marked as step stops. A stop asked for while it held the
    // line takes effect before that line runs.
    if (LineWatcher* watcher = watcher_.load(std::memory_order_relaxed); watcher && in.stops) {
        watcher->BeforeLine(in.line, *this);
        if (stopRequested_.load(std::memory_order_relaxed))
            throw StopSignal{false, in.line};
    }
}

// The line is taken from the current instruction only if none is set. An error coming up from a
// callee therefore keeps the innermost line. An error inside a handler is never trapped by its own
// frame; returning false sends it to the caller.
bool Machine::Trap(Frame& f, RuntimeError& e) {
    if (e.line == 0)
        e.line = f.procedure->code[std::size_t(f.pc)].line;
    if (f.inHandler)
        return false;
    if (f.resumeNext) {
        errNumber = e.number;
        errDescription = e.description;
        // Resume Next goes on with the instruction after the failing one.
        ++f.pc;
        return true;
    }
    if (f.handler < 0)
        return false;
    errNumber = e.number;
    errDescription = e.description;
    // The failing instruction is kept for Resume and Resume Next.
    f.errorPc = f.pc;
    f.inHandler = true;
    f.pc = f.handler;
    return true;
}

void Machine::Execute(Frame& f) {
    const std::vector<Instr>& code = f.procedure->code;
    // After a trapped error, the outer loop re-enters the inner one with pc already moved.
    for (;;) {
        try {
            for (;;) {
                const Instr& in = code[std::size_t(f.pc)];
                // The count goes down before each instruction; reaching zero ends the chunk.
                if (--countdown_ <= 0)
                    Checkpoint(in);
                switch (in.op) {
                case Op::Act:
                    in.action->Run(*this);
                    ++f.pc;
                    break;
                case Op::Jump: f.pc = in.target; break;
                case Op::JumpIfFalse: f.pc = in.expr->EvalTruth(*this) ? f.pc + 1 : in.target; break;
                case Op::JumpIfTrue: f.pc = in.expr->EvalTruth(*this) ? in.target : f.pc + 1; break;
                case Op::ForInit: {
                    Value start = in.expr->Eval(*this);
                    Value limit = in.limit->Eval(*this);
                    Value step = in.step ? in.step->Eval(*this) : Value::Integer(1);
                    Value& counter = in.counter->Ref(*this);
                    // A Variant counter takes the widest type of start, limit and step.
                    counter = Convert(in.counter->declared == Type::Variant ? WidestNumber(start, limit, step)
                                                                            : in.counter->declared,
                                      start);
                    // The limit and step are evaluated once and kept in hidden slots for ForNext.
                    // If the loop should not run at all, control jumps past it to target.
                    f.own[std::size_t(in.limitSlot)].value = std::move(limit);
                    f.own[std::size_t(in.stepSlot)].value = std::move(step);
                    f.pc = ForContinues(counter, f.own[std::size_t(in.limitSlot)].value,
                                        f.own[std::size_t(in.stepSlot)].value)
                               ? f.pc + 1
                               : in.target;
                    break;
                }
                case Op::ForNext: {
                    Value& counter = in.counter->leaf == Expr::Leaf::Local
                                         ? static_cast<const LocalVariable&>(*in.counter).Place(*this)
                                         : in.counter->Ref(*this);
                    const Value& step = f.own[std::size_t(in.stepSlot)].value;
                    const Value& limit = f.own[std::size_t(in.limitSlot)].value;
                    const Type declared = in.counter->declared;
                    if ((counter.type == Type::Long || counter.type == Type::Integer) && declared != Type::Variant &&
                        step.IsWhole() && limit.IsWhole()) {
                        // A whole-number counter steps without building values.
                        const std::int64_t next = std::int64_t(counter.whole) + step.whole;
                        if (!FitsIn(counter.type, next))
                            throw RuntimeError(ErrOverflow);
                        counter.whole = std::int32_t(next);
                        // A zero step counts as upward, so the loop goes on while next ≤ limit.
                        // For example, an Integer counter at 32767 with step 1 gives 32768, which
                        // overflows.
                        const bool more = step.whole >= 0 ? next <= limit.whole : next >= limit.whole;
                        // Here target is the start of the loop body, the opposite sense to
                        // ForInit's target.
                        f.pc = more ? in.target : f.pc + 1;
                        break;
                    }
                    // A GoTo into the loop skipped its start.
                    if (step.type == Type::Empty)
                        throw RuntimeError(ErrForNotInitialized);
                    // A Variant counter grows past its type instead of overflowing.
                    counter = declared == Type::Variant ? Add(counter, step, true)
                                                        : Convert(declared, Add(counter, step, false));
                    f.pc = ForContinues(counter, limit, step) ? in.target : f.pc + 1;
                    break;
                }
                case Op::CaseTest: {
                    // The Select's subject was evaluated once earlier into this slot. The first
                    // matching item wins, and if none matches, control goes to target.
                    const Value& subject = f.own[std::size_t(in.selectSlot)].value;
                    bool matched = false;
                    for (const CaseItem& item : in.cases) {
                        matched = CaseMatches(*this, item, subject);
                        if (matched)
                            break;
                    }
                    f.pc = matched ? f.pc + 1 : in.target;
                    break;
                }
                case Op::Return: return;
                // Unwinds every frame; only RunEvent catches it.
                case Op::EndProgram: throw ProgramEnd{};
                // Every On Error statement clears Err.
                case Op::OnErrorGoTo:
                    f.handler = in.target;
                    f.resumeNext = false;
                    ClearErr();
                    ++f.pc;
                    break;
                case Op::OnErrorResumeNext:
                    f.handler = -1;
                    f.resumeNext = true;
                    ClearErr();
                    ++f.pc;
                    break;
                case Op::OnErrorOff:
                    f.handler = -1;
                    f.resumeNext = false;
                    ClearErr();
                    ++f.pc;
                    break;
                case Op::Resume:
                case Op::ResumeNext:
                case Op::ResumeAt:
                    if (!f.inHandler)
                        throw RuntimeError(ErrResumeWithoutError);
                    f.inHandler = false;
                    ClearErr();
                    // Resume retries the failing instruction, Resume Next goes to the one after
                    // it, and ResumeAt goes to a label.
                    f.pc = in.op == Op::Resume ? f.errorPc : in.op == Op::ResumeNext ? f.errorPc + 1 : in.target;
                    break;
                }
            }
        } catch (RuntimeError& e) {
            if (Trap(f, e))
                continue;
            // Shown where it happened, while its procedure is still there to
            // look at.
            if (failureWatcher_ && !e.watched && !SomeFrameTraps()) {
                e.watched = true;
                failureWatcher_->BeforeFailing(e, *this);
            }
            throw;
        }
    }
}

// Whether a procedure on the stack has a handler that will take an error
// coming up to it.
bool Machine::SomeFrameTraps() const {
    return std::any_of(stack_.begin(), stack_.end(), [](const Frame* f) {
        return !f->inHandler && (f->handler >= 0 || f->resumeNext);
    });
}

std::string Machine::TextOf(const Value& v) const {
    return AsText(v).ToString();
}

Text Machine::AsText(Value v) const {
    // A text is moved out as it is; any other value is converted through the host.
    if (v.type == Type::String)
        return std::move(v.text);
    return ConvertTo(Type::String, v, host_).text;
}

// Innermost first. For each caller, the line shown is that of the instruction making the call.
std::vector<FrameView> Machine::CallStack() const {
    std::vector<FrameView> views;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        views.push_back({(*it)->procedure, (*it)->procedure->code[std::size_t((*it)->pc)].line});
    return views;
}

const Variable* Machine::ModuleVariable(int slot) const {
    // Before the module is set up, module_ is empty, so every slot gives null.
    return std::size_t(slot) < module_.size() ? &module_[std::size_t(slot)] : nullptr;
}

// Depth counts from the innermost frame. A by-reference slot's value may lie in a caller's
// storage.
const Value* Machine::FrameValue(std::size_t depth, int slot) const {
    if (depth >= stack_.size())
        return nullptr;
    const Frame& f = *stack_[stack_.size() - 1 - depth];
    return std::size_t(slot) < f.slots.size() ? f.slots[std::size_t(slot)].value : nullptr;
}

const Variable* Machine::FrameVariable(std::size_t depth, int slot) const {
    if (depth >= stack_.size())
        return nullptr;
    const Frame& f = *stack_[stack_.size() - 1 - depth];
    return std::size_t(slot) < f.slots.size() ? f.slots[std::size_t(slot)].variable : nullptr;
}

// Texts are shown in quotes, dates between #, and Empty by name.
std::string Machine::ShowValue(const Value& v) const {
    switch (v.type) {
    case Type::Empty: return "Empty";
    case Type::String: return "\"" + v.text.ToString() + "\"";
    case Type::Date: return "#" + TextOf(v) + "#";
    default: return TextOf(v);
    }
}

} // namespace basic
