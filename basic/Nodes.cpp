/*
 * Runs the expression and statement nodes declared in the header. Each Expr builds a Value through
 * Eval, while the typed paths EvalWhole, EvalReal and EvalTruth let integer, double and Boolean
 * nodes pass plain numbers to each other. Operands are read through WholeOperand and RealOperand,
 * which read literals and local slots in place and otherwise make a virtual call. Statements write
 * through Target methods, and an array element is located by ElementIndex on every access. Control
 * properties are stored in the Machine's control states before the host is told of the change;
 * overflow, bad subscripts and bad property values are raised as RuntimeError.
 */
#include "basic/Nodes.h"

#include "basic/Drawing.h"

#include "basic/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace basic {

namespace {

// Elements lie with the first index counting fastest.
std::size_t ElementIndex(Machine& m, const ArrayData& array, const std::vector<ExprPtr>& indices) {
    // Giving a different number of subscripts from the array's dimensions is a subscript error,
    // the same as an out-of-range subscript.
    if (indices.size() != array.bounds.size())
        throw RuntimeError(ErrSubscript);
    std::size_t offset = 0;
    std::size_t stride = 1;
    // Each dimension's stride is the product of the lengths of the dimensions before it. With
    // bounds (0 To 2, 1 To 3) and subscripts (2, 3), offset starts at 2*1 and stride becomes 3;
    // then offset += (3-1)*3, which gives 8.
    for (std::size_t d = 0; d < indices.size(); ++d) {
        const auto [lo, hi] = array.bounds[d];
        const std::int64_t i = WholeOperand(*indices[d], m);
        if (i < lo || i > hi)
            throw RuntimeError(ErrSubscript);
        offset += std::size_t(i - lo) * stride;
        // The length hi - lo + 1 is computed in 64 bits.
        stride *= std::size_t(std::int64_t(hi) - lo + 1);
    }
    return offset;
}

// Print writes a number with room for its sign before it and a blank after.
std::string PrintText(Machine& m, const Value& v) {
    // Texts, Empty, dates and Booleans print as their plain text. Only numbers get the sign column
    // and a trailing blank, so 5 prints as " 5 " and -5 prints as "-5 ".
    if (v.type == Type::String || v.type == Type::Empty || v.type == Type::Date || v.type == Type::Boolean)
        return m.TextOf(v);
    std::string text = m.TextOf(v);
    return (text[0] == '-' ? "" : " ") + text + " ";
}

// Width of a print zone in characters; a comma moves the line on to the next multiple of it.
constexpr std::size_t PrintZone = 14;

// Throws overflow when n lies outside the range of the given type; otherwise it returns n
// unchanged.
std::int64_t CheckedWhole(std::int64_t n, Type type) {
    if (!FitsIn(type, n))
        throw RuntimeError(ErrOverflow);
    return n;
}

} // namespace

std::int64_t Expr::EvalWhole(Machine& m) const {
    // The default paths build a full Value with Eval and convert it; nodes that have a cheaper way
    // override them.
    return ToLong(Eval(m));
}

double Expr::EvalReal(Machine& m) const {
    return ToDouble(Eval(m));
}

bool Expr::EvalTruth(Machine& m) const {
    return Truth(Eval(m));
}

// Works out the literal's number forms once, so the fast paths read fields instead of converting
// each time. A fractional literal is rounded half to even for its whole form: 2.5 gives whole 2
// and 3.5 gives 4, while real keeps the exact value.
Literal::Literal(Value v) : value(std::move(v)) {
    type = value.type;
    numeric = value.IsNumeric();
    if (!numeric)
        return;
    real = ToDouble(value);
    const double rounded = value.IsWhole() ? real : RoundHalfEven(real);
    wholeFits = FitsIn(Type::Long, rounded);
    if (wholeFits) {
        whole = std::int64_t(rounded);
        // A literal is marked as a Number leaf only when it is numeric and its whole form fits a
        // Long; WholeOperand and RealOperand then read its fields directly.
        leaf = Leaf::Number;
    }
}

Value WholeArithmetic::Eval(Machine& m) const {
    const std::int64_t n = EvalWhole(m);
    // EvalWhole has already checked n against type, so narrowing it to 32 bits here loses nothing.
    return type == Type::Integer ? Value::Integer(std::int32_t(n)) : Value::Long(std::int32_t(n));
}

std::int64_t WholeArithmetic::EvalWhole(Machine& m) const {
    const std::int64_t x = WholeOperand(*left, m);
    const std::int64_t y = WholeOperand(*right, m);
    switch (op) {
    // The operation is done in 64 bits and then range-checked. For an Integer result, 30000 +
    // 30000 = 60000 raises overflow instead of growing into a Long.
    case BinaryOp::Add: return CheckedWhole(x + y, type);
    case BinaryOp::Subtract: return CheckedWhole(x - y, type);
    case BinaryOp::Multiply: return CheckedWhole(x * y, type);
    case BinaryOp::IntDivide:
        if (y == 0)
            throw RuntimeError(ErrDivisionByZero);
        return CheckedWhole(x / y, type);
    // The remaining operator is Mod. The sign of its result follows the dividend, so -7 Mod 2
    // gives -1.
    default:
        if (y == 0)
            throw RuntimeError(ErrDivisionByZero);
        return x % y;
    }
}

double RealArithmetic::EvalReal(Machine& m) const {
    const double x = RealOperand(*left, m);
    const double y = RealOperand(*right, m);
    double result = 0;
    switch (op) {
    case BinaryOp::Add: result = x + y; break;
    case BinaryOp::Subtract: result = x - y; break;
    case BinaryOp::Multiply: result = x * y; break;
    case BinaryOp::Divide:
        // Zero divided by zero is reported as overflow; any other number divided by zero is
        // reported as division by zero.
        if (y == 0)
            throw RuntimeError(x == 0 ? ErrOverflow : ErrDivisionByZero);
        result = x / y;
        break;
    // The one operator left, Power, goes through the general Arithmetic, which checks its domain
    // and range.
    default: return ToDouble(Arithmetic(op, Value::Double(x), Value::Double(y), false));
    }
    // Results past the Double range come back as infinity and are raised as overflow here.
    if (!std::isfinite(result))
        throw RuntimeError(ErrOverflow);
    return result;
}

namespace {

// Applies a comparison operator to two numbers of one type. GreaterEqual is handled by the default
// case.
template <class Number>
bool Holds(BinaryOp op, Number x, Number y) {
    switch (op) {
    case BinaryOp::Equal: return x == y;
    case BinaryOp::NotEqual: return x != y;
    case BinaryOp::Less: return x < y;
    case BinaryOp::Greater: return x > y;
    case BinaryOp::LessEqual: return x <= y;
    default: return x >= y;
    }
}

} // namespace

bool NumericComparison::EvalTruth(Machine& m) const {
    // Whole comparisons stay in 64-bit integers, so Long values are compared exactly rather than
    // through doubles.
    if (whole)
        return Holds(op, WholeOperand(*left, m), WholeOperand(*right, m));
    const double x = RealOperand(*left, m);
    return Holds(op, x, RealOperand(*right, m));
}

bool BooleanLogic::EvalTruth(Machine& m) const {
    const bool x = left->EvalTruth(m);
    // Not uses only left; right is never evaluated.
    if (negate)
        return !x;
    const bool y = right->EvalTruth(m);
    // Both sides are evaluated before they are combined, so the right side always runs even when
    // the left side decides the result. Any operator other than And and Or is treated as Xor.
    return op == BinaryOp::And ? (x && y) : op == BinaryOp::Or ? (x || y) : (x != y);
}

void AssignWhole::Run(Machine& m) const {
    // The value is checked against the target's declared type before it is narrowed, so storing
    // 40000 into an Integer raises overflow.
    const std::int64_t n = CheckedWhole(WholeOperand(*value, m), target->declared);
    target->StoreWhole(m, std::int32_t(n));
}

void AssignReal::Run(Machine& m) const {
    target->StoreReal(m, RealOperand(*value, m));
}

std::pair<ArrayData*, std::size_t> ArrayElement::Locate(Machine& m) const {
    Variable& v = place.Get(m);
    // Using subscripts on a name that has no array data is a type mismatch.
    if (!v.array)
        throw RuntimeError(ErrTypeMismatch);
    return {v.array.get(), ElementIndex(m, *v.array, indices)};
}

Value& ArrayElement::Ref(Machine& m) const {
    const auto [array, i] = Locate(m);
    // Place gives no pointer for an element that is not held as a Value, so asking for a reference
    // to one is a type mismatch. Reads and writes use Get and Set instead.
    Value* element = array->Place(i);
    if (!element)
        throw RuntimeError(ErrTypeMismatch);
    return *element;
}

Value ArrayElement::Eval(Machine& m) const {
    const auto [array, i] = Locate(m);
    return array->Get(i);
}

void ArrayElement::Store(Machine& m, Value v) const {
    const auto [array, i] = Locate(m);
    array->Set(i, std::move(v));
}

void ArrayElement::StoreWhole(Machine& m, std::int32_t n) const {
    const auto [array, i] = Locate(m);
    array->SetWhole(i, n);
}

void ArrayElement::StoreReal(Machine& m, double d) const {
    const auto [array, i] = Locate(m);
    array->SetReal(i, d);
}

// A number element is no value of its own: the callee works on a copy of it,
// which goes back into the array when the call returns.
Slot ArrayElement::Bind(Machine& m, Frame& callee) const {
    Variable& v = place.Get(m);
    if (!v.array)
        throw RuntimeError(ErrTypeMismatch);
    const std::size_t i = ElementIndex(m, *v.array, indices);
    // While locks is above zero, Erase raises ErrArrayLocked, so the array cannot be released
    // while the callee holds a reference into it.
    ++v.array->locks;
    callee.locked.push_back(v.array);
    // An element that is held as a Value is bound directly, so the callee writes straight into the
    // array.
    if (Value* element = v.array->Place(i))
        return {element, nullptr};
    callee.elements.push_back({v.array, i, v.array->Get(i)});
    return {&callee.elements.back().value, nullptr};
}

Value& WholeArray::Ref(Machine&) const {
    // An array used where one value belongs.
    throw RuntimeError(ErrTypeMismatch);
}

namespace {

// A binary operator on two values, by the general rules; it may take their
// texts.
Value Combine(Machine& m, BinaryOp op, Value& a, Value& b, bool grows) {
    switch (op) {
    case BinaryOp::Concat: {
        // Concatenation converts each side to text by moving from the operand, which is why a and
        // b are taken by non-const reference.
        Text joined = m.AsText(std::move(a));
        joined.Append(m.AsText(std::move(b)));
        return Value::String(std::move(joined));
    }
    case BinaryOp::Equal:
    case BinaryOp::NotEqual:
    case BinaryOp::Less:
    case BinaryOp::Greater:
    case BinaryOp::LessEqual:
    // Every comparison gives a Boolean, computed from the order that Compare returns.
    case BinaryOp::GreaterEqual: return Value::Boolean(Compared(op, Compare(a, b)));
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor: return Logical(op, a, b);
    // Everything else, including Add on two texts, goes to Arithmetic, where grows decides between
    // widening the result and raising overflow.
    default: return Arithmetic(op, a, b, grows);
    }
}

} // namespace

Value Binary::Eval(Machine& m) const {
    Value a = left->Eval(m);
    Value b = right->Eval(m);
    return Combine(m, op, a, b, grows);
}

Value MixedComparison::Eval(Machine& m) const {
    Value a = left->Eval(m);
    Value b = right->Eval(m);
    // Under the Texts rule both sides become strings, so 10 compared with "9" compares "10" with
    // "9" as texts.
    if (rule == Rule::Texts)
        return Value::Boolean(
            Compared(op, Compare(Value::String(m.AsText(std::move(a))), Value::String(m.AsText(std::move(b))))));
    return Value::Boolean(Compared(op, CompareVariants(a, b)));
}

Value OperatorChain::Eval(Machine& m) const {
    Value result = first->Eval(m);
    // The running result is the left operand of each link, so a - b - c is worked out as (a - b) -
    // c.
    for (const Link& link : links) {
        Value operand = link.operand->Eval(m);
        result = Combine(m, link.op, result, operand, link.grows);
    }
    return result;
}

Value BuiltinCall::Eval(Machine& m) const {
    BuiltinArgs values;
    // BuiltinArgs has six places. count tells the function how many of them are filled; the rest
    // keep default Values.
    const int count = int(args.size());
    for (int i = 0; i < count; ++i)
        values[std::size_t(i)] = args[std::size_t(i)]->Eval(m);
    return function(m, values, count);
}

Value ControlRead::Eval(Machine& m) const {
    // The form and Command1 each have their own state, and any other control uses the timer's
    // state.
    const ControlState& state = control == Control::Form       ? m.formState
                                : control == Control::Command1 ? m.commandState
                                                               : m.timerState;
    const FormGraphics& g = m.graphics;
    switch (property) {
    case ControlProperty::Caption: return Value::String(state.caption);
    case ControlProperty::Enabled: return Value::Boolean(state.enabled);
    case ControlProperty::Visible: return Value::Boolean(state.visible);
    case ControlProperty::Interval: return Value::Long(state.interval);
    case ControlProperty::Left: return Value::Double(g.ToUnits(state.left));
    case ControlProperty::Top: return Value::Double(g.ToUnits(state.top));
    case ControlProperty::Width:
    // Width and Height are worked out after the switch.
    case ControlProperty::Height: break;
    }
    // The form's own size is in twips whatever its scale, and follows the
    // learner's resizing.
    if (control == Control::Form) {
        const PictureSize size = m.host().Picture();
        // The host's picture size in pixels, times TwipsPerPixel, gives twips.
        return Value::Double(double(property == ControlProperty::Width ? size.width : size.height) * TwipsPerPixel);
    }
    // The sizes of other controls are converted from stored pixels into the current graphics
    // units.
    return Value::Double(g.ToUnits(property == ControlProperty::Width ? state.width : state.height));
}

void Assign::Run(Machine& m) const {
    // The value is converted to the target's declared type before it is stored.
    target->Store(m, m.Convert(target->declared, value->Eval(m)));
}

void AppendText::Run(Machine& m) const {
    Value piece = value->Eval(m);
    Value& place = target->Ref(m);
    // A target that is not yet a String, such as Empty or a number, is first replaced by its text,
    // so the append then works in place.
    if (place.type != Type::String)
        place = Value::String(m.AsText(std::move(place)));
    place.text.Append(m.AsText(std::move(piece)));
}

namespace {

// A place or size in pixels, from the program's units.
int PixelsOf(Machine& m, const Value& v, bool form) {
    // The form's own measures are in twips, so they are divided by TwipsPerPixel; other controls
    // go through the graphics scale.
    const double pixels = form ? ToDouble(v) / TwipsPerPixel : m.graphics.ToPixels(ToDouble(v));
    // The range test is negated so that a NaN also fails it and is raised as an invalid property
    // value.
    if (!(pixels >= -32768 && pixels <= 32767))
        throw RuntimeError(ErrInvalidPropertyValue);
    // The value is rounded to the nearest pixel, with halves rounded away from zero.
    return int(std::lround(pixels));
}

} // namespace

void AssignControl::Run(Machine& m) const {
    const Value v = value->Eval(m);
    ControlState& state = control == Control::Form       ? m.formState
                          : control == Control::Command1 ? m.commandState
                                                         : m.timerState;
    const bool form = control == Control::Form;
    switch (property) {
    case ControlProperty::Caption: state.caption = m.TextOf(v); break;
    case ControlProperty::Enabled: state.enabled = ToBoolean(v); break;
    case ControlProperty::Visible: state.visible = ToBoolean(v); break;
    case ControlProperty::Left: state.left = PixelsOf(m, v, form); break;
    case ControlProperty::Top: state.top = PixelsOf(m, v, form); break;
    case ControlProperty::Width:
    case ControlProperty::Height: {
        const int pixels = PixelsOf(m, v, form);
        // Negative sizes are refused for every control. A control may be zero pixels wide or high,
        // but the form may not.
        if (pixels < 0 || (form && pixels == 0))
            throw RuntimeError(ErrInvalidPropertyValue);
        (property == ControlProperty::Width ? state.width : state.height) = pixels;
        break;
    }
    case ControlProperty::Interval: {
        const std::int32_t ms = ToLong(v);
        if (ms < 0 || ms > 65535)
            throw RuntimeError(ErrInvalidPropertyValue);
        // Zero is kept as zero; any other interval below ShortestTimerInterval is raised to it.
        state.interval = ms == 0 ? 0 : std::max(ms, ShortestTimerInterval);
        break;
    }
    }
    // The host is told of every change, after the state has been updated.
    m.host().ControlChanged(control, property, state);
    // When a place property of the form changes, the host's current picture size is passed on to
    // ChargePicture.
    if (form && IsPlaceProperty(property))
        m.ChargePicture(m.host().Picture());
}

void Print::Run(Machine& m) const {
    // Debug printing and form printing keep separate pending lines, so an unfinished line on one
    // never mixes with the other.
    std::string& line = debug ? m.pendingDebugLine : m.pendingFormLine;
    char last = 0;
    for (const PrintItem& item : items) {
        if (item.value)
            line += PrintText(m, item.value->Eval(m));
        if (item.separator == ',')
            line.append(PrintZone - line.size() % PrintZone, ' ');
        last = item.separator;
    }
    // A trailing ; or , leaves the line pending for the next Print to continue. A Print ending
    // without a separator sends the line out and clears it.
    if (last == ';' || last == ',')
        return;
    if (debug)
        m.host().DebugPrint(line);
    else
        PrintLine(m, line);
    line.clear();
}

void ClearForm::Run(Machine& m) const {
    ClearPicture(m);
}

void Randomize::Run(Machine& m) const {
    // A given seed is cut to 32 bits; without one, the host supplies the seed.
    const std::uint32_t given = seed ? std::uint32_t(ToLong(seed->Eval(m))) : m.host().RandomSeed();
    // Only the low 24 bits are kept in rndState.
    m.rndState = given & 0xFFFFFFu;
}

void Erase::Run(Machine& m) const {
    Variable& v = place.Get(m);
    if (!v.array)
        return;
    // An array bound to a parameter of a running call cannot be erased.
    if (v.array->locks > 0)
        throw RuntimeError(ErrArrayLocked);
    // A fixed-size array keeps its bounds and has its elements reset; a dynamic array is released
    // and left with no dimensions.
    if (fixed) {
        v.array->Reset();
    } else {
        v.array->Release();
        v.array->bounds.clear();
    }
}

void ErrRaise::Run(Machine& m) const {
    const std::int32_t n = ToLong(number->Eval(m));
    // An error number outside 1 to 65535 raises invalid call instead of the requested error.
    if (n <= 0 || n > 65535)
        throw RuntimeError(ErrInvalidCall);
    // With a description, the raised error carries that text; otherwise it carries only the
    // number.
    if (description)
        throw RuntimeError(n, m.TextOf(description->Eval(m)));
    throw RuntimeError(n);
}

} // namespace basic
