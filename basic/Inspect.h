#pragma once
// A look into a program held between two lines, for the variables pane: the
// variables it can reach, each with its type and its value in the form
// Debug.Print would use for a literal, and the procedures it is inside.

#include "basic/Machine.h"

#include <string>
#include <vector>

namespace basic {

struct VariableView {
    std::string scope;  // "Form" for the module's, else the procedure's name
    std::string name;
    std::string type;   // as declared; a Variant also names the type it holds now
    std::string value;  // "hi" with its quotes, Empty, True, False, 3.5
};

// The form-level variables first, then the innermost procedure's own:
// arguments, Dims, Statics and, in a Function, its result.
std::vector<VariableView> VisibleVariables(const Machine& machine);

// "Name, line N" for each procedure being run, the innermost first.
std::vector<std::string> CallStackLines(const Machine& machine);

} // namespace basic
