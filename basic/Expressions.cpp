// Expressions, from the loosest operator to the tightest: the binary
// operators level by level, then Not, the signs, ^ and the operands.

#include "basic/Parser.h"

#include "basic/Builtins.h"
#include "basic/Drawing.h"
#include "basic/ReservedWords.h"
#include "basic/Suggestions.h"

namespace basic {

namespace {

// The binary operators from the loosest to the tightest; the operators of
// one level work from left to right. Not sits between And and the
// comparisons, unary minus and ^ below the last level.
struct OperatorLevel {
    // Each operator's text with its operation. Word operators are written in lower case because
    // they are compared with the token's word.
    std::vector<OperatorSign> operators;
};

const std::vector<OperatorLevel>& OperatorLevels() {
    static const std::vector<OperatorLevel> levels = {
        {{{"or", BinaryOp::Or}, {"xor", BinaryOp::Xor}}},
        {{{"and", BinaryOp::And}}},
        {{std::begin(ComparisonSigns), std::end(ComparisonSigns)}},
        {{{"&", BinaryOp::Concat}}},
        {{{"+", BinaryOp::Add}, {"-", BinaryOp::Subtract}}},
        {{{"mod", BinaryOp::Modulo}}},
        {{{"\\", BinaryOp::IntDivide}}},
        {{{"*", BinaryOp::Multiply}, {"/", BinaryOp::Divide}}},
    };
    return levels;
}

// Indices into OperatorLevels; they must move with any reordering of the levels.
constexpr std::size_t AndLevel = 1;
constexpr std::size_t ComparisonLevel = 2;

// LBound(a) and UBound(a, 2): the bounds of an array's dimension.
struct ArrayBound : Expr {
    ArrayPlace place;
    bool upper = true;
    ExprPtr dimension;
    // Dimensions count from 1, and a missing dimension means 1. For an array with bounds {(1,3),
    // (0,5)}, UBound(a, 2) gives 5. A dimension of 0, one past the count, or a variable with no
    // array raises ErrSubscript.
    Value Eval(Machine& m) const override {
        Variable& v = place.Get(m);
        const std::int32_t d = dimension ? ToLong(dimension->Eval(m)) : 1;
        if (!v.array || d < 1 || std::size_t(d) > v.array->bounds.size())
            throw RuntimeError(ErrSubscript);
        const auto [lo, hi] = v.array->bounds[std::size_t(d - 1)];
        return Value::Long(upper ? hi : lo);
    }
};

} // namespace

// Called where the parser recurses (a new expression, Not, a sign, a bracket), so deep nesting
// becomes a reported problem once stackMark_ reports its limit exceeded.
void Parser::CheckNesting() const {
    if (stackMark_.Exceeded())
        Fail("This expression is nested too deeply", ProblemKind::NestedTooDeeply);
}

ExprPtr Parser::ParseExpression() {
    CheckNesting();
    return ParseOr();
}

ExprPtr Parser::ParseOr() {
    return ParseLevel(0);
}

// The operator at the current token if it belongs to the level.
std::optional<BinaryOp> Parser::OperatorAt(std::size_t level) const {
    const Token& t = Peek();
    const std::string_view key = t.kind == Tok::Ident      ? std::string_view(t.word)
                                 : t.kind == Tok::Operator ? std::string_view(t.text)
                                                           : std::string_view();
    for (const auto& [text, op] : OperatorLevels()[level].operators)
        if (key == text)
            return op;
    return std::nullopt;
}

// The operands of And go through ParseNot, which puts Not between And and the comparisons.
// Operands of the tightest level, * and /, go to the signs and ^.
ExprPtr Parser::ParseOperand(std::size_t level) {
    if (level == AndLevel)
        return ParseNot();
    return level + 1 < OperatorLevels().size() ? ParseLevel(level + 1) : ParseNegation();
}

// Joins left to right: a - b - c becomes (a - b) - c. position counts the operators already joined
// at this level and is passed on to JoinOperator.
ExprPtr Parser::ParseLevel(std::size_t level) {
    ExprPtr left = ParseOperand(level);
    for (std::size_t position = 0; const std::optional<BinaryOp> op = OperatorAt(level); ++position) {
        const Token& at = Take();
        left = JoinOperator(*op, std::move(left), ParseOperand(level), at, position);
    }
    return left;
}

// Not may repeat, as in Not Not x. Its operand is a comparison, so "Not a = b" is Not (a = b), and
// "Not a And b" is (Not a) And b.
ExprPtr Parser::ParseNot() {
    if (AtWord("not")) {
        CheckNesting();
        const Token& op = Take();
        return MakeNot(ParseNot(), op);
    }
    return ParseLevel(ComparisonLevel);
}

// Signs in front of an operand: unary minus binds looser than ^, so
// -2 ^ 2 is -4, and the right side of ^ may carry its own: 2 ^ -1 is 0.5.
ExprPtr Parser::ParseSigned(ExprPtr (Parser::*parseUnsigned)()) {
    if (AtOperator("-") || AtOperator("+")) {
        CheckNesting();
        const Token& op = Take();
        ExprPtr operand = ParseSigned(parseUnsigned);
        // Signs may repeat, as in --x, and a plus sign adds no node.
        return op.text == "-" ? MakeNegation(std::move(operand), op) : std::move(operand);
    }
    return (this->*parseUnsigned)();
}

ExprPtr Parser::ParseNegation() {
    return ParseSigned(&Parser::ParsePower);
}

// ^ joins left to right: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64. A sign on the right applies only to the
// next primary, so 2 ^ -3 ^ 2 is (2 ^ -3) ^ 2.
ExprPtr Parser::ParsePower() {
    ExprPtr left = ParsePrimary();
    for (std::size_t position = 0; AtOperator("^"); ++position) {
        const Token& op = Take();
        left = JoinOperator(BinaryOp::Power, std::move(left), ParseSigned(&Parser::ParsePrimary), op, position);
    }
    return left;
}

// Stamps the token's place on the node for later error reports.
ExprPtr Parser::Positioned(ExprPtr e, const Token& at) {
    e->line = at.line;
    e->column = at.column;
    return e;
}

ExprPtr Parser::ParsePrimary() {
    const Token& t = Peek();
    switch (t.kind) {
    case Tok::Whole: {
        Take();
        // A whole number that FitsIn accepts as an Integer becomes an Integer literal; any other
        // becomes a Long.
        const bool integer = FitsIn(Type::Integer, t.number);
        return Positioned(std::make_unique<Literal>(integer ? Value::Integer(std::int32_t(t.number))
                                                            : Value::Long(std::int32_t(t.number))),
                          t);
    }
    case Tok::Real:
        Take();
        return Positioned(std::make_unique<Literal>(Value::Double(t.number)), t);
    case Tok::String:
        Take();
        return Positioned(std::make_unique<Literal>(Value::String(t.text)), t);
    case Tok::LParen: {
        CheckNesting();
        Take();
        ExprPtr inner = ParseExpression();
        Expect(Tok::RParen, ") to close the bracket");
        // A bracketed variable or element is wrapped so that code testing for a Target no longer
        // finds one in (x). Any other bracketed expression is returned without a node of its own.
        if (dynamic_cast<Target*>(inner.get()))
            return Positioned(std::make_unique<Bracketed>(std::move(inner)), t);
        return inner;
    }
    case Tok::Ident:
        return ParseNamed();
    default:
        break;
    }
    Fail("Expected: a value, a name or a bracket, but found " + Describe(t),
         ProblemKind::ValueExpected);
}

// The order of the checks below decides what a name means. A declared symbol shadows a procedure,
// a builtin, a constant or a drawing property of the same name, and only a name that none of these
// claims becomes a variable.
ExprPtr Parser::ParseNamed() {
    const Token& name = Peek();
    if (Peek(1).kind == Tok::Dot && ObjectNamed(name) != ObjectKind::None)
        return ParseMemberRead();
    if (ObjectNamed(name) == ObjectKind::Err) {
        Take();
        auto read = std::make_unique<ErrRead>();
        read->type = Type::Long;
        return Positioned(std::move(read), name);
    }
    if (name.word == "lbound" || name.word == "ubound")
        return ParseBound();
    if (IsReservedWord(name.word) && name.word != "true" && name.word != "false" &&
        name.word != "empty" && name.word != "date" && name.word != "string")
        Fail("Expected: a value, but " + name.text +
                 " is a word of the language that cannot stand here",
             ProblemKind::ValueExpected);
    Take();
    const Symbol* symbol = scopes_.Lookup(name.word);
    // Inside a Function, the Function's own name followed by a bracket is a call, not a read of
    // its result variable.
    if (symbol && !(symbol->functionResult && At(Tok::LParen))) {
        if (symbol->kind == SymbolKind::Array) {
            if (At(Tok::LParen))
                return ElementOf(*symbol, name);
            auto whole = std::make_unique<WholeArray>();
            whole->place = {symbol->module, symbol->slot};
            whole->declared = symbol->type;
            whole->line = name.line;
            whole->column = name.column;
            return Positioned(std::move(whole), name);
        }
        if (At(Tok::LParen))
            FailAt(name, name.text + " is not an array or a Function, so it takes no brackets");
        scopes_.NoteUse(*symbol, name, false);
        return PlaceOf(*symbol, name);
    }
    // A procedure or builtin is called with or without brackets, so a bare name is a call with no
    // arguments. Empty brackets also give no arguments.
    if (scopes_.FindProcedure(name.word) || FindBuiltin(name.word)) {
        std::vector<ExprPtr> args;
        if (Accept(Tok::LParen)) {
            if (!At(Tok::RParen))
                args = ParseArguments();
            Expect(Tok::RParen, ") to close the arguments");
        }
        return CallNamed(name, std::move(args), false);
    }
    if (auto constant = FindConstant(name.word))
        return Positioned(std::make_unique<Literal>(*constant), name);
    if (FindDrawProperty(name.word))
        return DrawPropertyReadOf(name);
    if (At(Tok::LParen))
        FailUnknownProcedure(name, false);
    if (name.word == "date" || name.word == "string")
        FailAt(name, "Expected: a value, but " + name.text + " is a type here",
               ProblemKind::ValueExpected);
    auto place = VariableTarget(name, false);
    if (!place)
        FailAt(name, "Expected: a value, but found " + name.text, ProblemKind::ValueExpected);
    return place;
}

// The name must already be declared as an array. A dimension after a comma is optional, and the
// result is typed Long.
ExprPtr Parser::ParseBound() {
    const Token& name = Take();
    Expect(Tok::LParen, "( and an array after " + name.text);
    const Token& arrayName = ExpectName("the name of an array");
    const Symbol* symbol = scopes_.Lookup(arrayName.word);
    if (!symbol || symbol->kind != SymbolKind::Array)
        FailAt(arrayName, name.text + " needs an array: " + arrayName.text + " is not one");
    auto bound = std::make_unique<ArrayBound>();
    bound->place = {symbol->module, symbol->slot};
    bound->upper = name.word == "ubound";
    if (Accept(Tok::Comma))
        bound->dimension = ParseExpression();
    Expect(Tok::RParen, ") to close " + name.text);
    bound->type = Type::Long;
    return Positioned(std::move(bound), name);
}

// Every argument must be written out: an empty place before a comma or before ")" fails. Callers
// check for empty brackets before calling.
std::vector<ExprPtr> Parser::ParseArguments() {
    std::vector<ExprPtr> args;
    do {
        if (At(Tok::Comma) || At(Tok::RParen))
            Fail("Expected: an argument; Ostrel's BASIC has no optional arguments to leave out",
                 ProblemKind::ValueExpected);
        args.push_back(ParseExpression());
    } while (Accept(Tok::Comma));
    return args;
}

// At the top of the form, where procedure_ is null, an unknown name always fails. Inside a
// procedure it fails under Option Explicit, and otherwise it is declared as a local Variant. A
// name that is a procedure, builtin or constant, or a symbol that is not a plain variable, gives
// null for the caller to report.
std::unique_ptr<Target> Parser::VariableTarget(const Token& name, bool given) {
    const Symbol* symbol = scopes_.Lookup(name.word);
    if (!symbol && !procedure_)
        FailAt(name,
               "Variable not defined: at the top of the form, " + name.text +
                   " must be a Const declared above this line",
               ProblemKind::UndefinedVariable, name.text,
               ClosestName(name.text, scopes_.NamesInScope()));
    if (!symbol) {
        if (optionExplicit_)
            FailAt(name, "Variable not defined: " + name.text + " has no Dim",
                   ProblemKind::UndefinedVariable, name.text,
                   ClosestName(name.text, scopes_.NamesInScope()));
        if (scopes_.FindProcedure(name.word) || FindBuiltin(name.word) || FindConstant(name.word))
            return nullptr;
        symbol = &scopes_.DeclareSymbol(name, SymbolKind::Variable, Type::Variant, Storage::Local);
    }
    if (symbol->kind != SymbolKind::Variable)
        return nullptr;
    scopes_.NoteUse(*symbol, name, given);
    return PlaceOf(*symbol, name);
}

// The indices go through ParseArguments, so there is at least one. The element takes the array's
// declared type.
std::unique_ptr<Target> Parser::ElementOf(const Symbol& s, const Token& name) {
    Expect(Tok::LParen, "( and an index");
    auto element = std::make_unique<ArrayElement>();
    element->place = {s.module, s.slot};
    element->declared = element->type = s.type;
    element->line = name.line;
    element->column = name.column;
    element->indices = ParseArguments();
    Expect(Tok::RParen, ") to close the index");
    return element;
}

} // namespace basic
