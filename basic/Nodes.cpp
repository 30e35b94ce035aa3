#include "basic/Nodes.h"

#include "basic/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace basic {

namespace {

std::size_t ElementIndex(Machine& m, const ArrayData& array, const std::vector<ExprPtr>& indices) {
    if (indices.size() != array.bounds.size())
        throw RuntimeError(ErrSubscript);
    std::size_t offset = 0;
    for (std::size_t d = 0; d < indices.size(); ++d) {
        const auto [lo, hi] = array.bounds[d];
        const std::int32_t i = ToLong(indices[d]->Eval(m));
        if (i < lo || i > hi)
            throw RuntimeError(ErrSubscript);
        offset = offset * std::size_t(std::int64_t(hi) - lo + 1) + std::size_t(std::int64_t(i) - lo);
    }
    return offset;
}

// Print writes a number with room for its sign before it and a blank after.
std::string PrintText(Machine& m, const Value& v) {
    if (v.type == Type::String || v.type == Type::Empty || v.type == Type::Date || v.type == Type::Boolean)
        return m.TextOf(v);
    std::string text = m.TextOf(v);
    return (text[0] == '-' ? "" : " ") + text + " ";
}

constexpr std::size_t PrintZone = 14;

std::int64_t CheckedWhole(std::int64_t n, Type type) {
    if (!FitsIn(type, n))
        throw RuntimeError(ErrOverflow);
    return n;
}

} // namespace

std::int64_t Expr::EvalWhole(Machine& m) const {
    return ToLong(Eval(m));
}

double Expr::EvalReal(Machine& m) const {
    return ToDouble(Eval(m));
}

bool Expr::EvalTruth(Machine& m) const {
    return Truth(Eval(m));
}

std::int64_t Target::EvalWhole(Machine& m) const {
    const Value& v = Ref(m);
    return v.IsWhole() ? v.whole : ToLong(v);
}

double Target::EvalReal(Machine& m) const {
    const Value& v = Ref(m);
    return v.type == Type::Double ? v.real : ToDouble(v);
}

bool Target::EvalTruth(Machine& m) const {
    const Value& v = Ref(m);
    return v.IsWhole() ? v.whole != 0 : Truth(v);
}

Literal::Literal(Value v) : value(std::move(v)) {
    type = value.type;
    numeric = value.IsNumeric();
    if (!numeric)
        return;
    real = ToDouble(value);
    const double rounded = value.IsWhole() ? real : RoundHalfEven(real);
    wholeFits = FitsIn(Type::Long, rounded);
    if (wholeFits)
        whole = std::int64_t(rounded);
}

Value WholeArithmetic::Eval(Machine& m) const {
    const std::int64_t n = EvalWhole(m);
    return type == Type::Integer ? Value::Integer(std::int32_t(n)) : Value::Long(std::int32_t(n));
}

std::int64_t WholeArithmetic::EvalWhole(Machine& m) const {
    const std::int64_t x = left->EvalWhole(m);
    const std::int64_t y = right->EvalWhole(m);
    switch (op) {
    case BinaryOp::Add: return CheckedWhole(x + y, type);
    case BinaryOp::Subtract: return CheckedWhole(x - y, type);
    case BinaryOp::Multiply: return CheckedWhole(x * y, type);
    case BinaryOp::IntDivide:
        if (y == 0)
            throw RuntimeError(ErrDivisionByZero);
        return CheckedWhole(x / y, type);
    default:
        if (y == 0)
            throw RuntimeError(ErrDivisionByZero);
        return x % y;
    }
}

double RealArithmetic::EvalReal(Machine& m) const {
    const double x = left->EvalReal(m);
    const double y = right->EvalReal(m);
    double result = 0;
    switch (op) {
    case BinaryOp::Add: result = x + y; break;
    case BinaryOp::Subtract: result = x - y; break;
    case BinaryOp::Multiply: result = x * y; break;
    case BinaryOp::Divide:
        if (y == 0)
            throw RuntimeError(x == 0 ? ErrOverflow : ErrDivisionByZero);
        result = x / y;
        break;
    default: return ToDouble(Arithmetic(op, Value::Double(x), Value::Double(y), false));
    }
    if (!std::isfinite(result))
        throw RuntimeError(ErrOverflow);
    return result;
}

bool NumericComparison::EvalTruth(Machine& m) const {
    int order;
    if (whole) {
        const std::int64_t x = left->EvalWhole(m);
        const std::int64_t y = right->EvalWhole(m);
        order = x < y ? -1 : x > y ? 1 : 0;
    } else {
        const double x = left->EvalReal(m);
        const double y = right->EvalReal(m);
        order = x < y ? -1 : x > y ? 1 : 0;
    }
    return Compared(op, order);
}

bool BooleanLogic::EvalTruth(Machine& m) const {
    const bool x = left->EvalTruth(m);
    if (negate)
        return !x;
    const bool y = right->EvalTruth(m);
    return op == BinaryOp::And ? (x && y) : op == BinaryOp::Or ? (x || y) : (x != y);
}

void AssignWhole::Run(Machine& m) const {
    const std::int64_t n = CheckedWhole(value->EvalWhole(m), target->declared);
    target->Ref(m).whole = std::int32_t(n);
}

void AssignReal::Run(Machine& m) const {
    const double d = value->EvalReal(m);
    target->Ref(m).real = d;
}

Value& ArrayElement::Ref(Machine& m) const {
    Variable& v = place.Get(m);
    if (!v.array)
        throw RuntimeError(ErrTypeMismatch);
    return v.array->items[ElementIndex(m, *v.array, indices)];
}

Slot ArrayElement::Bind(Machine& m, std::vector<std::shared_ptr<ArrayData>>& locked) const {
    Variable& v = place.Get(m);
    if (!v.array)
        throw RuntimeError(ErrTypeMismatch);
    Value& element = v.array->items[ElementIndex(m, *v.array, indices)];
    ++v.array->locks;
    locked.push_back(v.array);
    return {&element, nullptr};
}

Value& WholeArray::Ref(Machine&) const {
    // An array used where one value belongs.
    throw RuntimeError(ErrTypeMismatch);
}

namespace {

// A binary operator on two values, by the general rules.
Value Combine(Machine& m, BinaryOp op, Value a, Value b, bool grows) {
    switch (op) {
    case BinaryOp::Concat: {
        Text joined = a.type == Type::String ? std::move(a.text) : ToText(m.TextOf(a));
        if (b.type == Type::String)
            joined += b.text;
        else
            joined += ToText(m.TextOf(b));
        return Value::String(std::move(joined));
    }
    case BinaryOp::Equal:
    case BinaryOp::NotEqual:
    case BinaryOp::Less:
    case BinaryOp::Greater:
    case BinaryOp::LessEqual:
    case BinaryOp::GreaterEqual: return Value::Boolean(Compared(op, Compare(a, b)));
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor: return Logical(op, a, b);
    default: return Arithmetic(op, a, b, grows);
    }
}

} // namespace

Value Binary::Eval(Machine& m) const {
    Value a = left->Eval(m);
    return Combine(m, op, std::move(a), right->Eval(m), grows);
}

Value OperatorChain::Eval(Machine& m) const {
    Value result = first->Eval(m);
    for (const Link& link : links) {
        Value operand = link.operand->Eval(m);
        result = Combine(m, link.op, std::move(result), std::move(operand), link.grows);
    }
    return result;
}

Value BuiltinCall::Eval(Machine& m) const {
    BuiltinArgs values;
    const int count = int(args.size());
    for (int i = 0; i < count; ++i)
        values[std::size_t(i)] = args[std::size_t(i)]->Eval(m);
    return function(m, values, count);
}

Value ControlRead::Eval(Machine& m) const {
    const ControlState& state = control == Control::Form ? m.formState : m.commandState;
    switch (property) {
    case ControlProperty::Caption: return Value::String(state.caption);
    case ControlProperty::Enabled: return Value::Boolean(state.enabled);
    case ControlProperty::Visible: break;
    }
    return Value::Boolean(state.visible);
}

void Assign::Run(Machine& m) const {
    Value v = value->Eval(m);
    target->Ref(m) = m.Convert(target->declared, v);
}

void AppendText::Run(Machine& m) const {
    Value piece = value->Eval(m);
    Value& place = target->Ref(m);
    if (place.type != Type::String)
        place = Value::String(ToText(m.TextOf(place)));
    if (piece.type == Type::String)
        place.text += piece.text;
    else
        place.text += ToText(m.TextOf(piece));
}

void AssignControl::Run(Machine& m) const {
    const Value v = value->Eval(m);
    ControlState& state = control == Control::Form ? m.formState : m.commandState;
    switch (property) {
    case ControlProperty::Caption: state.caption = m.TextOf(v); break;
    case ControlProperty::Enabled: state.enabled = ToBoolean(v); break;
    case ControlProperty::Visible: state.visible = ToBoolean(v); break;
    }
    m.host().ControlChanged(control, property, state);
}

void Print::Run(Machine& m) const {
    std::string& line = debug ? m.pendingDebugLine : m.pendingFormLine;
    char last = 0;
    for (const PrintItem& item : items) {
        if (item.value)
            line += PrintText(m, item.value->Eval(m));
        if (item.separator == ',')
            line.append(PrintZone - line.size() % PrintZone, ' ');
        last = item.separator;
    }
    if (last == ';' || last == ',')
        return;
    if (debug)
        m.host().DebugPrint(line);
    else
        m.host().PrintOnForm(line);
    line.clear();
}

void ClearForm::Run(Machine& m) const {
    m.pendingFormLine.clear();
    m.host().ClearForm();
}

void Randomize::Run(Machine& m) const {
    const std::uint32_t given = seed ? std::uint32_t(ToLong(seed->Eval(m))) : m.host().RandomSeed();
    m.rndState = given & 0xFFFFFFu;
}

void Erase::Run(Machine& m) const {
    Variable& v = place.Get(m);
    if (!v.array)
        return;
    if (v.array->locks > 0)
        throw RuntimeError(ErrArrayLocked);
    if (fixed) {
        const Type type = v.array->elementType;
        for (Value& item : v.array->items)
            item = m.Convert(type, Value());
    } else {
        v.array->items.clear();
        v.array->items.shrink_to_fit();
        v.array->bounds.clear();
    }
}

void ErrRaise::Run(Machine& m) const {
    const std::int32_t n = ToLong(number->Eval(m));
    if (n <= 0 || n > 65535)
        throw RuntimeError(ErrInvalidCall);
    if (description)
        throw RuntimeError(n, m.TextOf(description->Eval(m)));
    throw RuntimeError(n);
}

} // namespace basic
