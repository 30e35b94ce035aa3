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

// On the caller's stack, of which reading takes at most CompileStackBudget
// (StackMark.h): any stack of 1 MB or more holds it.
CompileResult Compile(std::string_view source);
// On a thread of its own with a stack of CompileStackSize, for a caller whose
// own stack is unknown or small; waits for the result.
inline constexpr std::size_t CompileStackSize = 8 * 1024 * 1024;
CompileResult CompileOnOwnStack(std::string_view source);

} // namespace basic
