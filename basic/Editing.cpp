#include "basic/Editing.h"

#include "basic/Value.h"

#include <cctype>

namespace basic {

namespace {

std::string LowerWords(std::string_view line) {
    std::string out = LowerCase(line);
    // A comment is no part of the statement.
    bool inText = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '"')
            inText = !inText;
        else if (out[i] == '\'' && !inText) {
            out.resize(i);
            break;
        }
    }
    const auto first = out.find_first_not_of(" \t");
    const auto last = out.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

bool StartsWithWord(const std::string& line, std::string_view word) {
    return line.compare(0, word.size(), word) == 0 &&
           (line.size() == word.size() || !std::isalnum(static_cast<unsigned char>(line[word.size()])));
}

bool EndsWithWord(const std::string& line, std::string_view word) {
    return line.size() >= word.size() && line.compare(line.size() - word.size(), word.size(), word) == 0 &&
           (line.size() == word.size() ||
            !std::isalnum(static_cast<unsigned char>(line[line.size() - word.size() - 1])));
}

} // namespace

bool OpensBlock(std::string_view text) {
    std::string line = LowerWords(text);
    for (std::string_view scope : {"public ", "private "})
        if (line.rfind(scope, 0) == 0)
            line = line.substr(scope.size());
    if (StartsWithWord(line, "if") || StartsWithWord(line, "elseif"))
        return EndsWithWord(line, "then");
    if (StartsWithWord(line, "end") || StartsWithWord(line, "exit"))
        return false;
    for (std::string_view word : {"else", "for", "do", "while", "select", "case", "sub", "function"})
        if (StartsWithWord(line, word))
            return true;
    return false;
}

} // namespace basic
