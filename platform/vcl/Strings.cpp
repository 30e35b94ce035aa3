/*
 * TStrings builds Add, Put, IndexOf and the conversions to and from text out of the Count,
 * Strings, Insert, Delete and Clear that each subclass supplies.
 */
#include "platform/vcl/Strings.h"

int TStrings::Add(const std::string& line) {
    const int index = Count();
    Insert(index, line);
    return index;
}

void TStrings::Put(int index, const std::string& line) {
    // Put is a delete followed by an insert, so for a notebook it makes a fresh page.
    Delete(index);
    Insert(index, line);
}

int TStrings::IndexOf(const std::string& line) const {
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) == line)
            return i;
    // Gives the first match when a line occurs more than once, and -1 when it is absent.
    return -1;
}

std::vector<std::string> TStrings::ToVector() const {
    std::vector<std::string> lines;
    for (int i = 0; i < Count(); ++i)
        lines.push_back(Strings(i));
    return lines;
}

std::string TStrings::Text() const {
    std::string text;
    for (int i = 0; i < Count(); ++i)
        text += Strings(i) + "\r\n";
    return text;
}

void TStrings::SetText(const std::string& text) {
    SetLines(SplitLines(text));
}

void TStrings::SetLines(const std::vector<std::string>& lines) {
    Clear();
    for (const std::string& line : lines)
        Add(line);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        // A CRLF pair ends one line; a lone CR or LF ends one too, so "a\r\n\nb" splits into "a",
        // "" and "b".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(line);
        line.clear();
    }
    // Text that ends in a break adds no empty line, so SplitLines(Text()) gives back the lines.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
