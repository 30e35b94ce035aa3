/*
 * Keeps the language's words in one list spelt with capitals, and answers whether a lower-case
 * word is one of them from a set built out of that list.
 */
#include "basic/ReservedWords.h"

#include "basic/Value.h"

#include <set>

namespace basic {

const std::vector<std::string>& LanguageWords() {
    static const std::vector<std::string> words = {
        "And",      "As",      "Boolean", "ByRef",   "ByVal",    "Call",  "Case",   "Const",
        "Date",     "Dim",     "Do",      "Double",  "Each",     "Else",  "ElseIf", "Empty",
        "End",      "Erase",   "Error",   "Exit",    "Explicit", "False", "For",    "Function",
        "GoTo",     "If",      "In",      "Integer", "Is",       "Let",   "Long",   "Loop",
        "Me",       "Mod",     "New",     "Next",    "Not",      "On",    "Option", "Or",
        "Preserve", "Print",   "Private", "Public",  "ReDim",    "Rem",   "Resume", "Select",
        "Set",      "Static",  "Step",    "String",  "Sub",      "Then",  "To",     "True",
        "Until",    "Variant", "Wend",    "While",   "With",     "Xor"};
    return words;
}

bool IsReservedWord(std::string_view word) {
    // Built once, on the first call, by lower-casing each word of the list; std::less<> lets count
    // look up a string_view without making a std::string, so a word spelt "Dim" finds nothing
    // here.
    static const std::set<std::string, std::less<>> lower = [] {
        std::set<std::string, std::less<>> set;
        for (const std::string& w : LanguageWords())
            set.insert(LowerCase(w));
        return set;
    }();
    return lower.count(word) > 0;
}

} // namespace basic
