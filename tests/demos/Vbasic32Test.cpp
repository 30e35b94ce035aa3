/*
 * Checks the text and date helpers against tables of cases. Val reads a leading decimal or $-hex
 * number, Left, Right and Mid cut a string, and Month takes the month from an encoded date plus a
 * time of day. Each helper has parameterised suites whose case structs carry the inputs and the
 * expected result, and a failing case prints its input. Val's suites group cases by how the text
 * is read, and Cut routes each case to one helper by its function name.
 */
#include "demos/Vbasic32.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// One Val input and the number it must give; a text with no readable number expects 0.
struct ValCase {
    const char* text;
    int expected;
};

class ValTest : public testing::TestWithParam<ValCase> {};

TEST_P(ValTest, ReadsTheNumberAtTheStart) {
    // The text is streamed inside quotes so that leading or trailing spaces show in a failure
    // message.
    EXPECT_EQ(Val(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Decimal reading skips leading spaces, takes one sign, then digits up to the first other
// character: "37.9" gives 37 and "1e3" gives 1, so fractions and exponents are not read.
INSTANTIATE_TEST_SUITE_P(Decimal, ValTest,
                         testing::Values(ValCase{"37", 37}, ValCase{"   37", 37},
                                         ValCase{"+37", 37}, ValCase{"-37", -37},
                                         ValCase{"37abc", 37}, ValCase{"37 ", 37},
                                         ValCase{"37.9", 37}, ValCase{"3 7", 3}, ValCase{"07", 7},
                                         ValCase{" 7", 7}, ValCase{"2.5", 2}, ValCase{"1e3", 1},
                                         ValCase{"0", 0}));

// A tab is not skipped the way a space is, so "\t5" gives 0. A sign followed by a space, another
// sign or $ reads nothing, and so does $ alone or before a non-hex character.
INSTANTIATE_TEST_SUITE_P(NoNumber, ValTest,
                         testing::Values(ValCase{"", 0}, ValCase{"   ", 0}, ValCase{"-", 0},
                                         ValCase{"abc", 0}, ValCase{"x37", 0}, ValCase{"- 5", 0},
                                         ValCase{"-$10", 0}, ValCase{"+$10", 0}, ValCase{"0x1F", 0},
                                         ValCase{"\t5", 0}, ValCase{"--5", 0}, ValCase{"+-5", 0},
                                         ValCase{"$", 0}, ValCase{"$G", 0}));

// Hex digits of either case are read up to the first non-hex character, and only the low 32 bits
// are kept: "$80000000" gives INT_MIN, and of "$123456789" only 0x23456789 remains.
INSTANTIATE_TEST_SUITE_P(Hexadecimal, ValTest,
                         testing::Values(ValCase{"$1F", 31}, ValCase{"$1f", 31},
                                         ValCase{"  $10", 16}, ValCase{"$1G", 1},
                                         ValCase{"$7FFFFFFF", INT_MAX},
                                         ValCase{"$80000000", INT_MIN}, ValCase{"$FFFFFFFF", -1},
                                         ValCase{"$123456789", 0x23456789},
                                         ValCase{"$100000000", 0}));

// A leading minus still applies when other characters follow the digits: "-2.5" stops at the dot
// and gives -2.
INSTANTIATE_TEST_SUITE_P(SignKeptBeforeOtherCharacters, ValTest,
                         testing::Values(ValCase{"-12 ", -12}, ValCase{"-12abc", -12},
                                         ValCase{"-2.5", -2}));

// Unlike hex, decimal clamps instead of wrapping: any value past INT_MAX or below INT_MIN gives
// that limit, while a long run of leading zeros still reads as 12.
INSTANTIATE_TEST_SUITE_P(BeyondThirtyTwoBits, ValTest,
                         testing::Values(ValCase{"2147483647", INT_MAX},
                                         ValCase{"2147483648", INT_MAX},
                                         ValCase{"99999999999999999999999999", INT_MAX},
                                         ValCase{"-2147483648", INT_MIN},
                                         ValCase{"-2147483649", INT_MIN},
                                         ValCase{"-99999999999999999999999999", INT_MIN},
                                         ValCase{"0000000000000000000000000012", 12}));

// One call of Left, Right or Mid with its arguments and the expected result; function picks the
// helper.
struct CutCase {
    const char* function;
    std::string text;
    int start; // unused by Left and Right
    int count;
    std::string expected;
};

// Any name other than Left or Right goes to Mid.
std::string Cut(const CutCase& c) {
    const std::string function = c.function;
    if (function == "Left")
        return Left(c.text, c.count);
    if (function == "Right")
        return Right(c.text, c.count);
    return Mid(c.text, c.start, c.count);
}

class CutTest : public testing::TestWithParam<CutCase> {};

TEST_P(CutTest, CutsWithinTheText) {
    const CutCase& c = GetParam();
    EXPECT_EQ(Cut(c), c.expected) << c.function << "(\"" << c.text << "\", " << c.start << ", "
                                  << c.count << ")";
}

// Left gives the first count characters: all of them when count exceeds the length, none when
// count is zero or negative, down to INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Left, CutTest,
    testing::Values(CutCase{"Left", "Two Three One", 0, 3, "Two"},
                    CutCase{"Left", "abc", 0, 5, "abc"}, CutCase{"Left", "abc", 0, 3, "abc"},
                    CutCase{"Left", "abc", 0, 0, ""}, CutCase{"Left", "abc", 0, -1, ""},
                    CutCase{"Left", "", 0, 2, ""}, CutCase{"Left", "abc", 0, INT_MAX, "abc"},
                    CutCase{"Left", "abc", 0, INT_MIN, ""}));

// Right takes from the end: "abcdef" with 2 gives "ef", and a count beyond the length, up to
// INT_MAX, gives the whole text.
INSTANTIATE_TEST_SUITE_P(
    Right, CutTest,
    testing::Values(CutCase{"Right", "Two Three One", 0, 3, "One"},
                    CutCase{"Right", "ab", 0, 2, "ab"}, CutCase{"Right", "a", 0, 2, "a"},
                    CutCase{"Right", "abc", 0, 0, ""}, CutCase{"Right", "ab", 0, 2 - 2, ""},
                    CutCase{"Right", "abc", 0, -4, ""}, CutCase{"Right", "", 0, 1, ""},
                    CutCase{"Right", "abc", 0, INT_MAX, "abc"},
                    CutCase{"Right", "abcdef", 0, 2, "ef"}));

// Mid counts start from 1 and treats a start below 1 as 1, so -3 with 2 gives "ab". A start past
// the end gives an empty string, and count is cut to what is left, so 3 with INT_MAX gives "cdef".
INSTANTIATE_TEST_SUITE_P(
    Mid, CutTest,
    testing::Values(CutCase{"Mid", "Two Three One", 5, 5, "Three"},
                    CutCase{"Mid", "abcdef", 5, 10, "ef"}, CutCase{"Mid", "abcdef", 7, 1, ""},
                    CutCase{"Mid", "abcdef", -3, 2, "ab"}, CutCase{"Mid", "abcdef", 0, 3, "abc"},
                    CutCase{"Mid", "abcdef", 2, -1, ""}, CutCase{"Mid", "abcdef", 2, 0, ""},
                    CutCase{"Mid", "abcdef", 6, 1, "f"}, CutCase{"Mid", "abcdef", 1, 6, "abcdef"},
                    CutCase{"Mid", "", 1, 1, ""}, CutCase{"Mid", "abcdef", INT_MIN, 1, "a"},
                    CutCase{"Mid", "abcdef", INT_MAX, 1, ""},
                    CutCase{"Mid", "abcdef", 3, INT_MAX, "cdef"}));

// A calendar date plus a fraction of a day added to its encoded value.
struct MonthCase {
    WORD year, month, day;
    double timeOfDay;
    int expected;
};

class MonthTest : public testing::TestWithParam<MonthCase> {};

TEST_P(MonthTest, GivesTheMonthOfTheDate) {
    const MonthCase& c = GetParam();
    EXPECT_EQ(Month(EncodeDate(c.year, c.month, c.day) + c.timeOfDay), c.expected);
}

// Times up to 0.9999 on the last day of a month stay in that month, across years 1 to 9999.
INSTANTIATE_TEST_SUITE_P(
    AnyTimeOfDay, MonthTest,
    testing::Values(MonthCase{2023, 12, 31, 0.0, 12}, MonthCase{2023, 12, 31, 0.5, 12},
                    MonthCase{2023, 12, 31, 0.9999, 12}, MonthCase{2024, 1, 1, 0.0, 1},
                    MonthCase{2024, 1, 1, 0.25, 1}, MonthCase{2024, 1, 1, 0.9999, 1},
                    MonthCase{2024, 2, 29, 0.5, 2}, MonthCase{2024, 5, 15, 0.5, 5},
                    MonthCase{2024, 9, 1, 0.0, 9}, MonthCase{1899, 12, 29, 0.0, 12},
                    MonthCase{1, 1, 1, 0.0, 1}, MonthCase{9999, 12, 31, 0.9, 12}));

// Negative values are also read as dates: -1.25 gives December and -31 gives November.
TEST(MonthTest, NegativeValuesCountDaysBackFromTheEndOf1899) {
    EXPECT_EQ(Month(-1.25), 12);
    EXPECT_EQ(Month(-31), 11);
}

} // namespace
