#pragma once
// The parser's view of the tokens: what comes next, taking it, and failing
// at it. A failure gives up the line being read (see SyntaxError).

#include "basic/Diagnostics.h"
#include "basic/Lexer.h"

#include <string>
#include <string_view>
#include <vector>

namespace basic {

// A problem in the line being read; the rest of the line is skipped.
struct SyntaxError {
    Diagnostic problem;
};

// Gives up the line being read with a problem at the token.
[[noreturn]] void FailAt(const Token& at, std::string message,
                         ProblemKind kind = ProblemKind::General, std::string subject = {},
                         std::string suggestion = {});

// "sub" as "Sub": a word of the language as messages write it.
std::string Capitalised(std::string_view word);

class TokenCursor {
  public:
    explicit TokenCursor(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    // The token ahead places from here; the last (End) past the end.
    const Token& Peek(std::size_t ahead = 0) const;
    bool At(Tok kind) const { return Peek().kind == kind; }
    bool AtWord(std::string_view word, std::size_t ahead = 0) const;
    bool AtOperator(std::string_view op) const { return At(Tok::Operator) && Peek().text == op; }
    bool AtStatementEnd() const { return At(Tok::Newline) || At(Tok::Colon) || At(Tok::End); }
    // The header of a procedure: Sub or Function and its name, perhaps after
    // Public or Private.
    bool AtProcedureHeader() const;

    const Token& Take();
    bool Accept(Tok kind);
    bool AcceptWord(std::string_view word);
    // Each fails unless the next token is the one wanted (what: how the
    // message names it).
    void ExpectWord(std::string_view word, std::string_view what);
    void Expect(Tok kind, std::string_view what);
    void ExpectOperator(std::string_view op, std::string_view what);
    // A name that is not a word of the language.
    const Token& ExpectName(std::string_view what);
    // Takes the rest of the line, up to its end.
    void SkipLine();

    // Gives up the line with a problem at the next token.
    [[noreturn]] void Fail(std::string message, ProblemKind kind = ProblemKind::General) const;
    // Something is left over after a complete statement.
    [[noreturn]] void FailLeftOver() const;
    // A token as a message names it: "the end of the line", "Then".
    std::string Describe(const Token& t) const;

    // Where the bracket opened at open closes, within its line.
    std::size_t MatchingParen(std::size_t open) const;
    bool HasTopLevelComma(std::size_t open, std::size_t close) const;

  protected:
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
};

} // namespace basic
