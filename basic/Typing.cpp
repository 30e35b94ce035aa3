/*
 * Builds typed expression and action nodes and picks a specialised node kind wherever the
 * operands' static types allow. MakeBinary chooses among the whole, real, comparison, logic and
 * general nodes. JoinOperator switches a long run of operators from nested nodes to one flat
 * OperatorChain. MakeAssignment picks an in-place append or a typed assignment. Built-in calls are
 * checked when they are built and throw on a wrong argument count, while calls of procedures are
 * checked afterwards by ResolveCalls from CallFixup records. ResolveCalls adds its problems to
 * Diagnostics, goes on with the next argument or call, and records the places passed by reference
 * in each call's refs.
 */
#include "basic/Typing.h"

#include "basic/TokenCursor.h"

namespace basic {

namespace {

// Only the capitals A, E, I, O and U count as vowels, so "Integer" gives "an Integer", "Long"
// gives "a Long", and a word starting with a small letter always gets "a".
std::string WithArticle(std::string_view word) {
    const bool vowel =
        !word.empty() && std::string_view("AEIOU").find(word[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(word);
}

template <class Node>
ExprPtr MakeNode(BinaryOp op, ExprPtr left, ExprPtr right, Type type, const Token& at) {
    auto node = std::make_unique<Node>();
    node->op = op;
    node->type = type;
    node->line = at.line;
    node->column = at.column;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

// True only for two local variables, or two module variables, with the same slot; a local and a
// module variable with equal slot numbers are different places, and every other kind of expression
// is never the same place.
bool SamePlace(const Expr& e, const Target& t) {
    const auto* a = dynamic_cast<const LocalVariable*>(&e);
    const auto* b = dynamic_cast<const LocalVariable*>(&t);
    if (a && b)
        return a->slot == b->slot;
    const auto* c = dynamic_cast<const ModuleVariable*>(&e);
    const auto* d = dynamic_cast<const ModuleVariable*>(&t);
    return c && d && c->slot == d->slot;
}

template <class Node>
std::unique_ptr<Action> MakeAssign(std::unique_ptr<Target> target, ExprPtr value) {
    auto assign = std::make_unique<Node>();
    assign->target = std::move(target);
    assign->value = std::move(value);
    return assign;
}

} // namespace

bool IsNumberType(Type t) {
    return IsWholeType(t) || t == Type::Double;
}

// Operands whose types are known numbers get a node that works on the
// numbers themselves; anything else goes through the general rules.
ExprPtr MakeBinary(BinaryOp op, ExprPtr left, ExprPtr right, const Token& at) {
    const Type a = left->type;
    const Type b = right->type;
    // The result type is computed for every operator and used by the whole-number nodes and the
    // general fallback; the real nodes always take Double instead.
    const Type type = ResultType(op, a, b);
    if (IsNumberType(a) && IsNumberType(b)) {
        // Whole only when both sides are whole, so Integer + Double gets a RealArithmetic node of
        // type Double.
        const bool whole = IsWholeType(a) && IsWholeType(b);
        switch (op) {
        case BinaryOp::Add:
        case BinaryOp::Subtract:
        case BinaryOp::Multiply:
            if (whole)
                return MakeNode<WholeArithmetic>(op, std::move(left), std::move(right), type, at);
            return MakeNode<RealArithmetic>(op, std::move(left), std::move(right), Type::Double,
                                            at);
        case BinaryOp::IntDivide:
        case BinaryOp::Modulo:
            // Integer division and Modulo always get the whole node, even when an operand is
            // Double.
            return MakeNode<WholeArithmetic>(op, std::move(left), std::move(right), type, at);
        case BinaryOp::Divide:
        case BinaryOp::Power:
            // Division and powers always give Double, even for two Integers.
            return MakeNode<RealArithmetic>(op, std::move(left), std::move(right), Type::Double,
                                            at);
        case BinaryOp::Equal:
        case BinaryOp::NotEqual:
        case BinaryOp::Less:
        case BinaryOp::Greater:
        case BinaryOp::LessEqual:
        case BinaryOp::GreaterEqual: {
            auto node = MakeNode<NumericComparison>(op, std::move(left), std::move(right),
                                                    Type::Boolean, at);
            static_cast<NumericComparison&>(*node).whole = whole;
            return node;
        }
        case BinaryOp::And:
        case BinaryOp::Or:
        case BinaryOp::Xor:
            // Logic operators get the Boolean node only when both sides are Boolean; any other
            // pairing breaks out to the general rules below.
            if (a == Type::Boolean && b == Type::Boolean)
                return MakeNode<BooleanLogic>(op, std::move(left), std::move(right), Type::Boolean,
                                              at);
            break;
        case BinaryOp::Concat:
            break;
        }
    }
    // A comparison of two Variants uses the Variants rule, and one of a Variant with a String uses
    // the Texts rule; a Variant against an Integer matches neither and falls through to Binary.
    if (IsComparison(op) && (a == Type::Variant || b == Type::Variant) &&
        (a == b || a == Type::String || b == Type::String)) {
        auto node = MakeNode<MixedComparison>(op, std::move(left), std::move(right), Type::Boolean, at);
        static_cast<MixedComparison&>(*node).rule =
            a == b ? MixedComparison::Rule::Variants : MixedComparison::Rule::Texts;
        return node;
    }
    auto node = MakeNode<Binary>(op, std::move(left), std::move(right), type, at);
    // The grows flag is set whenever either operand is a Variant.
    static_cast<Binary&>(*node).grows = a == Type::Variant || b == Type::Variant;
    return node;
}

ExprPtr JoinOperator(BinaryOp op, ExprPtr left, ExprPtr right, const Token& at, std::size_t position) {
    // Below position 32 the operators nest as ordinary nodes. At exactly 32 the tree built so far
    // becomes the first part of an OperatorChain, and each later operator adds a link to it. The
    // static_cast below therefore needs the caller to pass that chain back as left for every later
    // position.
    constexpr std::size_t NestedOperators = 32;
    if (position < NestedOperators)
        return MakeBinary(op, std::move(left), std::move(right), at);
    if (position == NestedOperators) {
        auto chain = std::make_unique<OperatorChain>();
        chain->type = left->type;
        chain->line = left->line;
        chain->column = left->column;
        chain->first = std::move(left);
        left = std::move(chain);
    }
    auto& chain = static_cast<OperatorChain&>(*left);
    const bool grows = chain.type == Type::Variant || right->type == Type::Variant;
    // The chain's type follows the result type from left to right, one link at a time, and each
    // link keeps its own grows flag.
    chain.type = ResultType(op, chain.type, right->type);
    chain.links.push_back({op, grows, std::move(right)});
    return left;
}

ExprPtr MakeNot(ExprPtr operand, const Token& op) {
    // A Boolean operand is negated through a BooleanLogic node with no right side and negate set;
    // its And operator is only a placeholder for that node.
    if (operand->type == Type::Boolean) {
        auto node =
            MakeNode<BooleanLogic>(BinaryOp::And, std::move(operand), nullptr, Type::Boolean, op);
        static_cast<BooleanLogic&>(*node).negate = true;
        return node;
    }
    auto node = std::make_unique<Unary>();
    node->negate = false;
    // Integer and Long keep their type under Not; every other non-Boolean operand gives a Variant.
    node->type = operand->type == Type::Integer || operand->type == Type::Long ? operand->type
                                                                               : Type::Variant;
    node->line = op.line;
    node->column = op.column;
    node->operand = std::move(operand);
    return node;
}

ExprPtr MakeNegation(ExprPtr operand, const Token& op) {
    auto node = std::make_unique<Unary>();
    node->negate = true;
    node->grows = operand->type == Type::Variant;
    // Negating a String or a Boolean gives a Variant, and every other type is kept.
    node->type = operand->type == Type::String || operand->type == Type::Boolean ? Type::Variant
                                                                                 : operand->type;
    node->line = op.line;
    node->column = op.column;
    node->operand = std::move(operand);
    return node;
}

std::unique_ptr<Action> MakeAssignment(std::unique_ptr<Target> target, ExprPtr value) {
    // s = s & more grows s where it is.
    auto* join = dynamic_cast<Binary*>(value.get());
    const bool textTarget = target->declared == Type::String || target->declared == Type::Variant;
    // Only a general Binary node qualifies: a Concat, or an Add when the target is a String and
    // the right side is a String. Its left side must also be the target's own place. So s = s & t
    // becomes an AppendText of t, while s = t & s, and nodes built by the specialised rules, do
    // not.
    if (join && textTarget &&
        (join->op == BinaryOp::Concat ||
         (join->op == BinaryOp::Add && target->declared == Type::String &&
          join->right->type == Type::String)) &&
        SamePlace(*join->left, *target)) {
        auto append = std::make_unique<AppendText>();
        append->target = std::move(target);
        // Only the right side is kept; the rest of the Binary, with its copy of the target, is
        // dropped with value.
        append->value = std::move(join->right);
        return append;
    }
    const Type declared = target->declared;
    // An Integer or Long target takes a whole value directly, and a Double target takes any
    // number. A Double assigned to an Integer therefore goes through the general Assign.
    if ((declared == Type::Integer || declared == Type::Long) && IsWholeType(value->type))
        return MakeAssign<AssignWhole>(std::move(target), std::move(value));
    if (declared == Type::Double && IsNumberType(value->type))
        return MakeAssign<AssignReal>(std::move(target), std::move(value));
    return MakeAssign<Assign>(std::move(target), std::move(value));
}

ExprPtr MakeBuiltinCall(const Token& name, const BuiltinInfo& builtin, std::vector<ExprPtr> args) {
    const int n = int(args.size());
    // For minArgs 1 and maxArgs 3, four arguments give "takes 1 to 3, not 4"; FailAt throws, so no
    // call is built.
    if (n < builtin.minArgs || n > builtin.maxArgs) {
        std::string wanted =
            builtin.minArgs == builtin.maxArgs
                ? std::to_string(builtin.minArgs)
                : std::to_string(builtin.minArgs) + " to " + std::to_string(builtin.maxArgs);
        FailAt(name,
               "Wrong number of arguments: " + name.text + " takes " + wanted + ", not " +
                   std::to_string(n),
               ProblemKind::ArgumentCount, name.text);
    }
    for (const ExprPtr& arg : args)
        if (dynamic_cast<const WholeArray*>(arg.get()))
            FailAt(name, "Type mismatch: " + name.text + " cannot take a whole array");
    auto call = std::make_unique<BuiltinCall>();
    call->function = builtin.function;
    call->args = std::move(args);
    call->type = builtin.result;
    call->line = name.line;
    call->column = name.column;
    return call;
}

void ResolveCalls(const std::vector<CallFixup>& calls, Diagnostics& diagnostics) {
    for (const CallFixup& fix : calls) {
        CallFunction& call = *fix.call;
        const Procedure& p = *call.procedure;
        // A wrong count skips every other check for this call and leaves its type and refs unset.
        if (call.args.size() != p.parameters.size()) {
            diagnostics.Add(fix.line, fix.column,
                            "Wrong number of arguments: " + p.name + " takes " +
                                std::to_string(p.parameters.size()) + ", not " +
                                std::to_string(call.args.size()),
                            ProblemKind::ArgumentCount, p.name);
            continue;
        }
        if (p.isFunction)
            call.type = p.returnType;
        // Each argument starts with a null ref, meaning it is passed as a copy; only the checks
        // that pass below replace it with its place.
        call.refs.assign(call.args.size(), nullptr);
        for (std::size_t i = 0; i < call.args.size(); ++i) {
            const Parameter& param = p.parameters[i];
            const Expr* arg = call.args[i].get();
            const auto* place = dynamic_cast<const Target*>(arg);
            const bool wholeArray = dynamic_cast<const WholeArray*>(arg) != nullptr;
            // Array-ness must match both ways: an array parameter needs a whole array, and a plain
            // parameter refuses one.
            if (param.isArray != wholeArray) {
                diagnostics.Add(
                    arg->line, arg->column,
                    param.isArray
                        ? "Type mismatch: " + p.name + " expects an array for " + param.name
                        : "Type mismatch: a whole array cannot be passed as " + param.name);
                continue;
            }
            // An argument that is no assignable place, a ByVal parameter, or a constant place
            // keeps its null ref and raises no type problem.
            if (!place || !param.byRef || place->constant)
                continue;
            // An array passed by reference needs exactly the declared element type; a Variant
            // array parameter still refuses any other element type.
            if (param.isArray && param.type != place->declared) {
                diagnostics.Add(arg->line, arg->column,
                                "ByRef argument type mismatch: " + p.name +
                                    " expects an array of " + std::string(TypeName(param.type)),
                                ProblemKind::ByRefMismatch, p.name);
                continue;
            }
            // A plain Variant parameter accepts a variable of any declared type by reference;
            // every other parameter needs the exact type.
            if (param.type != Type::Variant && param.type != place->declared) {
                diagnostics.Add(arg->line, arg->column,
                                "ByRef argument type mismatch: " + p.name + " expects " +
                                    WithArticle(TypeName(param.type)) + " variable for " +
                                    param.name +
                                    "; declare it so, or put it in brackets to pass a copy",
                                ProblemKind::ByRefMismatch, p.name);
                continue;
            }
            call.refs[i] = place;
        }
    }
}

} // namespace basic
