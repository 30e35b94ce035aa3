#pragma once
// Compiles a BASIC program and holds the result to what any text must give:
// a program and no problems, or problems and no program; each problem on a
// line of the text, at a column from 1, saying something; and no more problems
// than the limit and the line that says there are more.

#include "basic/Compiler.h"
#include "tests/fuzz/FuzzFailure.h"

#include <string>
#include <string_view>

// Lines as the language counts them: CR LF, CR and LF each end one.
inline int LineCount(std::string_view text) {
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (text[i] == '\r' || text[i] == '\n')
            ++lines;
    }
    return lines;
}

inline basic::CompileResult CheckedCompile(std::string_view source) {
    basic::CompileResult result = basic::Compile(source);
    if (result.program && !result.problems.empty())
        FuzzFailure("a program comes with " + std::to_string(result.problems.size()) + " problems");
    if (!result.program && result.problems.empty())
        FuzzFailure("neither a program nor a problem");
    if (result.problems.size() > basic::Diagnostics::Limit + 1)
        FuzzFailure(std::to_string(result.problems.size()) + " problems");
    const int lines = LineCount(source);
    for (const basic::Diagnostic& problem : result.problems)
        if (problem.line < 1 || problem.line > lines || problem.column < 1 ||
            problem.message.empty())
            FuzzFailure("a problem at line " + std::to_string(problem.line) + ", column " +
                        std::to_string(problem.column) + " of " + std::to_string(lines) +
                        " lines: \"" + problem.message + "\"");
    return result;
}
