#include "platform/vcl/FloatFormat.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr int SignificantDigits = 15;

// The user's decimal separator, or a full stop where the locale's does not
// fit in the program's 8-bit texts.
std::string DecimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    if (separator.size() == 1 && separator[0].unicode() <= 0xFF)
        return std::string(1, char(separator[0].unicode()));
    return ".";
}

struct Decimal {
    bool negative;
    std::string digits; // significant digits, no trailing zeros, at least one
    int exponent;       // value = d.ddd x 10^exponent
};

// to_chars does the rounding to 15 digits, which also carries a rounded
// 9.99... over into the next power of ten. Unlike printf it ignores the C
// locale, which Qt sets from the user's, so the point is always a point.
Decimal Round(double value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, SignificantDigits - 1);
    const std::string_view text(buffer, std::size_t(written.ptr - buffer)); // d.ddde+x
    const std::size_t e = text.find('e');
    Decimal decimal{value < 0, text[0] + std::string(text.substr(2, e - 2)), 0};
    std::string_view exponent = text.substr(e + 1);
    if (exponent.front() == '+')
        exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), decimal.exponent);
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    return decimal;
}

std::string Fixed(const Decimal& d, const std::string& separator) {
    if (d.exponent < 0)
        return "0" + separator + std::string(-d.exponent - 1, '0') + d.digits;
    const auto whole = std::size_t(d.exponent) + 1;
    if (d.digits.size() <= whole)
        return d.digits + std::string(whole - d.digits.size(), '0');
    return d.digits.substr(0, whole) + separator + d.digits.substr(whole);
}

std::string Scientific(const Decimal& d, const std::string& separator) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        text += separator + d.digits.substr(1);
    return text + "E" + std::to_string(d.exponent);
}

} // namespace

std::string FloatToStr(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";
    const Decimal decimal = Round(value);
    const std::string separator = DecimalSeparator();
    const bool fixed = decimal.exponent > -5 && decimal.exponent < SignificantDigits;
    return (decimal.negative ? "-" : "") +
           (fixed ? Fixed(decimal, separator) : Scientific(decimal, separator));
}
