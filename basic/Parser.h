#pragma once
// Reads a program's tokens statement by statement and expression by
// expression, and has the code builder write each procedure's instructions.
// The parser's parts live in units of their own:
//   Compiler.cpp     the module: Option Explicit, declarations, procedures
//   Statements.cpp   the statements: If, loops, Select Case, GoTo, calls, ...
//   Expressions.cpp  expressions, from the loosest operator to the tightest
//   FormObjects.cpp  Command1, Timer1, the form and its drawing, Err and Debug
// and it leans on the token cursor (TokenCursor), the scopes (Scopes), the
// typing (Typing) and the code builder (CodeBuilder).

#include "basic/CodeBuilder.h"
#include "basic/Compiler.h"
#include "basic/Operators.h"
#include "basic/Scopes.h"
#include "basic/StackMark.h"
#include "basic/TokenCursor.h"
#include "basic/Typing.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace basic {

class Parser : TokenCursor {
  public:
    explicit Parser(std::string_view source);
    CompileResult Run();

  private:
    enum class ObjectKind { None, Command1, Form, Timer1, Err, Debug };

    // The module.
    void FindProcedures();
    const Procedure* Event(const std::string& name) const;
    void ModuleLine();
    void ModuleStatement();
    void ParseProcedure();
    void ParseParameters();
    void ParseBody(int headerLine, bool isFunction);
    Type ParseTypeName();
    // Dim (isStatic: Static) and Const, at the top of the form (module) or in a procedure.
    void ParseDeclarations(bool module, bool isStatic);
    void ParseConstants(bool module);
    std::vector<std::pair<ExprPtr, ExprPtr>> ParseBounds();
    std::vector<LocalInit>& Inits(bool module);
    void Report(const SyntaxError& e);
    // The calls of a line given up on went with its expressions.
    void ForgetCallsSince(std::size_t count);

    // Statements.
    void StatementLine();
    void Statement();
    // insideOneLineIf: this If stands in another one's Then or Else, so it
    // must be a one-line If too.
    void ParseIf(bool insideOneLineIf);
    void SingleLineIf(int test);
    void SimpleStatements();
    static std::string BlockInsideOneLineIf(const Token& word);
    void ParseElseIf();
    void ParseElse();
    void ParseEnd();
    void ParseFor();
    void ParseNext();
    void ParseDo();
    void ParseLoop();
    void ParseWhile();
    void ParseWend();
    void ParseSelect();
    void ParseCase();
    void ParseExit();
    void ParseOnError();
    void ParseResume();
    void ParseReDim();
    void ParseErase();
    void ParsePrint(bool debug, int line);
    void ParseNameStatement();
    void ParseAssignment();
    void ParseCallStatement(bool withCall);
    // The label after GoTo, On Error GoTo or Resume, for the jump at instr.
    void UseLabel(int instr);
    ExprPtr CallNamed(const Token& name, std::vector<ExprPtr> args, bool asStatement);
    [[noreturn]] void FailUnknownProcedure(const Token& name, bool asStatement) const;

    // Expressions.
    // Fails when reading has taken the stack that nesting may take.
    void CheckNesting() const;
    ExprPtr ParseExpression();
    ExprPtr ParseOr();
    std::optional<BinaryOp> OperatorAt(std::size_t level) const;
    ExprPtr ParseOperand(std::size_t level);
    ExprPtr ParseLevel(std::size_t level);
    ExprPtr ParseNot();
    ExprPtr ParseSigned(ExprPtr (Parser::*parseUnsigned)());
    ExprPtr ParseNegation();
    ExprPtr ParsePower();
    ExprPtr ParsePrimary();
    ExprPtr ParseNamed();
    ExprPtr ParseBound();
    std::vector<ExprPtr> ParseArguments();
    // e, placed where at stands.
    static ExprPtr Positioned(ExprPtr e, const Token& at);
    // A plain variable, made on first use unless Option Explicit is on;
    // given: the statement gives it a value, rather than reads it.
    std::unique_ptr<Target> VariableTarget(const Token& name, bool given);
    std::unique_ptr<Target> ElementOf(const Symbol& s, const Token& name);

    // The form's objects.
    ObjectKind ObjectNamed(const Token& t) const;
    static Control ControlOf(ObjectKind kind);
    ControlProperty PropertyNamed(const Token& object, const Token& member);
    static bool IsDrawingMethod(std::string_view word);
    bool AtDrawingMethod() const;
    std::pair<ExprPtr, ExprPtr> ParsePoint(std::string_view method);
    void ParseDrawingMethod(const Token& method);
    void ParseDrawPropertyAssignment(const Token& name);
    ExprPtr DrawPropertyReadOf(const Token& name);
    void ParseMemberStatement();
    ExprPtr ParseMemberRead();
    const Token& ExpectMember(const Token& object);
    [[noreturn]] void FailUnknownObject(const Token& object) const;

    Diagnostics diagnostics_;
    std::shared_ptr<Program> program_ = std::make_shared<Program>();
    Scopes scopes_{*program_};
    CodeBuilder code_{diagnostics_};
    Procedure* procedure_ = nullptr; // the one being read; none at the top of the form
    // A second procedure of a name already taken, read for its problems only.
    std::vector<std::unique_ptr<Procedure>> owned_;
    std::vector<CallFixup> calls_;
    bool optionExplicit_ = false;
    bool seenProcedure_ = false;
    StackMark stackMark_{CompileStackBudget};
};

} // namespace basic
