/*
 * Splits source text into tokens for the parser, recording problems in Diagnostics instead of
 * stopping. Tokenize makes one Lexer and calls Run. Run loops on Next, which looks at one
 * character and hands off to a scanner for strings, numbers, &H/&O literals, identifiers or
 * punctuation. Each scanner moves pos_ on and appends to tokens_. line_ and lineStart_, kept by
 * BreakLine, give every token its line and column. The token list always ends with a Newline token
 * and then an End token.
 */
#include "basic/Lexer.h"

#include "basic/Value.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace basic {

namespace {

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c));
}

bool IsIdentPart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c));
}

class Lexer {
public:
    Lexer(std::string_view source, Diagnostics& diagnostics) : src_(source), diagnostics_(diagnostics) {
        // A byte-order mark at the start of a file is no part of the program.
        if (src_.substr(0, 3) == "\xEF\xBB\xBF")
            src_.remove_prefix(3);
    }

    std::vector<Token> Run() {
        while (pos_ < src_.size())
            Next();
        // The closing Newline ends the last statement even when the file has no final line break.
        // It can follow an earlier Newline.
        Emit(Tok::Newline, "", line_, Column());
        Emit(Tok::End, "", line_, Column());
        return std::move(tokens_);
    }

private:
    char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0';
    }
    // Columns count from 1: the first character after a break has pos_ equal to lineStart_.
    int Column() const { return int(pos_ - lineStart_) + 1; }

    void Emit(Tok kind, std::string text, int line, int column, double number = 0) {
        Token t;
        t.kind = kind;
        t.line = line;
        t.column = column;
        // An identifier keeps its text as written and also a lowercased word, which all keyword
        // and name comparisons use.
        if (kind == Tok::Ident)
            t.word = LowerCase(text);
        t.text = std::move(text);
        t.number = number;
        tokens_.push_back(std::move(t));
    }

    // A statement starts at the beginning of the file, after a Newline token or after a colon.
    // Only there is Rem a comment.
    bool AtStatementStart() const {
        return tokens_.empty() || tokens_.back().kind == Tok::Newline ||
               tokens_.back().kind == Tok::Colon;
    }

    // Consumes one line break (CR LF, CR or LF) at pos_.
    void BreakLine() {
        // CR LF counts as one break, so Windows line endings do not add a line.
        if (Peek() == '\r' && Peek(1) == '\n')
            ++pos_;
        ++pos_;
        ++line_;
        lineStart_ = pos_;
    }

    void SkipToLineEnd() {
        while (pos_ < src_.size() && Peek() != '\n' && Peek() != '\r')
            ++pos_;
    }

    // " _" at the end of a line (also "(_" and ",_") joins the next line on.
    bool Continuation() const {
        if (pos_ > 0) {
            const char before = src_[pos_ - 1];
            if (before != ' ' && before != '\t' && before != '(' && before != ',')
                return false;
        }
        // After the underscore, only spaces or tabs may come before the line end. The end of the
        // file also counts.
        std::size_t i = pos_ + 1;
        while (i < src_.size() && (src_[i] == ' ' || src_[i] == '\t'))
            ++i;
        return i >= src_.size() || src_[i] == '\n' || src_[i] == '\r';
    }

    void Next() {
        const char c = Peek();
        const int line = line_;
        const int column = Column();
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            ++pos_;
        } else if (c == '\n' || c == '\r') {
            BreakLine();
            // Blank lines add no further Newline tokens, and no Newline is emitted before the
            // first token.
            if (!tokens_.empty() && tokens_.back().kind != Tok::Newline)
                Emit(Tok::Newline, "", line, column);
        } else if (c == '\'') {
            SkipToLineEnd();
        } else if (c == '_' && Continuation()) {
            // Text after the " _" is skipped and the break is consumed without a Newline token, so
            // the next line's tokens join this statement.
            ++pos_;
            SkipToLineEnd();
            if (pos_ < src_.size())
                BreakLine();
        } else if (c == '"') {
            String(line, column);
        } else if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)))) {
            Number(line, column);
        } else if (c == '&' && (Peek(1) == 'h' || Peek(1) == 'H' || Peek(1) == 'o' || Peek(1) == 'O') &&
                   std::isxdigit(static_cast<unsigned char>(Peek(2)))) {
            Radix(line, column);
        } else if (IsIdentStart(c)) {
            Identifier(line, column);
        } else {
            Punctuation(c, line, column);
        }
    }

    void String(int line, int column) {
        ++pos_;
        std::string text;
        for (;;) {
            // An unclosed string is reported but still emitted with the text read so far. The line
            // break is left for Next, so it still gives a Newline.
            if (pos_ >= src_.size() || Peek() == '\n' || Peek() == '\r') {
                diagnostics_.Add(line, column,
                                 "Expected: a closing quote (\") to end the text that starts here",
                                 ProblemKind::UnclosedText);
                break;
            }
            if (Peek() == '"') {
                // A doubled quote inside a string is one quote, so "say ""hi""" holds say "hi".
                if (Peek(1) == '"') {
                    text += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            text += src_[pos_++];
        }
        Emit(Tok::String, std::move(text), line, column);
    }

    void Number(int line, int column) {
        const std::size_t start = pos_;
        bool real = false;
        while (IsDigit(Peek()))
            ++pos_;
        if (Peek() == '.' && IsDigit(Peek(1))) {
            real = true;
            ++pos_;
            while (IsDigit(Peek()))
                ++pos_;
        } else if (Peek() == '.' && !IsIdentStart(Peek(1))) {
            real = true;
            ++pos_;
        }
        // An exponent needs digits, with an optional sign. "1e5" is Real 100000, while in "1e" the
        // number stops at 1 and e becomes an identifier.
        if ((Peek() == 'e' || Peek() == 'E') &&
            (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
            real = true;
            pos_ += 2;
            while (IsDigit(Peek()))
                ++pos_;
        }
        std::string text(src_.substr(start, pos_ - start));
        // The value and text are taken before the type character, so 1# has the text "1".
        const double value = std::strtod(text.c_str(), nullptr);
        // A type character after a literal (1# or 1!) makes it a Double.
        if (Peek() == '#' || Peek() == '!') {
            real = true;
            ++pos_;
        }
        // An overflowing number becomes a Real token with value 0 after its diagnostic, so parsing
        // can continue.
        if (!std::isfinite(value)) {
            diagnostics_.Add(line, column, "This number is too big: the largest is about 1.8E+308");
            Emit(Tok::Real, std::move(text), line, column, 0);
            return;
        }
        // A whole number too large for Long, such as 3000000000, becomes a Real.
        real = real || !FitsIn(Type::Long, value);
        Emit(real ? Tok::Real : Tok::Whole, std::move(text), line, column, value);
    }

    void Radix(int line, int column) {
        const int base = (Peek(1) == 'h' || Peek(1) == 'H') ? 16 : 8;
        const std::size_t start = pos_;
        std::size_t used = 0;
        // used is the count of digits RadixValue consumed after the two-letter prefix. A trailing
        // "&" type character is consumed but has no effect.
        const std::optional<double> value = RadixValue(src_.substr(pos_ + 2), base, used);
        pos_ += 2 + used;
        if (Peek() == '&')
            ++pos_;
        if (!value)
            diagnostics_.Add(line, column, "This number is too big for &H or &O: the largest is &HFFFFFFFF");
        // The token's text includes the prefix and any "&" suffix. A value that is too big becomes
        // 0 after its diagnostic.
        Emit(Tok::Whole, std::string(src_.substr(start, pos_ - start)), line, column, value.value_or(0));
    }

    void Identifier(int line, int column) {
        const std::size_t start = pos_;
        while (IsIdentPart(Peek()))
            ++pos_;
        // A trailing "$" belongs to the name, so "Left$" is one identifier.
        if (Peek() == '$')
            ++pos_;
        std::string text(src_.substr(start, pos_ - start));
        // Rem comments out the rest of the line only as a statement's first word. Elsewhere "rem"
        // is an ordinary identifier.
        if (AtStatementStart() && LowerCase(text) == "rem") {
            SkipToLineEnd();
            return;
        }
        Emit(Tok::Ident, std::move(text), line, column);
    }

    void Punctuation(char c, int line, int column) {
        ++pos_;
        switch (c) {
        case ':': Emit(Tok::Colon, ":", line, column); return;
        case ',': Emit(Tok::Comma, ",", line, column); return;
        case ';': Emit(Tok::Semicolon, ";", line, column); return;
        case '(': Emit(Tok::LParen, "(", line, column); return;
        case ')': Emit(Tok::RParen, ")", line, column); return;
        case '.': Emit(Tok::Dot, ".", line, column); return;
        case '<':
            if (Peek() == '=' || Peek() == '>') {
                // "<=" and "<>" are single operators, as is ">=" below. "=<" stays two tokens.
                Emit(Tok::Operator, std::string{'<', src_[pos_++]}, line, column);
                return;
            }
            Emit(Tok::Operator, "<", line, column);
            return;
        case '>':
            if (Peek() == '=') {
                ++pos_;
                Emit(Tok::Operator, ">=", line, column);
                return;
            }
            Emit(Tok::Operator, ">", line, column);
            return;
        case '+': case '-': case '*': case '/': case '\\': case '^': case '&': case '=':
            Emit(Tok::Operator, std::string(1, c), line, column);
            return;
        default: break;
        }
        const unsigned char u = static_cast<unsigned char>(c);
        // Printable ASCII is quoted in the message, and any other byte is called "this character".
        // The character is skipped and no token is emitted.
        std::string shown = u >= 0x20 && u < 0x7F ? std::string("\"") + c + "\"" : "this character";
        diagnostics_.Add(line, column, "The language has no use for " + shown + " here", ProblemKind::Syntax);
    }

    std::string_view src_;
    Diagnostics& diagnostics_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
};

} // namespace

std::vector<Token> Tokenize(std::string_view source, Diagnostics& diagnostics) {
    return Lexer(source, diagnostics).Run();
}

} // namespace basic
