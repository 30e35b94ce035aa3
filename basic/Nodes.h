#pragma once
// The expression and statement nodes the compiler builds and the machine runs.

#include "basic/Host.h"
#include "basic/Machine.h"
#include "basic/Operators.h"

#include <array>

namespace basic {

struct Literal : Expr {
    explicit Literal(Value v);
    Value Eval(Machine&) const override { return value; }
    // A number works without building a Value; anything else (a text, or a
    // number past a Long where a whole one is needed) goes the general way.
    std::int64_t EvalWhole(Machine& m) const override { return wholeFits ? whole : Expr::EvalWhole(m); }
    double EvalReal(Machine& m) const override { return numeric ? real : Expr::EvalReal(m); }
    bool EvalTruth(Machine& m) const override { return numeric ? real != 0 : Expr::EvalTruth(m); }
    Value value;
    bool numeric = false;
    bool wholeFits = false;
    std::int64_t whole = 0;
    double real = 0;
};

// A variable of the running procedure (a parameter, a Dim, the result of a
// Function), or of the module.
struct LocalVariable : Target {
    LocalVariable() { leaf = Leaf::Local; }
    int slot = 0;
    Value& Place(Machine& m) const { return *m.frame().slots[std::size_t(slot)].value; }
    Value& Ref(Machine& m) const override { return Place(m); }
    // Reads straight from the slot, with no call through Ref.
    Value Eval(Machine& m) const override { return Place(m); }
    std::int64_t EvalWhole(Machine& m) const override { return WholeOf(Place(m)); }
    double EvalReal(Machine& m) const override { return RealOf(Place(m)); }
    bool EvalTruth(Machine& m) const override { return TruthOf(Place(m)); }
    void Store(Machine& m, Value v) const override { Place(m) = std::move(v); }
    void StoreWhole(Machine& m, std::int32_t n) const override { Place(m).whole = n; }
    void StoreReal(Machine& m, double d) const override { Place(m).real = d; }
    Slot Bind(Machine& m, Frame&) const override { return m.frame().slots[std::size_t(slot)]; }
};

struct ModuleVariable : Target {
    int slot = 0;
    Value& Ref(Machine& m) const override { return m.module(slot).value; }
    Slot Bind(Machine& m, Frame&) const override {
        Variable& v = m.module(slot);
        return {&v.value, &v};
    }
};

// An operand of the typed fast paths: a leaf is read in place, anything else
// asked.
inline std::int64_t WholeOperand(const Expr& e, Machine& m) {
    if (e.leaf == Expr::Leaf::Number)
        return static_cast<const Literal&>(e).whole;
    if (e.leaf == Expr::Leaf::Local) {
        const Value& v = static_cast<const LocalVariable&>(e).Place(m);
        if (v.IsWhole())
            return v.whole;
    }
    return e.EvalWhole(m);
}

inline double RealOperand(const Expr& e, Machine& m) {
    if (e.leaf == Expr::Leaf::Number)
        return static_cast<const Literal&>(e).real;
    if (e.leaf == Expr::Leaf::Local) {
        const Value& v = static_cast<const LocalVariable&>(e).Place(m);
        if (v.type == Type::Double)
            return v.real;
        if (v.IsWhole())
            return v.whole;
    }
    return e.EvalReal(m);
}

// The array variable behind a name: a local or a module slot.
struct ArrayPlace {
    bool module = false;
    int slot = 0;
    Variable& Get(Machine& m) const {
        return module ? m.module(slot) : *m.frame().slots[std::size_t(slot)].variable;
    }
};

struct ArrayElement : Target {
    ArrayPlace place;
    std::vector<ExprPtr> indices;
    Value& Ref(Machine& m) const override;
    Value Eval(Machine& m) const override;
    std::int64_t EvalWhole(Machine& m) const override { return WholeOf(Eval(m)); }
    double EvalReal(Machine& m) const override { return RealOf(Eval(m)); }
    bool EvalTruth(Machine& m) const override { return TruthOf(Eval(m)); }
    void Store(Machine& m, Value v) const override;
    void StoreWhole(Machine& m, std::int32_t n) const override;
    void StoreReal(Machine& m, double d) const override;
    Slot Bind(Machine& m, Frame& callee) const override;

private:
    // The array and the element's place in it.
    std::pair<ArrayData*, std::size_t> Locate(Machine& m) const;
};

// The whole array, passed to a parameter declared with ().
struct WholeArray : Target {
    ArrayPlace place;
    Value& Ref(Machine& m) const override;
    Slot Bind(Machine& m, Frame&) const override {
        Variable& v = place.Get(m);
        return {&v.value, &v};
    }
};

// A place in its own brackets: passed as a copy, never by reference.
struct Bracketed : Expr {
    explicit Bracketed(ExprPtr e) : inner(std::move(e)) { type = inner->type; }
    Value Eval(Machine& m) const override { return inner->Eval(m); }
    ExprPtr inner;
};

struct Unary : Expr {
    bool negate = true;  // else Not
    bool grows = false;
    ExprPtr operand;
    Value Eval(Machine& m) const override {
        return negate ? Negate(operand->Eval(m), grows) : LogicalNot(operand->Eval(m));
    }
};

struct Binary : Expr {
    BinaryOp op = BinaryOp::Add;
    bool grows = false;
    ExprPtr left, right;
    Value Eval(Machine& m) const override;
};

// A long run of operators of one level, such as a & b & c & ..., worked out
// from left to right in a loop rather than by nesting, so that its length
// costs no stack.
struct OperatorChain : Expr {
    struct Link {
        BinaryOp op;
        bool grows;  // as in Binary
        ExprPtr operand;
    };
    ExprPtr first;
    std::vector<Link> links;
    Value Eval(Machine& m) const override;
};

// A comparison whose operands' declared types decide how it compares: a
// String with a Variant as texts, two Variants with any number below any text.
struct MixedComparison : Expr {
    enum class Rule : unsigned char { Texts, Variants };
    Rule rule = Rule::Variants;
    BinaryOp op = BinaryOp::Equal;
    ExprPtr left, right;
    Value Eval(Machine& m) const override;
};

// The fast paths, chosen by the compiler where both operands' types are known
// numbers (never Variant, whose results may grow instead of overflowing).

// + - * \ Mod giving an Integer or a Long.
struct WholeArithmetic : Expr {
    BinaryOp op = BinaryOp::Add;
    ExprPtr left, right;
    Value Eval(Machine& m) const override;
    std::int64_t EvalWhole(Machine& m) const override;
    double EvalReal(Machine& m) const override { return double(EvalWhole(m)); }
    bool EvalTruth(Machine& m) const override { return EvalWhole(m) != 0; }
};

// + - * / ^ giving a Double.
struct RealArithmetic : Expr {
    BinaryOp op = BinaryOp::Add;
    ExprPtr left, right;
    Value Eval(Machine& m) const override { return Value::Double(EvalReal(m)); }
    double EvalReal(Machine& m) const override;
    bool EvalTruth(Machine& m) const override { return EvalReal(m) != 0; }
};

struct NumericComparison : Expr {
    BinaryOp op = BinaryOp::Equal;
    bool whole = true;  // both sides whole numbers
    ExprPtr left, right;
    Value Eval(Machine& m) const override { return Value::Boolean(EvalTruth(m)); }
    bool EvalTruth(Machine& m) const override;
};

// And, Or, Xor and Not on Booleans.
struct BooleanLogic : Expr {
    BinaryOp op = BinaryOp::And;
    bool negate = false;  // Not, of left alone
    ExprPtr left, right;
    Value Eval(Machine& m) const override { return Value::Boolean(EvalTruth(m)); }
    bool EvalTruth(Machine& m) const override;
};

struct CallFunction : Expr {
    const Procedure* procedure = nullptr;
    std::vector<ExprPtr> args;
    std::vector<const Target*> refs;
    Value Eval(Machine& m) const override { return m.CallProcedure(*procedure, args, refs); }
};

using BuiltinArgs = std::array<Value, 6>;
using BuiltinFunction = Value (*)(Machine& m, BuiltinArgs& args, int count);

struct BuiltinCall : Expr {
    BuiltinFunction function = nullptr;
    std::vector<ExprPtr> args;
    Value Eval(Machine& m) const override;
};

struct ControlRead : Expr {
    Control control = Control::Command1;
    ControlProperty property = ControlProperty::Caption;
    Value Eval(Machine& m) const override;
};

struct ErrRead : Expr {
    bool number = true;
    Value Eval(Machine& m) const override {
        return number ? Value::Long(m.errNumber) : Value::String(m.errDescription);
    }
};

// Statements.

// A value into a place; the kinds differ only in how they run.
struct Assignment : Action {
    std::unique_ptr<Target> target;
    ExprPtr value;
};

struct Assign : Assignment {
    void Run(Machine& m) const override;
};

// x = x & more: the text grows where it is, instead of being copied each
// time; value is the more.
struct AppendText : Assignment {
    void Run(Machine& m) const override;
};

// A whole number into an Integer or Long, or a number into a Double, written
// straight into the variable.
struct AssignWhole : Assignment {
    void Run(Machine& m) const override;
};

struct AssignReal : Assignment {
    void Run(Machine& m) const override;
};

struct AssignControl : Action {
    Control control = Control::Command1;
    ControlProperty property = ControlProperty::Caption;
    ExprPtr value;
    void Run(Machine& m) const override;
};

// A call whose value is not used: a Sub, a Function, or MsgBox.
struct Evaluate : Action {
    ExprPtr call;
    void Run(Machine& m) const override { call->Eval(m); }
};

struct PrintItem {
    ExprPtr value;
    char separator = 0;  // ';', ',' or 0 after the last
};

struct Print : Action {
    bool debug = false;
    std::vector<PrintItem> items;
    void Run(Machine& m) const override;
};

struct ClearForm : Action {
    void Run(Machine& m) const override;
};

struct Randomize : Action {
    ExprPtr seed;
    void Run(Machine& m) const override;
};

struct ReDim : Action {
    ArrayPlace place;
    Type type = Type::Variant;
    bool preserve = false;
    std::vector<std::pair<ExprPtr, ExprPtr>> bounds;
    void Run(Machine& m) const override { m.InitArray(place.Get(m), type, bounds, preserve); }
};

struct Erase : Action {
    ArrayPlace place;
    bool fixed = false;
    void Run(Machine& m) const override;
};

struct ErrRaise : Action {
    ExprPtr number, description;
    void Run(Machine& m) const override;
};

struct ErrClear : Action {
    void Run(Machine& m) const override { m.ClearErr(); }
};

} // namespace basic
