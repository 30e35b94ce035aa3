#pragma once
// The language's built-in functions and constants, found by name.

#include "basic/Nodes.h"

#include <optional>
#include <string_view>
#include <vector>

namespace basic {

struct BuiltinInfo {
    BuiltinFunction function;
    int minArgs;
    int maxArgs;
    Type result;
};

// name in any case, without a trailing $.
const BuiltinInfo* FindBuiltin(std::string_view name);
// Every built-in function's name, as the language writes it.
std::vector<std::string> BuiltinNames();
std::optional<Value> FindConstant(std::string_view name);

// Rnd's next number from the machine's generator.
double NextRnd(Machine& m);

// Format(value, pattern) as the language writes it.
std::string FormatValue(Machine& m, const Value& v, std::string_view pattern);

} // namespace basic
