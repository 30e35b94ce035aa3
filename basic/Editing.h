#pragma once
// What an editor needs to know of the language: the words it colours (the
// reserved words), and which lines open a block, after which a new line is
// indented.

#include "basic/ReservedWords.h"

#include <string>
#include <string_view>
#include <vector>

namespace basic {


// If ... Then (with nothing after Then), ElseIf, Else, For, Do, While,
// Select Case, Case, Sub and Function open a block.
bool OpensBlock(std::string_view line);

} // namespace basic
