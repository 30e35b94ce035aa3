#pragma once
// The types of expressions, decided as the program is read: each operator
// and each assignment gets the node that works on its operands' known types
// (the general rules where a type is not known), and each call of a Sub or
// Function is checked against its parameters once all are known.

#include "basic/Builtins.h"
#include "basic/Diagnostics.h"
#include "basic/Lexer.h"
#include "basic/Nodes.h"
#include "basic/Operators.h"

#include <string>
#include <vector>

namespace basic {

bool IsNumberType(Type t);

// The node of a binary operator for its operands' types; at is where it stands.
ExprPtr MakeBinary(BinaryOp op, ExprPtr left, ExprPtr right, const Token& at);
// The operator at position (from 0) in a run of one level's operators: the
// first few nest as binary nodes, the rest join one chain worked out in a
// loop, so that a run of any length costs no stack.
ExprPtr JoinOperator(BinaryOp op, ExprPtr left, ExprPtr right, const Token& at, std::size_t position);
ExprPtr MakeNot(ExprPtr operand, const Token& at);
ExprPtr MakeNegation(ExprPtr operand, const Token& at);

// The assignment of value to target: s = s & more grows s where it is, and
// numbers into number variables skip the general conversion.
std::unique_ptr<Action> MakeAssignment(std::unique_ptr<Target> target, ExprPtr value);

// A call of a built-in function; fails on the wrong number of arguments or
// a whole array.
ExprPtr MakeBuiltinCall(const Token& name, const BuiltinInfo& builtin, std::vector<ExprPtr> args);

// A call of the program's own Sub or Function, checked at the end.
struct CallFixup {
    CallFunction* call;
    std::string name;
    int line;
    int column;
    bool asStatement;
};

// Checks each call's arguments against its procedure's parameters, and
// decides which go by reference.
void ResolveCalls(const std::vector<CallFixup>& calls, Diagnostics& diagnostics);

} // namespace basic
