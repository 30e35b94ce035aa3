#pragma once
// A program as the compiler leaves it for the machine: every procedure a flat
// list of instructions whose names are already slots, so running never looks
// a name up or reads the source again.

#include "basic/FormEvents.h"
#include "basic/Value.h"

#include <array>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace basic {

class Machine;
struct Frame;
struct Procedure;

// An array's storage. Elements of the number types are bare numbers of their
// own size (an Integer or a Boolean in two bytes, a Long in four, a Double or
// a Date in eight), those of String and Variant whole values; the memory
// budget counts what they take. The elements lie with the first index
// counting fastest. While an element is passed by reference the storage is
// locked, so that ReDim cannot pull it away (error 10).
class ArrayData {
public:
    Type elementType = Type::Variant;
    std::vector<std::pair<std::int32_t, std::int32_t>> bounds;
    int locks = 0;

    // The bytes one element of a type takes.
    static std::size_t ElementBytes(Type type);
    std::size_t size() const;
    Value Get(std::size_t i) const;
    // v is of the element type already.
    void Set(std::size_t i, Value v);
    void SetWhole(std::size_t i, std::int32_t n);
    void SetReal(std::size_t i, double d);
    // The value a String or Variant element is; null for a number element.
    Value* Place(std::size_t i);
    // New elements are the type's zero or empty text; growing goes by half
    // again at a time, so that growing by one in a loop stays linear.
    void Resize(std::size_t count);
    // Every element back to the type's zero or empty text, or none at all.
    void Reset();
    void Release();

private:
    template <class T>
    using Items = std::vector<T, BudgetAllocator<T>>;
    template <class T>
    static void Grow(Items<T>& items, std::size_t count, const T& fill);
    Items<std::int16_t> shorts_;  // Integer, Boolean
    Items<std::int32_t> longs_;   // Long
    Items<double> reals_;         // Double, Date
    Items<Value> values_;         // String, Variant
};

struct Variable {
    Value value;
    std::shared_ptr<ArrayData> array;
};

// Where a name of a frame leads: its own variable, or the caller's variable
// (or array element) for an argument passed by reference.
struct Slot {
    Value* value = nullptr;
    Variable* variable = nullptr;
};

struct Expr {
    virtual ~Expr() = default;
    virtual Value Eval(Machine& m) const = 0;
    // The value as a whole number, a real number or a truth, for the typed
    // fast paths: a node that can skips building a Value.
    virtual std::int64_t EvalWhole(Machine& m) const;
    virtual double EvalReal(Machine& m) const;
    virtual bool EvalTruth(Machine& m) const;
    Type type = Type::Variant;  // known at compile time; Variant when not
    int line = 0;
    int column = 0;
    // A leaf that the typed fast paths read in place, without a call: a
    // variable of the running procedure, or a number that fits a Long.
    enum class Leaf : unsigned char { None, Local, Number } leaf = Leaf::None;
};
using ExprPtr = std::unique_ptr<Expr>;

// Something that can be assigned to and passed by reference.
struct Target : Expr {
    Type declared = Type::Variant;
    bool constant = false;  // a Const: passed as a copy, never by reference
    // The value in the place. An element of a number array is no value: it
    // is read by Eval and written by the Stores.
    virtual Value& Ref(Machine& m) const = 0;
    // Puts a value of the declared type, or a whole or real number of a
    // declared number type, into the place.
    virtual void Store(Machine& m, Value v) const { Ref(m) = std::move(v); }
    virtual void StoreWhole(Machine& m, std::int32_t n) const { Ref(m).whole = n; }
    virtual void StoreReal(Machine& m, double d) const { Ref(m).real = d; }
    // Binds a parameter of the callee's frame to this place; an array element
    // locks its array until the call returns.
    virtual Slot Bind(Machine& m, Frame& callee) const = 0;
    Value Eval(Machine& m) const override { return Ref(m); }
    std::int64_t EvalWhole(Machine& m) const override { return WholeOf(Ref(m)); }
    double EvalReal(Machine& m) const override { return RealOf(Ref(m)); }
    bool EvalTruth(Machine& m) const override { return TruthOf(Ref(m)); }

protected:
    // A place's value as a number or a truth, for the typed fast paths.
    static std::int64_t WholeOf(const Value& v) { return v.IsWhole() ? v.whole : ToLong(v); }
    static double RealOf(const Value& v) { return v.type == Type::Double ? v.real : ToDouble(v); }
    static bool TruthOf(const Value& v) { return v.IsWhole() ? v.whole != 0 : ToBoolean(v); }
};

// A statement that does something and goes on with the next one.
struct Action {
    virtual ~Action() = default;
    virtual void Run(Machine& m) const = 0;
};

// What an instruction does, and the fields of Instr it reads (every one also
// reads line and stops, where a step may pause before it).
enum class Op : unsigned char {
    Act,                // runs action, then goes on
    Jump,               // goes to target
    JumpIfFalse,        // goes to target when expr is false
    JumpIfTrue,         // goes to target when expr is true
    ForInit,            // sets counter to expr, keeps limit and step in limitSlot and stepSlot; to target when
                        // the loop never runs
    ForNext,            // steps counter by stepSlot's value; back to target while limitSlot's is not passed
    CaseTest,           // to target unless selectSlot's value matches one of cases
    Return,             // leaves the procedure
    EndProgram,         // ends the program
    OnErrorGoTo,        // errors from here on go to target
    OnErrorResumeNext,  // errors from here on are skipped
    OnErrorOff,         // errors from here on stop the procedure
    Resume,             // leaves the handler, back to the statement that failed
    ResumeNext,         // leaves the handler, on after the statement that failed
    ResumeAt,           // leaves the handler, on at target
};

enum class BinaryOp : unsigned char;

struct CaseItem {
    enum Kind : unsigned char { Equal, Range, Compare } kind = Equal;
    BinaryOp op{};  // for Compare: one of the comparisons
    ExprPtr first, last;
};

struct Instr {
    Op op = Op::Act;
    // True where a step stops: the first statement of a line that does work.
    bool stops = false;
    int line = 0;
    int target = -1;
    std::unique_ptr<Action> action;
    ExprPtr expr;  // the condition, the Select's value, or the For start
    // For: the counter and its limit and step (held in hidden slots).
    std::unique_ptr<Target> counter;
    ExprPtr limit, step;
    int limitSlot = -1, stepSlot = -1;
    // Case: the items tested against the Select's value in selectSlot.
    std::vector<CaseItem> cases;
    int selectSlot = -1;
};

struct LocalInit {
    int slot;
    Type type;
    bool isArray = false;
    std::vector<std::pair<ExprPtr, ExprPtr>> bounds;  // empty for a dynamic array
    ExprPtr constant;                                 // a Const's value
    int line = 0;                                     // of its Dim or Const
};

struct Parameter {
    std::string name;
    Type type = Type::Variant;
    bool byRef = true;
    bool isArray = false;
};

struct Procedure {
    std::string name;
    bool isFunction = false;
    Type returnType = Type::Variant;
    int line = 0;
    std::vector<Parameter> parameters;  // slots 0..n-1; a Function's result is slot n
    int slotCount = 0;
    std::vector<LocalInit> locals;
    std::vector<Instr> code;
    // Names of slots, for the variables pane: name and declared type.
    std::vector<std::pair<std::string, Type>> slotNames;
};

struct Program {
    std::vector<std::unique_ptr<Procedure>> procedures;
    // Module-level variables and constants, and Static locals (hidden names).
    int moduleSlotCount = 0;
    std::vector<LocalInit> moduleInits;
    std::vector<std::pair<std::string, Type>> moduleSlotNames;
    const Procedure* formLoad = nullptr;
    const Procedure* commandClick = nullptr;
    const Procedure* formClick = nullptr;
    // The procedures of the timer, mouse and key events, by FormEvent.
    std::array<const Procedure*, FormEventCount> eventHandlers{};
    // Every line a step can stop on, in order.
    std::vector<int> stopLines;
};

} // namespace basic
