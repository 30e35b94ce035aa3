#pragma once
// What a paused program shows of itself: its variables in scope, written the
// language's way, and its call stack.

#include "basic/Machine.h"

#include <string>
#include <vector>

namespace basic {

struct VariableView {
    std::string scope;  // "Form" for the module's, else the procedure's name
    std::string name;
    std::string type;   // the declared type; a Variant adds what it holds now
    std::string value;  // texts in quotes, Empty, True and False
};

// The module's variables, then those of the innermost procedure (its
// arguments, its Dims and Statics, a Function's result).
std::vector<VariableView> VisibleVariables(const Machine& machine);

// The procedures running, innermost first, each with the line it is on.
std::vector<std::string> CallStackLines(const Machine& machine);

} // namespace basic
