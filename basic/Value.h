#pragma once
// Values of the language: the typed scalars a variable can hold, the
// conversions between them and the way the language writes them as text.

#include "basic/Budget.h"
#include "basic/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace basic {

// Empty is the value of a Variant that was never given one. Variant is only a
// declared type: a value always has one of the others.
enum class Type : std::uint8_t { Empty, Boolean, Integer, Long, Double, Date, String, Variant };

std::string_view TypeName(Type type);

// Boolean, Integer and Long hold whole numbers only.
constexpr bool IsWholeType(Type t) {
    return t == Type::Integer || t == Type::Long || t == Type::Boolean;
}

// Whether a number lies in the range of Integer (-32,768 to 32,767), or for
// Long (and any other type) in the range of Long (-2,147,483,648 to
// 2,147,483,647).
template <class Number>
constexpr bool FitsIn(Type t, Number n) {
    return t == Type::Integer ? n >= Number(-32768) && n <= Number(32767)
                              : n >= Number(-2147483648LL) && n <= Number(2147483647);
}

struct Value {
    Type type = Type::Empty;
    // Boolean (-1 or 0), Integer and Long live in whole; Double and Date in real.
    std::int32_t whole = 0;
    double real = 0;
    Text text;

    static Value Boolean(bool b) { return {Type::Boolean, b ? -1 : 0, 0, {}}; }
    static Value Integer(std::int32_t n) { return {Type::Integer, n, 0, {}}; }
    static Value Long(std::int32_t n) { return {Type::Long, n, 0, {}}; }
    static Value Double(double d) { return {Type::Double, 0, d, {}}; }
    static Value Date(double serial) { return {Type::Date, 0, serial, {}}; }
    static Value String(Text s) { return {Type::String, 0, 0, std::move(s)}; }
    static Value String(std::string_view s) { return {Type::String, 0, 0, Text(s)}; }
    static Value String(const char* s) { return String(std::string_view(s)); }
    static Value String(const std::string& s) { return String(std::string_view(s)); }

    bool IsNumeric() const { return type != Type::String && type != Type::Empty; }
    bool IsWhole() const { return IsWholeType(type); }
};

// What a variable of a declared type holds before anything is put in it:
// zero, an empty text, or Empty for a Variant.
Value DefaultValue(Type type);

// The number in a value; a text must hold a number (error 13 otherwise) and
// Empty counts as 0.
double ToDouble(const Value& v);
// Rounded to a whole number as assignment to a Long does (halves to even),
// checking the range of Long (error 6).
std::int32_t ToLong(const Value& v);
bool ToBoolean(const Value& v);

// A moment as a calendar shows it.
struct CivilTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// Dates are days since 1899-12-30, with the time of day as the fraction.
double SerialFromCivil(const CivilTime& t);
// Error 6 for a serial outside the years 100 to 9999.
CivilTime CivilFromSerial(double serial);

// How dates and times are written as text. The plain form is 2026-12-17 and
// 15:43:07; a host may write them the way its user's desktop does.
class DateWriter {
public:
    virtual ~DateWriter() = default;
    virtual std::string DateText(int year, int month, int day) const;
    virtual std::string TimeText(int hour, int minute, int second) const;
};

// A Date value as text: its day, its time, or both when it has both.
std::string DateText(double serial, const DateWriter& dates);

// The value converted for a variable of the given declared type; Variant keeps
// it as it is. Going past a type's range is error 6, a text that is no number
// error 13.
Value ConvertTo(Type type, const Value& v, const DateWriter& dates);

// The text of a number as the language writes it: up to 15 significant digits,
// "." for the decimal point, an exponent past 15 digits or below 0.0001.
std::string NumberText(double d);

// Reads a whole text as a number as conversions do: blanks around it, a sign,
// decimals, an exponent, or &H / &O. False when it holds anything else.
bool ParseNumber(std::string_view text, double& result);

// The digits after &H (base 16) or &O (base 8), as the bits of an Integer
// (up to four hex or six octal digits, so &HFFFF is -1) or of a Long;
// nothing past &HFFFFFFFF. used: how many characters were digits.
std::optional<double> RadixValue(std::string_view digits, int base, std::size_t& used);

// Val: reads a number from the start of a text, skipping blanks anywhere in
// it, up to the first character that cannot belong to it; 0 when there is none.
double LeadingNumber(std::string_view text);

// The letters A to Z in lower case; every other byte as it is.
std::string LowerCase(std::string_view text);

// Rounding of the language: halves go to the even neighbour.
double RoundHalfEven(double d);

} // namespace basic
