/*
 * Implements the language's built-in functions and its named constants. Each function gets the
 * machine, its argument list and the count of arguments actually given, so optional arguments are
 * read only when that count reaches them. Table maps each name, whatever its case, to its
 * function, its fewest and most arguments and its result type; FindBuiltin drops a trailing $
 * first, so Left$ and Left find the same entry. FindConstant expects a lower-cased name and works
 * out the letter and digit key codes itself. Rnd and NextRnd share the random state kept on the
 * machine.
 */
#include "basic/Builtins.h"

#include "basic/Drawing.h"
#include "basic/Errors.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace basic {

namespace {

using Args = BuiltinArgs;

// Takes the value by move, so the argument slot may be left emptied; each caller reads that
// argument once.
Text TextArg(Machine& m, Value& v) {
    return m.AsText(std::move(v));
}

// A length or position argument: negative is error 5.
std::size_t Count(const Value& v) {
    // Zero passes, so Left(s, 0) is an empty text, while -1 raises error 5.
    const std::int32_t n = ToLong(v);
    if (n < 0)
        throw RuntimeError(ErrInvalidCall);
    return std::size_t(n);
}

// Positions count from 1: 0 and below are error 5, so Mid(s, 0) fails and Mid(s, 1) starts at the
// first character.
std::size_t Start(const Value& v) {
    const std::int32_t n = ToLong(v);
    if (n < 1)
        throw RuntimeError(ErrInvalidCall);
    return std::size_t(n);
}

Value MsgBoxFn(Machine& m, Args& a, int n) {
    // Buttons default to 0 and the title to an empty text when not given; the host shows the box
    // and its answer comes back as an Integer.
    const int buttons = n > 1 ? ToLong(a[1]) : 0;
    const std::string title = n > 2 ? m.TextOf(a[2]) : std::string();
    return Value::Integer(m.host().MessageBox(m.TextOf(a[0]), buttons, title));
}

Value InputBoxFn(Machine& m, Args& a, int n) {
    const std::string title = n > 1 ? m.TextOf(a[1]) : std::string();
    const std::string defaultText = n > 2 ? m.TextOf(a[2]) : std::string();
    const auto answer = m.host().InputBox(m.TextOf(a[0]), title, defaultText);
    // An absent answer from the host becomes an empty string.
    return Value::String(answer.value_or(std::string()));
}

Value ValFn(Machine& m, Args& a, int) {
    // Only the number at the start of the text counts, as LeadingNumber reads it, and the result
    // is a Double whatever the text.
    return Value::Double(LeadingNumber(TextArg(m, a[0]).view()));
}

Value StrFn(Machine& m, Args& a, int) {
    std::string text = m.TextOf(a[0]);
    // A number not below zero gets a leading space where a minus sign would go: Str(5) is " 5" and
    // Str(-5) stays "-5"; text arguments get no space.
    if (a[0].type != Type::String && ToDouble(a[0]) >= 0)
        text = " " + text;
    return Value::String(text);
}

Value CStrFn(Machine& m, Args& a, int) {
    return Value::String(TextArg(m, a[0]));
}

Value LenFn(Machine& m, Args& a, int) {
    // Length comes from Text, which counts characters rather than bytes.
    return Value::Long(std::int32_t(TextArg(m, a[0]).Length()));
}

Value LeftFn(Machine& m, Args& a, int) {
    const Text t = TextArg(m, a[0]);
    return Value::String(t.Characters(0, Count(a[1])));
}

Value RightFn(Machine& m, Args& a, int) {
    const Text t = TextArg(m, a[0]);
    // The count is capped at the length, so Right("abc", 10) gives the whole text: n becomes 3 and
    // the characters start at 0.
    const std::size_t n = std::min(Count(a[1]), t.Length());
    return Value::String(t.Characters(t.Length() - n, n));
}

Value MidFn(Machine& m, Args& a, int n) {
    const Text t = TextArg(m, a[0]);
    const std::size_t start = Start(a[1]);
    // Without a length, npos asks Characters for everything from the start position onward.
    const std::size_t length = n > 2 ? Count(a[2]) : std::string_view::npos;
    return Value::String(t.Characters(start - 1, length));
}

Value InStrFn(Machine& m, Args& a, int n) {
    std::size_t start = 1;
    int first = 0;
    // With three arguments the first is the start position and the two texts move one place right;
    // with two, the search starts at 1.
    if (n >= 3) {
        start = Start(a[0]);
        first = 1;
    }
    const Text text = TextArg(m, a[std::size_t(first)]);
    const Text sought = TextArg(m, a[std::size_t(first + 1)]);
    // A start past the end finds nothing, even for an empty sought text: InStr(5, "abc", "") is 0.
    if (start > text.Length())
        return Value::Long(0);
    // An empty sought text matches at the start itself: InStr(2, "abc", "") is 2.
    if (sought.empty())
        return Value::Long(std::int32_t(start));
    // The search runs on bytes from the byte offset of the start character, and a byte hit is
    // turned back into a character position counted from 1.
    const std::size_t at = text.view().find(sought.view(), text.ByteOffset(start - 1));
    return Value::Long(at == std::string_view::npos ? 0 : std::int32_t(text.CharactersBefore(at) + 1));
}

Value UCaseFn(Machine& m, Args& a, int) {
    return Value::String(InUpperCase(TextArg(m, a[0])));
}

Value LCaseFn(Machine& m, Args& a, int) {
    return Value::String(InLowerCase(TextArg(m, a[0])));
}

Value AscFn(Machine& m, Args& a, int) {
    const Text t = TextArg(m, a[0]);
    if (t.empty())
        throw RuntimeError(ErrInvalidCall);
    std::size_t offset = 0;
    // Only the first character's code is returned; an empty text is error 5.
    return Value::Long(std::int32_t(NextCharacter(t.view(), offset)));
}

// The text of one character, from its code; a code that is no character is
// error 5.
Text CharacterText(std::int32_t code) {
    // IsCharacterCode decides which codes are accepted before the character is encoded into bytes.
    if (!IsCharacterCode(code))
        throw RuntimeError(ErrInvalidCall);
    std::string bytes;
    AppendCharacter(bytes, char32_t(code));
    return Text(bytes);
}

Value ChrFn(Machine&, Args& a, int) {
    return Value::String(CharacterText(ToLong(a[0])));
}

// Int and Fix keep the type of a whole number, and give a Double otherwise.
Value WholeOf(const Value& v, double (*cut)(double)) {
    // Whole values keep their type, except Boolean, which becomes Integer; Empty gives Integer 0;
    // anything else is cut as a double, so Int(-2.5) is -3 and Fix(-2.5) is -2.
    if (v.IsWhole())
        return v.type == Type::Boolean ? Value::Integer(v.whole) : v;
    if (v.type == Type::Empty)
        return Value::Integer(0);
    return Value::Double(cut(ToDouble(v)));
}

Value IntFn(Machine&, Args& a, int) {
    return WholeOf(a[0], [](double d) { return std::floor(d); });
}

Value FixFn(Machine&, Args& a, int) {
    return WholeOf(a[0], [](double d) { return std::trunc(d); });
}

// With no argument or a positive one, Rnd just takes the next number in the sequence.
Value RndFn(Machine& m, Args& a, int n) {
    if (n > 0) {
        const double x = ToDouble(a[0]);
        // Rnd(0) repeats the last number without moving the sequence on.
        if (x == 0)
            return Value::Double(m.lastRnd);
        if (x < 0) {
            // A negative argument reseeds: the bit pattern of its float, plus its own top byte, is
            // cut to 24 bits, so the same negative argument always leads to the same next number.
            const float f = float(x);
            std::uint32_t bits = 0;
            static_assert(sizeof bits == sizeof f);
            std::memcpy(&bits, &f, sizeof bits);
            m.rndState = (bits + (bits >> 24)) & 0xFFFFFFu;
        }
    }
    return Value::Double(NextRnd(m));
}

Value Today(Machine& m) {
    CivilTime now = m.host().Now();
    // The time of day is zeroed, so the serial is a whole day number.
    now.hour = now.minute = now.second = 0;
    return Value::Date(SerialFromCivil(now));
}

Value DateFn(Machine& m, Args&, int) {
    return Today(m);
}

Value TimeFn(Machine& m, Args&, int) {
    CivilTime now = m.host().Now();
    // Only the fraction of a day, with no date part: 12:00:00 gives 43200 / 86400 = 0.5.
    return Value::Date((now.hour * 3600 + now.minute * 60 + now.second) / 86400.0);
}

Value NowFn(Machine& m, Args&, int) {
    return Value::Date(SerialFromCivil(m.host().Now()));
}

Value TimerFn(Machine& m, Args&, int) {
    return Value::Double(m.host().SecondsSinceMidnight());
}

// Text is refused with a type mismatch rather than read as a date.
CivilTime Moment(const Value& v) {
    if (v.type == Type::String)
        throw RuntimeError(ErrTypeMismatch);
    return CivilFromSerial(ToDouble(v));
}

Value DayFn(Machine&, Args& a, int) { return Value::Integer(Moment(a[0]).day); }
Value MonthFn(Machine&, Args& a, int) { return Value::Integer(Moment(a[0]).month); }
Value YearFn(Machine&, Args& a, int) { return Value::Integer(Moment(a[0]).year); }
Value HourFn(Machine&, Args& a, int) { return Value::Integer(Moment(a[0]).hour); }
Value MinuteFn(Machine&, Args& a, int) { return Value::Integer(Moment(a[0]).minute); }
Value SecondFn(Machine&, Args& a, int) { return Value::Integer(Moment(a[0]).second); }

Value WeekdayFn(Machine&, Args& a, int) {
    const double day = std::floor(ToDouble(a[0]));
    // Called only for its checks; its result is not used.
    Moment(a[0]);
    // Day 0, 1899-12-30, was a Saturday; Sunday is 1.
    const long index = long(std::fmod(std::fmod(day + 6, 7) + 7, 7));
    return Value::Integer(std::int32_t(index + 1));
}

Value AbsFn(Machine&, Args& a, int) {
    const Value& v = a[0];
    // Whole non-Boolean values stay whole, negatives through Negate; everything else, Boolean
    // included, becomes a Double.
    if (v.IsWhole() && v.type != Type::Boolean) {
        if (v.whole >= 0)
            return v;
        return Negate(v, false);
    }
    return Value::Double(std::fabs(ToDouble(v)));
}

Value SqrFn(Machine&, Args& a, int) {
    const double d = ToDouble(a[0]);
    // A negative input is error 5 rather than a NaN.
    if (d < 0)
        throw RuntimeError(ErrInvalidCall);
    return Value::Double(std::sqrt(d));
}

Value SgnFn(Machine&, Args& a, int) {
    const double d = ToDouble(a[0]);
    // The result is Integer -1, 0 or 1 whatever the type of the input.
    return Value::Integer(d > 0 ? 1 : d < 0 ? -1 : 0);
}

Value RoundFn(Machine&, Args& a, int n) {
    const double d = ToDouble(a[0]);
    const std::int32_t digits = n > 1 ? ToLong(a[1]) : 0;
    // Digits run from 0 to 22; a whole non-Boolean input with no digits comes back unchanged in
    // its own type.
    if (digits < 0 || digits > 22)
        throw RuntimeError(ErrInvalidCall);
    if (digits == 0 && a[0].IsWhole() && a[0].type != Type::Boolean)
        return a[0];
    const double scale = std::pow(10.0, digits);
    const double scaled = d * scale;
    // If scaling leaves the finite range, as 1e300 times 10 to the 22 does, the number is returned
    // unrounded.
    if (!std::isfinite(scaled))
        return Value::Double(d);
    // Round(3.14159, 2) scales to 314.159, rounds to 314 and scales back to 3.14.
    return Value::Double(RoundHalfEven(scaled) / scale);
}

Value Trimmed(Machine& m, Value& v, bool left, bool right) {
    const Text t = TextArg(m, v);
    const std::string_view bytes = t.view();
    // Only the space character is trimmed, not tabs or other blanks.
    std::size_t begin = 0, end = bytes.size();
    if (left)
        while (begin < end && bytes[begin] == ' ')
            ++begin;
    if (right)
        while (end > begin && bytes[end - 1] == ' ')
            --end;
    // When nothing is cut, the text is returned as it came.
    if (begin == 0 && end == bytes.size())
        return Value::String(t);
    return Value::String(bytes.substr(begin, end - begin));
}

Value TrimFn(Machine& m, Args& a, int) { return Trimmed(m, a[0], true, true); }
Value LTrimFn(Machine& m, Args& a, int) { return Trimmed(m, a[0], true, false); }
Value RTrimFn(Machine& m, Args& a, int) { return Trimmed(m, a[0], false, true); }

// count copies of one character; past the budget is error 7.
Value Repeated(std::size_t count, const Text& character) {
    // The count alone is checked against the whole budget before anything is built, so
    // Space(100000000) is error 7 at once.
    if (count > MemoryBudgetBytes)
        throw RuntimeError(ErrOutOfMemory);
    return Value::String(Text::Repeated(count, character.view()));
}

Value SpaceFn(Machine&, Args& a, int) {
    return Repeated(Count(a[0]), Text(" "));
}

// String repeats the first character of a text, or the character of a code.
Value StringFn(Machine&, Args& a, int) {
    // A non-text second argument is a character code; a text gives its first character, so
    // String(3, "xy") is "xxx"; an empty text is error 5.
    const std::size_t n = Count(a[0]);
    if (a[1].type != Type::String)
        return Repeated(n, CharacterText(ToLong(a[1])));
    if (a[1].text.empty())
        throw RuntimeError(ErrInvalidCall);
    return Repeated(n, a[1].text.Characters(0, 1));
}

Value ReplaceFn(Machine& m, Args& a, int) {
    const Text text = TextArg(m, a[0]);
    const Text find = TextArg(m, a[1]);
    const Text with = TextArg(m, a[2]);
    // An empty search text returns the text unchanged; with it, the loop below would match at the
    // same place forever.
    if (find.empty())
        return Value::String(text);
    // Well-formed texts match only on whole characters.
    const std::string_view bytes = text.view();
    std::string out;
    std::size_t from = 0;
    // Each search resumes after the last match, so matches never overlap: Replace("aaa", "aa",
    // "b") gives "ba".
    for (std::size_t at; (at = bytes.find(find.view(), from)) != std::string_view::npos; from = at + find.size()) {
        out.append(bytes.substr(from, at - from));
        out.append(with.view());
    }
    out.append(bytes.substr(from));
    return Value::String(out);
}

Value StrReverseFn(Machine& m, Args& a, int) {
    return Value::String(Reversed(TextArg(m, a[0])));
}

Value IsNumericFn(Machine&, Args& a, int) {
    // A text is numeric only if ParseNumber accepts all of it; every other type but Date counts as
    // numeric, Empty included.
    if (a[0].type == Type::String) {
        double d = 0;
        return Value::Boolean(ParseNumber(a[0].text.view(), d));
    }
    return Value::Boolean(a[0].type != Type::Date);
}

Value IsEmptyFn(Machine&, Args& a, int) {
    return Value::Boolean(a[0].type == Type::Empty);
}

Value CIntFn(Machine& m, Args& a, int) { return m.Convert(Type::Integer, a[0]); }
Value CLngFn(Machine& m, Args& a, int) { return m.Convert(Type::Long, a[0]); }
Value CDblFn(Machine& m, Args& a, int) { return m.Convert(Type::Double, a[0]); }
Value CBoolFn(Machine& m, Args& a, int) { return m.Convert(Type::Boolean, a[0]); }

Value HexFn(Machine&, Args& a, int) {
    const std::int32_t n = ToLong(a[0]);
    char buffer[16];
    // Integers, and negatives that fit an Integer but are not typed Long, print as 16 bits:
    // Hex(-1) is FFFF, while Hex(CLng(-1)) is FFFFFFFF.
    const bool integer = a[0].type == Type::Integer || (FitsIn(Type::Integer, n) && n < 0 && a[0].type != Type::Long);
    std::snprintf(buffer, sizeof buffer, "%X", integer ? unsigned(std::uint16_t(n)) : unsigned(n));
    return Value::String(buffer);
}

// Infinite or NaN results become the overflow error instead of reaching the program.
Value Real(double d) {
    if (!std::isfinite(d))
        throw RuntimeError(ErrOverflow);
    return Value::Double(d);
}

Value SinFn(Machine&, Args& a, int) { return Real(std::sin(ToDouble(a[0]))); }
Value CosFn(Machine&, Args& a, int) { return Real(std::cos(ToDouble(a[0]))); }
Value TanFn(Machine&, Args& a, int) { return Real(std::tan(ToDouble(a[0]))); }
Value AtnFn(Machine&, Args& a, int) { return Real(std::atan(ToDouble(a[0]))); }
Value ExpFn(Machine&, Args& a, int) { return Real(std::exp(ToDouble(a[0]))); }
Value LogFn(Machine&, Args& a, int) {
    const double d = ToDouble(a[0]);
    // Zero and negatives are error 5 before log is tried.
    if (d <= 0)
        throw RuntimeError(ErrInvalidCall);
    return Real(std::log(d));
}

Value FormatFn(Machine& m, Args& a, int n) {
    // Without a pattern FormatValue gets an empty one.
    const std::string pattern = n > 1 ? m.TextOf(a[1]) : std::string();
    return Value::String(FormatValue(m, a[0], pattern));
}

// Names as the language writes them, found whatever their case.
struct CaseBlindLess {
    // Folds byte by byte with tolower, so only ASCII letters match across case; every name in the
    // table is ASCII.
    bool operator()(std::string_view a, std::string_view b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    }
};

// Built once on first use; Variant marks the four functions whose result type follows their
// argument.
const std::map<std::string_view, BuiltinInfo, CaseBlindLess>& Table() {
    static const std::map<std::string_view, BuiltinInfo, CaseBlindLess> table = {
        {"MsgBox", {MsgBoxFn, 1, 3, Type::Integer}},
        {"InputBox", {InputBoxFn, 1, 3, Type::String}},
        {"Val", {ValFn, 1, 1, Type::Double}},
        {"Str", {StrFn, 1, 1, Type::String}},
        {"CStr", {CStrFn, 1, 1, Type::String}},
        {"Len", {LenFn, 1, 1, Type::Long}},
        {"Left", {LeftFn, 2, 2, Type::String}},
        {"Right", {RightFn, 2, 2, Type::String}},
        {"Mid", {MidFn, 2, 3, Type::String}},
        {"InStr", {InStrFn, 2, 3, Type::Long}},
        {"UCase", {UCaseFn, 1, 1, Type::String}},
        {"LCase", {LCaseFn, 1, 1, Type::String}},
        {"Asc", {AscFn, 1, 1, Type::Long}},
        {"Chr", {ChrFn, 1, 1, Type::String}},
        {"Int", {IntFn, 1, 1, Type::Variant}},
        {"Fix", {FixFn, 1, 1, Type::Variant}},
        {"Rnd", {RndFn, 0, 1, Type::Double}},
        {"Date", {DateFn, 0, 0, Type::Date}},
        {"Time", {TimeFn, 0, 0, Type::Date}},
        {"Now", {NowFn, 0, 0, Type::Date}},
        {"Timer", {TimerFn, 0, 0, Type::Double}},
        {"Day", {DayFn, 1, 1, Type::Integer}},
        {"Month", {MonthFn, 1, 1, Type::Integer}},
        {"Year", {YearFn, 1, 1, Type::Integer}},
        {"Hour", {HourFn, 1, 1, Type::Integer}},
        {"Minute", {MinuteFn, 1, 1, Type::Integer}},
        {"Second", {SecondFn, 1, 1, Type::Integer}},
        {"Weekday", {WeekdayFn, 1, 1, Type::Integer}},
        {"Abs", {AbsFn, 1, 1, Type::Variant}},
        {"Sqr", {SqrFn, 1, 1, Type::Double}},
        {"Sgn", {SgnFn, 1, 1, Type::Integer}},
        {"Round", {RoundFn, 1, 2, Type::Variant}},
        {"Trim", {TrimFn, 1, 1, Type::String}},
        {"LTrim", {LTrimFn, 1, 1, Type::String}},
        {"RTrim", {RTrimFn, 1, 1, Type::String}},
        {"Space", {SpaceFn, 1, 1, Type::String}},
        {"String", {StringFn, 2, 2, Type::String}},
        {"Replace", {ReplaceFn, 3, 3, Type::String}},
        {"StrReverse", {StrReverseFn, 1, 1, Type::String}},
        {"IsNumeric", {IsNumericFn, 1, 1, Type::Boolean}},
        {"IsEmpty", {IsEmptyFn, 1, 1, Type::Boolean}},
        {"CInt", {CIntFn, 1, 1, Type::Integer}},
        {"CLng", {CLngFn, 1, 1, Type::Long}},
        {"CDbl", {CDblFn, 1, 1, Type::Double}},
        {"CBool", {CBoolFn, 1, 1, Type::Boolean}},
        {"Hex", {HexFn, 1, 1, Type::String}},
        {"Sin", {SinFn, 1, 1, Type::Double}},
        {"Cos", {CosFn, 1, 1, Type::Double}},
        {"Tan", {TanFn, 1, 1, Type::Double}},
        {"Atn", {AtnFn, 1, 1, Type::Double}},
        {"Exp", {ExpFn, 1, 1, Type::Double}},
        {"Log", {LogFn, 1, 1, Type::Double}},
        {"Format", {FormatFn, 1, 2, Type::String}},
        {"RGB", {RgbFn, 3, 3, Type::Long}},
        {"QBColor", {QBColorFn, 1, 1, Type::Long}},
    };
    return table;
}

} // namespace

const BuiltinInfo* FindBuiltin(std::string_view name) {
    // The $ is dropped before lookup, so Left$ finds Left; an empty name is looked up as it is.
    if (!name.empty() && name.back() == '$')
        name.remove_suffix(1);
    const auto& table = Table();
    const auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

// Names come out in the table's case-blind order, spelled as the table writes them.
std::vector<std::string> BuiltinNames() {
    std::vector<std::string> names;
    for (const auto& [name, info] : Table())
        names.emplace_back(name);
    return names;
}

// Keys are lower case and compared exactly, so a name that is not lower-cased finds nothing.
std::optional<Value> FindConstant(std::string_view name) {
    static const std::map<std::string_view, Value> constants = {
        {"true", Value::Boolean(true)},
        {"false", Value::Boolean(false)},
        {"empty", Value()},
        {"vbcrlf", Value::String("\r\n")},
        {"vbnewline", Value::String("\r\n")},
        {"vbcr", Value::String("\r")},
        {"vblf", Value::String("\n")},
        {"vbtab", Value::String("\t")},
        {"vbnullstring", Value::String("")},
        {"vbokonly", Value::Integer(vbOKOnly)},
        {"vbokcancel", Value::Integer(vbOKCancel)},
        {"vbabortretryignore", Value::Integer(vbAbortRetryIgnore)},
        {"vbyesnocancel", Value::Integer(vbYesNoCancel)},
        {"vbyesno", Value::Integer(vbYesNo)},
        {"vbretrycancel", Value::Integer(vbRetryCancel)},
        {"vbcritical", Value::Integer(16)},
        {"vbquestion", Value::Integer(32)},
        {"vbexclamation", Value::Integer(48)},
        {"vbinformation", Value::Integer(64)},
        {"vbdefaultbutton1", Value::Integer(0)},
        {"vbdefaultbutton2", Value::Integer(256)},
        {"vbdefaultbutton3", Value::Integer(512)},
        {"vbok", Value::Integer(vbOK)},
        {"vbcancel", Value::Integer(vbCancel)},
        {"vbabort", Value::Integer(vbAbort)},
        {"vbretry", Value::Integer(vbRetry)},
        {"vbignore", Value::Integer(vbIgnore)},
        {"vbyes", Value::Integer(vbYes)},
        {"vbno", Value::Integer(vbNo)},
        {"vbsunday", Value::Integer(1)},
        {"vbmonday", Value::Integer(2)},
        {"vbtuesday", Value::Integer(3)},
        {"vbwednesday", Value::Integer(4)},
        {"vbthursday", Value::Integer(5)},
        {"vbfriday", Value::Integer(6)},
        {"vbsaturday", Value::Integer(7)},
        {"vbblack", Value::Long(0x000000)},
        {"vbred", Value::Long(0x0000FF)},
        {"vbgreen", Value::Long(0x00FF00)},
        {"vbyellow", Value::Long(0x00FFFF)},
        {"vbblue", Value::Long(0xFF0000)},
        {"vbmagenta", Value::Long(0xFF00FF)},
        {"vbcyan", Value::Long(0xFFFF00)},
        {"vbwhite", Value::Long(0xFFFFFF)},
        {"vbtwips", Value::Integer(vbTwips)},
        {"vbpixels", Value::Integer(vbPixels)},
        {"vbfssolid", Value::Integer(vbFSSolid)},
        {"vbfstransparent", Value::Integer(vbFSTransparent)},
        {"vbleftbutton", Value::Integer(vbLeftButton)},
        {"vbrightbutton", Value::Integer(vbRightButton)},
        {"vbmiddlebutton", Value::Integer(vbMiddleButton)},
        {"vbshiftmask", Value::Integer(vbShiftMask)},
        {"vbctrlmask", Value::Integer(vbCtrlMask)},
        {"vbaltmask", Value::Integer(vbAltMask)},
        {"vbkeyleft", Value::Integer(37)},
        {"vbkeyup", Value::Integer(38)},
        {"vbkeyright", Value::Integer(39)},
        {"vbkeydown", Value::Integer(40)},
        {"vbkeyspace", Value::Integer(32)},
        {"vbkeyreturn", Value::Integer(13)},
        {"vbkeyescape", Value::Integer(27)},
        {"vbkeyback", Value::Integer(8)},
        {"vbkeytab", Value::Integer(9)},
    };
    // vbKeyA to vbKeyZ and vbKey0 to vbKey9 are the codes of their characters.
    if (name.size() == 6 && name.substr(0, 5) == "vbkey") {
        // The last character is expected lower case as well: vbkeyq gives the code of Q, and
        // vbkey7 the code of 7.
        const char c = name[5];
        if (c >= 'a' && c <= 'z')
            return Value::Integer(std::int16_t(c - 'a' + 'A'));
        if (c >= '0' && c <= '9')
            return Value::Integer(std::int16_t(c));
    }
    // Any other name, vbkey with some other last character included, is looked up in the table.
    const auto it = constants.find(name);
    if (it == constants.end())
        return std::nullopt;
    return it->second;
}

// Advances a 24-bit state and divides it by 2 to the 24, so every result lies in [0, 1); lastRnd
// keeps it for Rnd(0).
double NextRnd(Machine& m) {
    m.rndState = (m.rndState * 1140671485u + 12820163u) & 0xFFFFFFu;
    m.lastRnd = m.rndState / 16777216.0;
    return m.lastRnd;
}

} // namespace basic
