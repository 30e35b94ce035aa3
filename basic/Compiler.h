#pragma once
// Reads a whole program and turns it into instructions, or reports every
// problem it finds (up to a limit) with its line and column. Nothing runs
// before the whole program has been read.

#include "basic/Diagnostics.h"
#include "basic/Program.h"

#include <memory>
#include <string_view>
#include <vector>

namespace basic {

struct CompileResult {
    std::shared_ptr<const Program> program;  // null when there are problems
    std::vector<Diagnostic> problems;
    // Found in a program that runs all the same: a variable read but never
    // given a value (without Option Explicit), in the order of the text.
    std::vector<Diagnostic> warnings;
};

CompileResult Compile(std::string_view source);

} // namespace basic
