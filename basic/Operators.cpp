/*
 * Applies the general operator rules to Values, for the cases the typed fast paths do not cover.
 * Arithmetic ranks each operand as Integer, Long or Double and works whole results in 64 bits. It
 * then fits each result to its rank, widens it when grows is set, or raises overflow. Comparisons
 * reduce to an order from Compare, and Compared turns that order into a truth for a given
 * operator; For loops and Select Case reuse the same order. ResultType gives the compiler the
 * static result type of an operator from its operands' declared types.
 */
#include "basic/Operators.h"

#include "basic/Errors.h"
#include "basic/Machine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace basic {

namespace {

// The numeric rank of a value in arithmetic: Integer, Long or Double. Texts
// count as the number they hold (error 13 when none), Empty and Boolean as
// Integer, Dates as Double.
enum class Rank { Integer, Long, Double };

// Everything that is not Empty, Boolean, Integer or Long ranks as Double, texts and dates
// included.
Rank RankOf(const Value& v) {
    switch (v.type) {
    case Type::Empty:
    case Type::Boolean:
    case Type::Integer: return Rank::Integer;
    case Type::Long: return Rank::Long;
    default: return Rank::Double;
    }
}

// Fits n to the narrowest type allowed from rank upward. With grows set, an Integer-rank 40000
// becomes a Long and a Long-rank 3000000000 becomes a Double; without grows, either case raises
// overflow.
Value WholeResult(std::int64_t n, Rank rank, bool grows) {
    if (rank == Rank::Integer) {
        if (FitsIn(Type::Integer, n))
            return Value::Integer(std::int32_t(n));
        if (!grows)
            throw RuntimeError(ErrOverflow);
    }
    if (FitsIn(Type::Long, n))
        return Value::Long(std::int32_t(n));
    if (!grows)
        throw RuntimeError(ErrOverflow);
    return Value::Double(double(n));
}

// An infinite or NaN result is raised as overflow; isDate tags the result as a Date.
Value RealResult(double d, bool isDate) {
    if (!std::isfinite(d))
        throw RuntimeError(ErrOverflow);
    return isDate ? Value::Date(d) : Value::Double(d);
}

std::int32_t WholeOperand(const Value& v) {
    return v.type == Type::Empty ? 0 : ToLong(v);
}

// \, Mod, And, Or and Xor give an Integer only when both sides rank as Integer, and a Long
// otherwise; they never give a Double.
Rank WholeRank(const Value& a, const Value& b) {
    const bool integers = RankOf(a) == Rank::Integer && RankOf(b) == Rank::Integer;
    return integers ? Rank::Integer : Rank::Long;
}

} // namespace

Value Add(const Value& a, const Value& b, bool grows) {
    return Arithmetic(BinaryOp::Add, a, b, grows);
}

Value Arithmetic(BinaryOp op, const Value& a, const Value& b, bool grows) {
    // Add joins texts when both sides are String or Empty and at least one of them is a String.
    // Two Empties fall through and are added as numbers.
    if (op == BinaryOp::Add && (a.type == Type::String || a.type == Type::Empty) &&
        (b.type == Type::String || b.type == Type::Empty) &&
        !(a.type == Type::Empty && b.type == Type::Empty)) {
        Text joined = a.text;
        joined.Append(b.text);
        return Value::String(std::move(joined));
    }
    switch (op) {
    case BinaryOp::Divide: {
        const double divisor = ToDouble(b);
        const double dividend = ToDouble(a);
        // As in the fast path, 0/0 raises overflow and any other division by zero raises division
        // by zero.
        if (divisor == 0)
            throw RuntimeError(dividend == 0 ? ErrOverflow : ErrDivisionByZero);
        return RealResult(dividend / divisor, false);
    }
    case BinaryOp::Power: {
        const double base = ToDouble(a);
        const double exponent = ToDouble(b);
        // A negative base needs a whole exponent, and zero cannot be raised to a negative power;
        // both cases raise invalid call.
        if ((base < 0 && exponent != std::floor(exponent)) || (base == 0 && exponent < 0))
            throw RuntimeError(ErrInvalidCall);
        return RealResult(std::pow(base, exponent), false);
    }
    case BinaryOp::IntDivide:
    case BinaryOp::Modulo: {
        // Both operands are converted through ToLong before dividing, so Double operands follow
        // its conversion rules.
        const std::int64_t dividend = WholeOperand(a);
        const std::int64_t divisor = WholeOperand(b);
        if (divisor == 0)
            throw RuntimeError(ErrDivisionByZero);
        const std::int64_t n = op == BinaryOp::IntDivide ? dividend / divisor : dividend % divisor;
        return WholeResult(n, WholeRank(a, b), grows);
    }
    default: break;
    }
    // The wider rank of the two operands decides the path. Any text forces the Double path,
    // because its number is known only after conversion.
    const Rank rank = std::max(RankOf(a), RankOf(b));
    const bool textual = a.type == Type::String || b.type == Type::String;
    if (rank == Rank::Double || textual) {
        double x = 0, y = 0;
        try {
            x = ToDouble(a);
            y = ToDouble(b);
        } catch (RuntimeError& e) {
            if (op == BinaryOp::Add && textual)
                e.cause = RunTimeCause::TextPlusNumber;
            throw;
        }
        // With exactly one Date operand, addition and subtraction give a Date. Two Dates added
        // also give a Date, but two Dates subtracted give a Double. Multiplication never gives a
        // Date.
        const bool date = (a.type == Type::Date) != (b.type == Type::Date) && op != BinaryOp::Multiply;
        const bool dateResult = date || (op == BinaryOp::Add && (a.type == Type::Date || b.type == Type::Date));
        switch (op) {
        case BinaryOp::Add: return RealResult(x + y, dateResult);
        case BinaryOp::Subtract: return RealResult(x - y, date);
        default: return RealResult(x * y, false);
        }
    }
    // Here both sides rank below Double and neither is text, so their whole fields are read
    // directly, with Empty counting as zero.
    const std::int64_t x = a.type == Type::Empty ? 0 : a.whole;
    const std::int64_t y = b.type == Type::Empty ? 0 : b.whole;
    switch (op) {
    case BinaryOp::Add: return WholeResult(x + y, rank, grows);
    case BinaryOp::Subtract: return WholeResult(x - y, rank, grows);
    default: return WholeResult(x * y, rank, grows);
    }
}

Value Negate(const Value& a, bool grows) {
    switch (RankOf(a)) {
    case Rank::Integer:
    case Rank::Long:
        // Negating the smallest Integer, -32768, gives 32768, which then grows into a Long or
        // raises overflow.
        return WholeResult(-std::int64_t(a.type == Type::Empty ? 0 : a.whole), RankOf(a), grows);
    case Rank::Double: break;
    }
    // Negating a Date gives a Date.
    return RealResult(-ToDouble(a), a.type == Type::Date);
}

Value LogicalNot(const Value& a) {
    if (a.type == Type::Boolean)
        return Value::Boolean(a.whole == 0);
    // Anything other than a Boolean is complemented bitwise, so Not 0 is -1 and Not 5 is -6. An
    // Integer-rank operand keeps only 16 bits.
    const std::int32_t n = ~WholeOperand(a);
    return RankOf(a) == Rank::Integer ? Value::Integer(std::int16_t(n)) : Value::Long(n);
}

Value Logical(BinaryOp op, const Value& a, const Value& b) {
    const std::int32_t x = WholeOperand(a);
    const std::int32_t y = WholeOperand(b);
    const std::int32_t n = op == BinaryOp::And ? (x & y) : op == BinaryOp::Or ? (x | y) : (x ^ y);
    // Only two Booleans give a Boolean; otherwise WholeRank picks between an Integer and a Long.
    if (a.type == Type::Boolean && b.type == Type::Boolean)
        return Value::Boolean(n != 0);
    return WholeRank(a, b) == Rank::Integer ? Value::Integer(std::int16_t(n)) : Value::Long(n);
}

int Compare(const Value& a, const Value& b) {
    const bool aText = a.type == Type::String || a.type == Type::Empty;
    const bool bText = b.type == Type::String || b.type == Type::Empty;
    // Two texts, or a text and Empty, are compared with Text::Compare; Empty against Empty falls
    // through to the numeric comparison.
    if (aText && bText && (a.type == Type::String || b.type == Type::String)) {
        return a.text.Compare(b.text);
    }
    // Whole values are compared exactly, without converting them to double.
    if (a.IsWhole() && b.IsWhole())
        return a.whole < b.whole ? -1 : a.whole > b.whole ? 1 : 0;
    const double x = ToDouble(a);
    const double y = ToDouble(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

int CompareVariants(const Value& a, const Value& b) {
    // Orders any number below any text, so for two Variants 100 < "1" holds.
    if (a.IsNumeric() && b.type == Type::String)
        return -1;
    if (a.type == Type::String && b.IsNumeric())
        return 1;
    return Compare(a, b);
}

std::optional<BinaryOp> ComparisonOf(std::string_view sign) {
    // Searches ComparisonSigns in order; a sign that is not found gives nullopt.
    for (const auto& [text, op] : ComparisonSigns)
        if (text == sign)
            return op;
    return std::nullopt;
}

bool IsComparison(BinaryOp op) {
    return std::any_of(std::begin(ComparisonSigns), std::end(ComparisonSigns),
                       [op](const OperatorSign& s) { return s.op == op; });
}

bool Compared(BinaryOp op, int order) {
    switch (op) {
    case BinaryOp::Equal: return order == 0;
    case BinaryOp::NotEqual: return order != 0;
    case BinaryOp::Less: return order < 0;
    case BinaryOp::Greater: return order > 0;
    case BinaryOp::LessEqual: return order <= 0;
    case BinaryOp::GreaterEqual: return order >= 0;
    // An operator that is not a comparison is never true here.
    default: return false;
    }
}

bool Truth(const Value& v) {
    // Whole values test their number directly; every other value goes through ToBoolean.
    if (v.IsWhole())
        return v.whole != 0;
    return ToBoolean(v);
}

Type WidestNumber(const Value& start, const Value& limit, const Value& step) {
    // A For loop's counter takes the widest rank among start, limit and step.
    const Rank rank = std::max({RankOf(start), RankOf(limit), RankOf(step)});
    return rank == Rank::Integer ? Type::Integer : rank == Rank::Long ? Type::Long : Type::Double;
}

bool ForContinues(const Value& counter, const Value& limit, const Value& step) {
    const int order = Compare(counter, limit);
    // A step of zero counts as upward, so with limit 3 and step 0 the loop continues while the
    // counter is at most 3.
    return Compare(step, Value::Integer(0)) >= 0 ? order <= 0 : order >= 0;
}

bool CaseMatches(Machine& m, const CaseItem& item, const Value& subject) {
    // The first value is evaluated once. For a Range, last is evaluated only when the subject is
    // not below first.
    const Value first = item.first->Eval(m);
    switch (item.kind) {
    case CaseItem::Equal: return Compare(subject, first) == 0;
    case CaseItem::Range: return Compare(subject, first) >= 0 && Compare(subject, item.last->Eval(m)) <= 0;
    case CaseItem::Compare: break;
    }
    // Items such as Is > 5 apply their own operator to the order.
    return Compared(item.op, Compare(subject, first));
}

Type ResultType(BinaryOp op, Type a, Type b) {
    // Any Variant operand makes the result a Variant, because its type is known only at run time.
    if (a == Type::Variant || b == Type::Variant)
        return Type::Variant;
    auto rank = [](Type t) {
        // Boolean ranks with Integer as 0, Long is 1, and every other type, Double included, is 2.
        return t == Type::Integer || t == Type::Boolean ? 0 : t == Type::Long ? 1 : 2;
    };
    switch (op) {
    case BinaryOp::Concat: return Type::String;
    case BinaryOp::Divide:
    case BinaryOp::Power: return Type::Double;
    case BinaryOp::IntDivide:
    case BinaryOp::Modulo: return rank(a) == 0 && rank(b) == 0 ? Type::Integer : Type::Long;
    case BinaryOp::Equal:
    case BinaryOp::NotEqual:
    case BinaryOp::Less:
    case BinaryOp::Greater:
    case BinaryOp::LessEqual:
    case BinaryOp::GreaterEqual: return Type::Boolean;
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor:
        if (a == Type::Boolean && b == Type::Boolean)
            return Type::Boolean;
        return rank(a) == 0 && rank(b) == 0 ? Type::Integer : Type::Long;
    default: break;
    }
    // Two Strings added give a String. A String or Date with anything else gives a Variant,
    // because the result's kind then depends on the values.
    if (a == Type::String && b == Type::String && op == BinaryOp::Add)
        return Type::String;
    if (a == Type::String || b == Type::String || a == Type::Date || b == Type::Date)
        return Type::Variant;
    // For example, Integer + Long gives a Long and Long * Double gives a Double.
    const int r = std::max(rank(a), rank(b));
    return r == 0 ? Type::Integer : r == 1 ? Type::Long : Type::Double;
}

} // namespace basic
