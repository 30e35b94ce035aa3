#include "basic/Value.h"

#include "basic/Errors.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace basic {

std::string_view TypeName(Type type) {
    switch (type) {
    case Type::Empty: return "Empty";
    case Type::Boolean: return "Boolean";
    case Type::Integer: return "Integer";
    case Type::Long: return "Long";
    case Type::Double: return "Double";
    case Type::Date: return "Date";
    case Type::String: return "String";
    case Type::Variant: return "Variant";
    }
    // Reached only when type holds a value that matches none of the enumerators.
    return "Variant";
}

Value DefaultValue(Type type) {
    switch (type) {
    case Type::Boolean: return Value::Boolean(false);
    case Type::Integer: return Value::Integer(0);
    case Type::Long: return Value::Long(0);
    case Type::Double: return Value::Double(0);
    case Type::Date: return Value::Date(0);
    case Type::String: return Value::String(Text());
    case Type::Empty:
    case Type::Variant: break;
    }
    return Value();
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

// Works from the floor and the remainder: 2.5 gives floor 2 and rest 0.5, so it stays 2 because 2
// is even; 3.5 gives 4; -2.5 gives floor -3, fmod(-3, 2) is -1, so the result is -2.
double RoundHalfEven(double d) {
    const double floor = std::floor(d);
    const double rest = d - floor;
    if (rest > 0.5)
        return floor + 1;
    if (rest < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int DigitValue(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    // A digit outside the base is rejected too: '8' in base 8 gives -1, which ends the run of
    // digits.
    return d >= 0 && d < base ? d : -1;
}

// Reads [sign] digits [. digits] [E|D [sign] digits] from text (no blanks in
// it); returns how many characters belong to the number, 0 when none do.
std::size_t ScanDecimal(std::string_view text, double& result) {
    // Only the accepted characters are copied, so strtod sees exactly what was scanned, and a D
    // exponent reaches it rewritten as e.
    std::string number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        number += text[i++];
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            number += text[i++];
            ++digits;
        }
    }
    // A sign or a point with no digits, such as "-" or ".", is no number, and 0 characters are
    // reported.
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        const std::size_t start = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            exponent += text[j++];
        // An exponent letter with no digits after it is left unread: "12E" uses 2 characters, so
        // ParseNumber rejects it while LeadingNumber still reads 12.
        if (j > start) {
            number += exponent;
            i = j;
        }
    }
    result = std::strtod(number.c_str(), nullptr);
    // A value too large for a double, such as "1E999", gives infinity and raises error 6.
    if (!std::isfinite(result))
        throw RuntimeError(ErrOverflow);
    return i;
}

std::size_t ScanNumber(std::string_view text, double& result) {
    if (text.size() >= 2 && text[0] == '&') {
        const char kind = char(std::toupper(static_cast<unsigned char>(text[1])));
        if (kind == 'H' || kind == 'O') {
            std::size_t used = 0;
            const std::optional<double> value = RadixValue(text.substr(2), kind == 'H' ? 16 : 8, used);
            if (!value)
                throw RuntimeError(ErrOverflow);
            result = *value;
            // "&H" with no digits reports 0 characters used; otherwise the two prefix characters
            // are counted as well.
            return used ? used + 2 : 0;
        }
    }
    return ScanDecimal(text, result);
}

} // namespace

std::optional<double> RadixValue(std::string_view digits, int base, std::size_t& used) {
    std::uint64_t n = 0;
    bool tooBig = false;
    used = 0;
    // Once the value passes 32 bits, tooBig stays set. The 33-bit mask keeps later digits from
    // wrapping the 64-bit accumulator.
    for (; used < digits.size() && DigitValue(digits[used], base) >= 0; ++used) {
        n = n * std::uint64_t(base) + std::uint64_t(DigitValue(digits[used], base));
        tooBig = tooBig || n > 0xFFFFFFFFu;
        n &= 0x1FFFFFFFFu;
    }
    if (tooBig)
        return std::nullopt;
    // A short form whose value fits in 16 bits takes an Integer's bits: &HFFFF is -1 and &O177777
    // is -1, but &H0FFFF has 5 digits and so becomes the Long 65535.
    if (n <= 0xFFFF && used <= (base == 16 ? 4u : 6u))
        return double(std::int16_t(std::uint16_t(n)));
    // The bits are taken as a 32-bit signed value, so &HFFFFFFFF is -1 and &H80000000 is
    // -2147483648.
    return double(std::int32_t(std::uint32_t(n)));
}

bool ParseNumber(std::string_view text, double& result) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return false;
    // The number must use the whole trimmed text: "12abc" scans 2 of 5 characters, so the result
    // is false.
    return ScanNumber(text, result) == text.size();
}

double LeadingNumber(std::string_view text) {
    // Blanks are removed everywhere, so " 1 2 3" reads as 123.
    std::string packed;
    for (char c : text)
        if (!IsBlank(c))
            packed += c;
    double result = 0;
    return ScanNumber(packed, result) ? result : 0;
}

double ToDouble(const Value& v) {
    switch (v.type) {
    case Type::Empty: return 0;
    case Type::Boolean:
    case Type::Integer:
    // Boolean True is stored as -1, so it converts to -1.
    case Type::Long: return v.whole;
    case Type::Double:
    case Type::Date: return v.real;
    case Type::String: {
        double d = 0;
        if (!ParseNumber(v.text.view(), d))
            throw RuntimeError(ErrTypeMismatch);
        return d;
    }
    case Type::Variant: break;
    }
    return 0;
}

std::int32_t ToLong(const Value& v) {
    // Whole types return as they are. Other values are rounded first, so 2.5 becomes 2 and 3.5
    // becomes 4, and only then checked against the range of Long.
    if (v.IsWhole())
        return v.whole;
    const double d = RoundHalfEven(ToDouble(v));
    if (!FitsIn(Type::Long, d))
        throw RuntimeError(ErrOverflow);
    return std::int32_t(d);
}

bool ToBoolean(const Value& v) {
    if (v.type == Type::String) {
        const std::string lower = LowerCase(v.text.view());
        if (lower == "true")
            return true;
        if (lower == "false")
            return false;
    }
    // Text other than true or false in any case must hold a number, and any nonzero number is
    // true; "abc" raises error 13.
    return ToDouble(v) != 0;
}

Value ConvertTo(Type type, const Value& v, const DateWriter& dates) {
    switch (type) {
    case Type::Variant: return v;
    case Type::Empty: return Value();
    case Type::Boolean: return Value::Boolean(ToBoolean(v));
    case Type::Integer: {
        // Goes through the rounding of Long and then the narrower range check: 32767.5 rounds to
        // 32768 and raises error 6.
        const std::int32_t n = ToLong(v);
        if (!FitsIn(Type::Integer, n))
            throw RuntimeError(ErrOverflow);
        return Value::Integer(n);
    }
    case Type::Long: return Value::Long(ToLong(v));
    case Type::Double: return Value::Double(ToDouble(v));
    case Type::Date: return Value::Date(ToDouble(v));
    case Type::String: break;
    }
    if (v.type == Type::String)
        return v;
    if (v.type == Type::Empty)
        return Value::String(Text());
    if (v.type == Type::Boolean)
        return Value::String(v.whole ? "True" : "False");
    // Boolean is handled above because IsWhole also holds for it, so only Integer and Long arrive
    // here as decimal digits.
    if (v.IsWhole())
        return Value::String(std::to_string(v.whole));
    if (v.type == Type::Double)
        return Value::String(NumberText(v.real));
    // Date is the only type left at this point.
    return Value::String(DateText(v.real, dates));
}

std::string DateWriter::DateText(int year, int month, int day) const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

std::string DateWriter::TimeText(int hour, int minute, int second) const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hour, minute, second);
    return buffer;
}

std::string DateText(double serial, const DateWriter& dates) {
    const CivilTime t = CivilFromSerial(serial);
    // A serial whose whole part is 0 is written as a time alone: 0.5 gives 12:00:00. The serial 0
    // has no fraction, so it is written as the date 1899-12-30.
    const bool hasDay = std::floor(serial) != 0;
    const bool hasTime = serial != std::floor(serial);
    if (hasDay && hasTime)
        return dates.DateText(t.year, t.month, t.day) + " " + dates.TimeText(t.hour, t.minute, t.second);
    if (hasTime)
        return dates.TimeText(t.hour, t.minute, t.second);
    return dates.DateText(t.year, t.month, t.day);
}

namespace {

// Days from 1970-01-01 to a civil date and back (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end of each counted year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

// Day 0 of the language's dates is 1899-12-30.
constexpr std::int64_t SerialEpochDays = -25569;

} // namespace

double SerialFromCivil(const CivilTime& t) {
    // SerialEpochDays is negative, so subtracting it adds 25569 days: 1970-01-01 becomes serial
    // 25569.
    const double days = double(DaysFromCivil(t.year, t.month, t.day) - SerialEpochDays);
    return days + (t.hour * 3600 + t.minute * 60 + t.second) / 86400.0;
}

CivilTime CivilFromSerial(double serial) {
    // The negated form also rejects NaN, because any comparison with NaN is false.
    if (!(serial > -657435.0 && serial < 2958466.0))
        throw RuntimeError(ErrOverflow);
    double day = std::floor(serial);
    // Time of day counts from midnight, also for days before day 0.
    long seconds = std::lround((serial - day) * 86400.0);
    // Rounding to whole seconds can reach a full day. A fraction just below 1 becomes midnight of
    // the next day instead of 24:00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        day += 1;
    }
    CivilTime t;
    CivilFromDays(std::int64_t(day) + SerialEpochDays, t.year, t.month, t.day);
    t.hour = int(seconds / 3600);
    t.minute = int(seconds / 60 % 60);
    t.second = int(seconds % 60);
    return t;
}

std::string NumberText(double d) {
    // A negative zero compares equal to 0 here, so it is written as "0" and not as "-0".
    if (d == 0)
        return "0";
    char buffer[64];
    // %.15G keeps at most 15 significant digits and drops trailing zeros, so 0.1 + 0.2 is written
    // as 0.3.
    std::snprintf(buffer, sizeof buffer, "%.15G", d);
    return buffer;
}

} // namespace basic
