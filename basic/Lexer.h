#pragma once
// Cuts a program's text into tokens, joining lines continued with " _" and
// dropping comments.

#include "basic/Diagnostics.h"

#include <string>
#include <string_view>
#include <vector>

namespace basic {

enum class Tok : unsigned char {
    End,
    Newline,
    Colon,
    Comma,
    Semicolon,
    LParen,
    RParen,
    Dot,
    Ident,
    Whole,  // a literal without a decimal point that fits a Long
    Real,   // any other number literal
    String,
    Operator,
};

struct Token {
    Tok kind = Tok::End;
    int line = 0;
    int column = 0;
    std::string text;   // as written; identifiers also in lower case in word
    std::string word;
    double number = 0;
};

// Every token of the program, ending in Newline then End. Problems (a text
// without its closing quote, a character the language has no use for) are
// added to diagnostics and skipped.
std::vector<Token> Tokenize(std::string_view source, Diagnostics& diagnostics);

} // namespace basic
