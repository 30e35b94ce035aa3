/*
 * Wraps the token vector in a cursor that peeks, takes and accepts tokens, and fails by throwing a
 * SyntaxError whose Diagnostic carries the failing token's line and column. Peek and Take never
 * move past the last token, so once the cursor reaches the end it stays on that token. The Expect
 * methods turn a mismatch into a message that names the token found through Describe, and
 * ExpectWord may add a spelling suggestion. MatchingParen and HasTopLevelComma scan tokens_ by
 * index and do not move the cursor.
 */
#include "basic/TokenCursor.h"

#include "basic/ReservedWords.h"
#include "basic/Suggestions.h"

#include <algorithm>
#include <cctype>

namespace basic {

void FailAt(const Token& at, std::string message, ProblemKind kind, std::string subject,
            std::string suggestion) {
    throw SyntaxError{
        {at.line, at.column, std::move(message), kind, std::move(subject), std::move(suggestion)}};
}

// Only the first byte is raised, through unsigned char so that bytes above 127 reach toupper as
// valid values.
std::string Capitalised(std::string_view word) {
    std::string s(word);
    if (!s.empty())
        s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

const Token& TokenCursor::Peek(std::size_t ahead) const {
    // Clamping to the last index makes any look past the end return the last token; tokens_ must
    // hold at least one token, or size() - 1 wraps around.
    const std::size_t i = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[i];
}

bool TokenCursor::AtWord(std::string_view word, std::size_t ahead) const {
    return Peek(ahead).kind == Tok::Ident && Peek(ahead).word == word;
}

bool TokenCursor::AtProcedureHeader() const {
    std::size_t ahead = 0;
    // Any run of Public and Private words is passed over, so "Public Private Sub X" still counts
    // as a header.
    while (AtWord("public", ahead) || AtWord("private", ahead))
        ++ahead;
    return (AtWord("sub", ahead) || AtWord("function", ahead)) &&
           Peek(ahead + 1).kind == Tok::Ident;
}

const Token& TokenCursor::Take() {
    const Token& t = tokens_[pos_];
    // The cursor never leaves the last token, so repeated Takes at the end keep returning it.
    if (pos_ + 1 < tokens_.size())
        ++pos_;
    return t;
}

bool TokenCursor::Accept(Tok kind) {
    if (!At(kind))
        return false;
    Take();
    return true;
}

bool TokenCursor::AcceptWord(std::string_view word) {
    if (!AtWord(word))
        return false;
    Take();
    return true;
}

// A name where a word of the language belongs is most often that word
// misspelt.
void TokenCursor::ExpectWord(std::string_view word, std::string_view what) {
    if (AcceptWord(word))
        return;
    const std::string message =
        "Expected: " + std::string(what) + ", but found " + Describe(Peek());
    // A suggestion is offered only when a name stands where the word belongs and ClosestName finds
    // the capitalised word close to it; the problem is then UnknownKeyword, with the written text
    // as its subject.
    if (At(Tok::Ident)) {
        const std::string written = Capitalised(word);
        const std::string suggestion = ClosestName(Peek().word, {written});
        if (!suggestion.empty())
            FailAt(Peek(), message, ProblemKind::UnknownKeyword, Peek().text, suggestion);
    }
    Fail(message, ProblemKind::Syntax);
}

void TokenCursor::Expect(Tok kind, std::string_view what) {
    if (!Accept(kind))
        Fail("Expected: " + std::string(what) + ", but found " + Describe(Peek()),
             ProblemKind::Syntax);
}

void TokenCursor::ExpectOperator(std::string_view op, std::string_view what) {
    if (!AtOperator(op))
        Fail("Expected: " + std::string(what) + ", but found " + Describe(Peek()),
             ProblemKind::Syntax);
    Take();
}

const Token& TokenCursor::ExpectName(std::string_view what) {
    if (!At(Tok::Ident))
        Fail("Expected: " + std::string(what) + ", but found " + Describe(Peek()),
             ProblemKind::Syntax);
    // The reserved check uses the token's word, while the message quotes its text as written.
    if (IsReservedWord(Peek().word))
        Fail("Expected: " + std::string(what) + ", but " + Peek().text +
                 " is a word of the language and cannot be used as a name",
             ProblemKind::Syntax);
    return Take();
}

void TokenCursor::SkipLine() {
    // Stops before the Newline without taking it, so the caller decides what to do with the line's
    // end.
    while (!At(Tok::Newline) && !At(Tok::End))
        Take();
}

void TokenCursor::Fail(std::string message, ProblemKind kind) const {
    FailAt(Peek(), std::move(message), kind);
}

void TokenCursor::FailLeftOver() const {
    Fail("Expected: the end of the statement, but found " + Describe(Peek()),
         ProblemKind::ExtraAfterStatement);
}

std::string TokenCursor::Describe(const Token& t) const {
    switch (t.kind) {
    case Tok::Newline:
    case Tok::End:
        return "the end of the line";
    case Tok::String:
        return "the text \"" + t.text + "\"";
    default:
        return "\"" + t.text + "\"";
    }
}

// Counts depth from the bracket at open. If the line ends first, the result is the last token
// before the Newline or End. For "( a , b" followed by a newline, with open 0, the result is 3,
// the b.
std::size_t TokenCursor::MatchingParen(std::size_t open) const {
    int depth = 0;
    for (std::size_t i = open; i < tokens_.size(); ++i) {
        if (tokens_[i].kind == Tok::LParen)
            ++depth;
        else if (tokens_[i].kind == Tok::RParen && --depth == 0)
            return i;
        else if (tokens_[i].kind == Tok::Newline || tokens_[i].kind == Tok::End)
            return i - 1;
    }
    return tokens_.size() - 2;
}

// Depth 1 means directly inside the bracket at open, so "(a, b)" has a top-level comma and "(f(a,
// b))" does not; close is included in the scan.
bool TokenCursor::HasTopLevelComma(std::size_t open, std::size_t close) const {
    int depth = 0;
    for (std::size_t i = open; i <= close; ++i) {
        if (tokens_[i].kind == Tok::LParen)
            ++depth;
        else if (tokens_[i].kind == Tok::RParen)
            --depth;
        else if (tokens_[i].kind == Tok::Comma && depth == 1)
            return true;
    }
    return false;
}

} // namespace basic
