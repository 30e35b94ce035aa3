/*
 * Implements the BASIC helpers used by the demos. Val skips blanks and a sign, then hands the rest
 * to a decimal or hexadecimal reader. The string helpers turn 1-based positions into substr calls
 * with clamped ranges.
 */
#include "demos/Vbasic32.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// 2147483648, one past the largest int, is the size of the most negative int, so a negative number
// stops exactly there.
constexpr std::int64_t MaxMagnitude = std::int64_t(std::numeric_limits<int>::max()) + 1;

int DecimalDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

int HexDigit(char c) {
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return DecimalDigit(c);
}

int ReadHexadecimal(const std::string& text, std::size_t position) {
    std::uint32_t pattern = 0;
    for (int digit; position < text.size() && (digit = HexDigit(text[position])) >= 0; ++position)
        pattern = (pattern << 4) | std::uint32_t(digit);
    return int(pattern);
}

int ReadDecimal(const std::string& text, std::size_t position, bool negative) {
    // Growing stops just past the 32-bit range, so the sum cannot overflow.
    std::int64_t magnitude = 0;
    for (int digit; position < text.size() && (digit = DecimalDigit(text[position])) >= 0;
         ++position)
        magnitude = std::min(magnitude * 10 + digit, MaxMagnitude);
    if (negative)
        return int(-magnitude);
    // A positive magnitude of 2147483648 is cut back to 2147483647.
    return int(std::min(magnitude, MaxMagnitude - 1));
}

} // namespace

int Val(const std::string& text) {
    std::size_t position = text.find_first_not_of(' ');
    if (position == std::string::npos)
        return 0;
    if (text[position] == '$')
        return ReadHexadecimal(text, position + 1);
    const bool negative = text[position] == '-';
    if (negative || text[position] == '+')
        ++position;
    return ReadDecimal(text, position, negative);
}

std::string Left(const std::string& text, int count) {
    return count > 0 ? text.substr(0, std::size_t(count)) : std::string();
}

std::string Right(const std::string& text, int count) {
    if (count <= 0)
        return {};
    const std::size_t length = std::min(text.size(), std::size_t(count));
    return text.substr(text.size() - length);
}

std::string Mid(const std::string& text, int start, int count) {
    // A start of 0 or less becomes 1; a start of 5 gives index 4.
    const std::size_t first = std::size_t(std::max(start, 1)) - 1;
    if (count <= 0 || first >= text.size())
        return {};
    // substr takes no more than what remains, so a long count stops at the end of the text.
    return text.substr(first, std::size_t(count));
}

int Month(TDateTime dateTime) {
    WORD year, month, day;
    DecodeDate(dateTime, year, month, day);
    return month;
}
