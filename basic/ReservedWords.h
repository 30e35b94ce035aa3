#pragma once
// The words of the language, which no variable, constant or procedure may
// take as its name; the editor colours the same words.

#include <string>
#include <string_view>
#include <vector>

namespace basic {

// Each spelt as the course spells it.
const std::vector<std::string>& LanguageWords();

// word: in lower case.
bool IsReservedWord(std::string_view word);

} // namespace basic
