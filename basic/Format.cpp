/*
 * Turns a value into text by a Format pattern. The named patterns General Number, Fixed, Standard
 * and Percent map to fixed digit patterns, Date values go through a pattern of letter runs, and
 * other values go through FormatNumber. FormatNumber splits the pattern into a prefix, a digit
 * body and a suffix, and rounds with Digits to the decimals it counts. It then trims optional
 * decimals, pads required whole digits and groups thousands. Empty values, an empty pattern and
 * strings that do not read as numbers come back as the machine's plain text.
 */
#include "basic/Builtins.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace basic {

namespace {

// Rounded to the decimals with halves away from zero, as Format rounds (the
// conversions round them to even): the number is first taken to the 15
// digits it shows, so that 1.005 with two decimals is 1.01.
std::string Digits(double d, int decimals) {
    // For example, 1.005 with two decimals gives d * scale as 100.49999999999999 in binary.
    // "%.15g" writes that as 100.5, round gives 101, and dividing by 100 gives 1.01. When d *
    // scale overflows, this step is skipped and printf does the rounding.
    const double scale = std::pow(10.0, decimals);
    if (std::isfinite(d * scale)) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.15g", d * scale);
        d = std::round(std::strtod(shown, nullptr)) / scale;
    }
    char buffer[400];
    // snprintf cuts the text to the buffer if the whole digits and the decimals a pattern asks for
    // do not fit.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, d);
    return buffer;
}

// A comma follows a digit when the number of digits still to its right is a positive multiple of
// three, so "1234567" becomes "1,234,567".
std::string GroupThousands(const std::string& whole) {
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += whole[i];
        const std::size_t left = n - i - 1;
        if (left > 0 && left % 3 == 0)
            out += ',';
    }
    return out;
}

// A pattern of 0 and # placeholders: 0 always shows a digit, # only one that
// counts; "," groups thousands, "." starts the decimals, "%" multiplies by 100;
// anything else is written as it stands.
std::string FormatNumber(double d, std::string_view pattern) {
    // A section after ";" formats negative numbers with the sign removed, because that section
    // writes its own. "0;(0)" gives "(5)" for -5. Without a negative, only the part before ";" is
    // used.
    const std::size_t semicolon = pattern.find(';');
    if (d < 0 && semicolon != std::string_view::npos) {
        d = -d;
        pattern = pattern.substr(semicolon + 1);
    } else if (semicolon != std::string_view::npos) {
        pattern = pattern.substr(0, semicolon);
    }
    // The body runs from the first 0, # or "." to the last 0, #, "." or ",". A pattern with none
    // of these comes back as literal text.
    const std::size_t first = pattern.find_first_of("0#.");
    const std::size_t last = pattern.find_last_of("0#.,");
    if (first == std::string_view::npos)
        return std::string(pattern);
    const std::string_view prefix = pattern.substr(0, first);
    const std::string_view body = pattern.substr(first, last - first + 1);
    const std::string_view suffix = pattern.substr(last + 1);
    // A "%" anywhere, even in the prefix or suffix, multiplies by 100, so "0.00%" turns 0.125 into
    // "12.50%".
    if (pattern.find('%') != std::string_view::npos)
        d *= 100;
    const std::size_t point = body.find('.');
    const std::string_view wholePart = body.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    // decimals counts every placeholder after the point, and required is the position of the last
    // 0. For "0.0#", decimals is 2 and required is 1, so 1.5 gives "1.5" and 1.25 gives "1.25".
    int decimals = 0, required = 0;
    for (char c : fraction) {
        if (c == '0' || c == '#')
            ++decimals;
        if (c == '0')
            required = decimals;
    }
    const bool negative = d < 0;
    std::string text = Digits(std::fabs(d), decimals);
    std::string whole = text.substr(0, text.find('.'));
    std::string decimalsText = decimals > 0 ? text.substr(text.find('.') + 1) : std::string();
    while (int(decimalsText.size()) > required && decimalsText.back() == '0')
        decimalsText.pop_back();
    int minimumWhole = 0;
    for (char c : wholePart)
        if (c == '0')
            ++minimumWhole;
    // When the whole part rounds to 0 and the pattern asks for no whole digit, it is dropped:
    // "#.##" turns 0.5 into ".5".
    if (whole == "0" && minimumWhole == 0)
        whole.clear();
    while (int(whole.size()) < minimumWhole)
        whole = "0" + whole;
    if (wholePart.find(',') != std::string_view::npos)
        whole = GroupThousands(whole);
    std::string out = std::string(prefix);
    // The minus is written only when any digit is, and it comes after the prefix. With "#.##",
    // -0.001 gives an empty result, and with "$0" it gives "$-0".
    if (negative && (!whole.empty() || !decimalsText.empty()))
        out += '-';
    out += whole;
    if (!decimalsText.empty())
        out += "." + decimalsText;
    out += suffix;
    return out;
}

std::string Two(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// Date patterns: yyyy, yy, mm, m, dd, d, hh, h, nn, n, ss, s.
std::string FormatDate(double serial, std::string_view pattern) {
    // Letters match in any case, and a run of one letter is one field. A run of four or more y's
    // gives the full year, and a shorter run gives two digits. Runs of two or more of m, d, h, n
    // or s pad to two digits. The m is always the month and n the minute. Other characters are
    // copied as they stand, as in "dd/mm/yyyy".
    const CivilTime t = CivilFromSerial(serial);
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = char(std::tolower(static_cast<unsigned char>(pattern[i])));
        std::size_t run = 1;
        while (i + run < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i + run])) == c)
            ++run;
        switch (c) {
        case 'y': out += run >= 4 ? std::to_string(t.year) : Two(t.year % 100); break;
        case 'm': out += run >= 2 ? Two(t.month) : std::to_string(t.month); break;
        case 'd': out += run >= 2 ? Two(t.day) : std::to_string(t.day); break;
        case 'h': out += run >= 2 ? Two(t.hour) : std::to_string(t.hour); break;
        case 'n': out += run >= 2 ? Two(t.minute) : std::to_string(t.minute); break;
        case 's': out += run >= 2 ? Two(t.second) : std::to_string(t.second); break;
        default: out.append(pattern.substr(i, run)); break;
        }
        i += run;
    }
    return out;
}

} // namespace

std::string FormatValue(Machine& m, const Value& v, std::string_view pattern) {
    if (pattern.empty() || v.type == Type::Empty)
        return m.TextOf(v);
    if (v.type == Type::Date)
        return FormatDate(v.real, pattern);
    // A String that reads as a number is formatted as that number, so "3.14159" with "0.00" gives
    // "3.14".
    if (v.type == Type::String) {
        double d = 0;
        if (!ParseNumber(v.text.view(), d))
            return m.TextOf(v);
    }
    // Named patterns match in any case, so "FIXED" and "Fixed" both give two decimals.
    const std::string named = LowerCase(pattern);
    const double d = ToDouble(v);
    if (named == "general number")
        return NumberText(d);
    if (named == "fixed")
        return FormatNumber(d, "0.00");
    if (named == "standard")
        return FormatNumber(d, "#,##0.00");
    if (named == "percent")
        return FormatNumber(d, "0.00%");
    return FormatNumber(d, pattern);
}

} // namespace basic
