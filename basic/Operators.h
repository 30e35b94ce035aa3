#pragma once
// The operators of the language on values, with its rules for types: Integer
// arithmetic stays Integer and overflows past 32,767, unless a Variant takes
// part, which grows into Long and then Double instead.

#include "basic/Program.h"

#include <optional>
#include <string_view>

namespace basic {

class Machine;

// The operators' own numbers, for the compiler and the expression nodes.
enum class BinaryOp : unsigned char {
    Power, Multiply, Divide, IntDivide, Modulo, Add, Subtract, Concat,
    Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
    And, Or, Xor,
};

// An operator as the program writes it: its sign, or its word in lower case.
struct OperatorSign {
    std::string_view sign;
    BinaryOp op;
};
// The comparisons.
inline constexpr OperatorSign ComparisonSigns[] = {
    {"=", BinaryOp::Equal},   {"<>", BinaryOp::NotEqual},  {"<", BinaryOp::Less},
    {">", BinaryOp::Greater}, {"<=", BinaryOp::LessEqual}, {">=", BinaryOp::GreaterEqual},
};
// The comparison a sign stands for; none for any other text.
std::optional<BinaryOp> ComparisonOf(std::string_view sign);
bool IsComparison(BinaryOp op);

// grows: a Variant takes part, so a result past its type's range grows into
// the next wider one instead of failing with error 6.
Value Add(const Value& a, const Value& b, bool grows);
Value Arithmetic(BinaryOp op, const Value& a, const Value& b, bool grows);
Value Negate(const Value& a, bool grows);
Value LogicalNot(const Value& a);
Value Logical(BinaryOp op, const Value& a, const Value& b);
// -1, 0 or 1; texts by their character codes, numbers by value.
int Compare(const Value& a, const Value& b);
// Two Variants: any number is less than any text; otherwise as Compare.
int CompareVariants(const Value& a, const Value& b);
bool Compared(BinaryOp op, int order);
bool Truth(const Value& v);

// The type a Variant For counter takes: the widest of its three numbers.
Type WidestNumber(const Value& start, const Value& limit, const Value& step);
bool ForContinues(const Value& counter, const Value& limit, const Value& step);
bool CaseMatches(Machine& m, const CaseItem& item, const Value& subject);

// The static type of an arithmetic result, for the compiler.
Type ResultType(BinaryOp op, Type a, Type b);

} // namespace basic
