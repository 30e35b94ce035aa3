/*
 * Checks day numbers counted from 30 December 1899, where the whole part is the date and the
 * fraction is the time of day. DecodeDate cases cover both ends of the range, negative values,
 * rounding to the millisecond, and out-of-range input. EncodeDate and EncodeTime must throw on
 * fields that cannot exist. Now, Date and Time read a VirtualClock installed around each test.
 * DateToStr and TimeToStr follow the default QLocale, which a fixture puts back after each test.
 */
#include "platform/vcl/DateTime.h"

#include "platform/vcl/Exception.h"
#include "platform/win/Clock.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct DateCase {
    TDateTime value;
    WORD year, month, day;
};

class DecodeDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(DecodeDateTest, SplitsTheWholePartIntoACalendarDate) {
    WORD year = 0, month = 0, day = 0;
    DecodeDate(GetParam().value, year, month, day);
    EXPECT_EQ(year, GetParam().year);
    EXPECT_EQ(month, GetParam().month);
    EXPECT_EQ(day, GetParam().day);
}

// Day 2 is 1 Jan 1900, so day 60 is 28 Feb 1900, since 1900 has no 29 February. Negatives drop
// their fraction toward zero: -1.25 is 29 Dec, while -0.5 stays on day 0. 45351.75 is 18:00 on 29
// Feb 2024.
INSTANTIATE_TEST_SUITE_P(Dates, DecodeDateTest,
                         testing::Values(DateCase{0, 1899, 12, 30}, DateCase{2, 1900, 1, 1},
                                         DateCase{60, 1900, 2, 28}, DateCase{36526, 2000, 1, 1},
                                         DateCase{45351.75, 2024, 2, 29},
                                         DateCase{-1.25, 1899, 12, 29},
                                         DateCase{-0.5, 1899, 12, 30}, DateCase{-693593, 1, 1, 1},
                                         DateCase{2958465.5, 9999, 12, 31}));

// Day 45000 is 15 March 2023. A hair below midnight is midnight, since the
// clock counts milliseconds and no finer; a second below is still the same day.
INSTANTIATE_TEST_SUITE_P(Rounding, DecodeDateTest,
                         testing::Values(DateCase{45000, 2023, 3, 15},
                                         DateCase{45000.9999999999, 2023, 3, 16},
                                         DateCase{45000.99999, 2023, 3, 15}));

// Values past either end land on that end's last valid day, and NaN lands on day 0.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, DecodeDateTest,
    testing::Values(DateCase{1e300, 9999, 12, 31}, DateCase{-1e300, 1, 1, 1},
                    DateCase{std::numeric_limits<double>::infinity(), 9999, 12, 31},
                    DateCase{std::numeric_limits<double>::quiet_NaN(), 1899, 12, 30}));

TEST(EncodeDateTest, CountsDaysFromTheEndOf1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_EQ(EncodeDate(2024, 2, 29), 45351);
}

// 29 February in a non-leap year, month 13, 31 April, and years outside 1 to 9999 all throw.
TEST(EncodeDateTest, RejectsDatesThatDoNotExist) {
    EXPECT_THROW(EncodeDate(2023, 2, 29), Exception);
    EXPECT_THROW(EncodeDate(2023, 13, 1), Exception);
    EXPECT_THROW(EncodeDate(2023, 4, 31), Exception);
    EXPECT_THROW(EncodeDate(0, 1, 1), Exception);
    EXPECT_THROW(EncodeDate(10000, 1, 1), Exception);
}

// 6 hours is 6/24 = 0.25. The last millisecond of a day is one 86400000th short of 1, and each
// field one past its top value throws.
TEST(EncodeTimeTest, GivesTheFractionOfTheDay) {
    EXPECT_EQ(EncodeTime(0, 0, 0, 0), 0);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_NEAR(EncodeTime(23, 59, 59, 999), 1 - 1 / 86400000.0, 1e-12);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), Exception);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), Exception);
    EXPECT_THROW(EncodeTime(0, 0, 60, 0), Exception);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), Exception);
}

// The fixture's clock is installed for each test and removed afterwards, so no other test reads
// it.
class ClockTest : public testing::Test {
  protected:
    void SetUp() override { InstallClock(&clock); }
    void TearDown() override { InstallClock(nullptr); }
    VirtualClock clock;
};

TEST_F(ClockTest, NowDateAndTimeReadTheInstalledClock) {
    const TDateTime moment = EncodeDate(2024, 5, 15) + EncodeTime(13, 45, 30, 0);
    clock.setNow(moment);
    EXPECT_EQ(Now(), moment);
    EXPECT_EQ(Date(), EncodeDate(2024, 5, 15));
    EXPECT_NEAR(Time(), EncodeTime(13, 45, 30, 0), 1e-9);
    // The advance is in milliseconds: 1000 moves the time on by exactly one second.
    clock.advance(1000);
    EXPECT_NEAR(Time(), EncodeTime(13, 45, 31, 0), 1e-9);
}

class LocaleTest : public testing::Test {
  protected:
    void TearDown() override { QLocale::setDefault(saved); }
    static void Use(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    // Holds the default locale as it was when the fixture was built; TearDown restores it so no
    // Use call leaks into later tests.
    const QLocale saved;
};

TEST_F(LocaleTest, DateToStrUsesTheShortDateFormat) {
    // Adding 0.75 puts the moment at 18:00, which the short date must leave out.
    const TDateTime date = EncodeDate(2024, 5, 7) + 0.75;
    Use("en_US");
    EXPECT_EQ(DateToStr(date), "5/7/24");
    Use("de_DE");
    EXPECT_EQ(DateToStr(date), "07.05.24");
    Use("fr_FR");
    EXPECT_EQ(DateToStr(date), "07/05/2024");
}

struct TimeCase {
    const char* locale;
    TDateTime time;
    const char* expected;
};

class TimeToStrTest : public LocaleTest, public testing::WithParamInterface<TimeCase> {};

TEST_P(TimeToStrTest, WritesTheLongTimeWithoutAZone) {
    Use(GetParam().locale);
    EXPECT_EQ(TimeToStr(GetParam().time), GetParam().expected);
}

// The 45000 shows the date part is ignored. -1.25 prints 06:00:00 because its fraction's size is
// 0.25. Milliseconds are dropped, never rounded up, so 23:59:59.999 stays 23:59:59.
INSTANTIATE_TEST_SUITE_P(
    Locales, TimeToStrTest,
    testing::Values(TimeCase{"en_US", 45000 + EncodeTime(13, 45, 30, 0), "1:45:30 PM"},
                    TimeCase{"en_US", EncodeTime(0, 5, 9, 0), "12:05:09 AM"},
                    TimeCase{"en_US", EncodeTime(9, 5, 9, 400), "9:05:09 AM"},
                    TimeCase{"de_DE", EncodeTime(13, 45, 30, 0), "13:45:30"},
                    TimeCase{"de_DE", EncodeTime(9, 5, 9, 0), "09:05:09"},
                    TimeCase{"zh_CN", EncodeTime(13, 45, 30, 0), "13:45:30"},
                    TimeCase{"en_GB", -1.25, "06:00:00"},
                    TimeCase{"en_GB", EncodeTime(23, 59, 59, 999), "23:59:59"}));

// The texts come out in UTF-8, each character as the locale writes it: no "?"
// in place of a character outside Latin-1, and no brackets left empty where a
// locale puts the time zone in them.
struct LocaleTextCase {
    // The locale name given to QLocale, which also names the test instance.
    const char* locale;
    const char* date;
    const char* time;
};

class LocaleTextTest : public LocaleTest, public testing::WithParamInterface<LocaleTextCase> {};

TEST_P(LocaleTextTest, DateAndTimeKeepEveryCharacter) {
    const TDateTime moment = EncodeDate(2026, 12, 17) + EncodeTime(18, 48, 10, 0);
    Use(GetParam().locale);
    EXPECT_EQ(DateToStr(moment), GetParam().date);
    EXPECT_EQ(TimeToStr(moment), GetParam().time);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTextTest,
    testing::Values(LocaleTextCase{"de_DE", "17.12.26", "18:48:10"},
                    LocaleTextCase{"ja_JP", "2026/12/17", "18時48分10秒"},
                    LocaleTextCase{"ko_KR", "26. 12. 17.", "오후 6시 48분 10초"},
                    LocaleTextCase{"ar_EG", "١٧\u200f/١٢\u200f/٢٠٢٦", "٦:٤٨:١٠ م"},
                    LocaleTextCase{"fa_IR", "۲۰۲۶/۱۲/۱۷", "۱۸:۴۸:۱۰"},
                    LocaleTextCase{"bg_BG", "17.12.26 г.", "18:48:10 ч."}),
    [](const testing::TestParamInfo<LocaleTextCase>& info) {
        // Names each instance after its locale, for example .../ja_JP.
        return std::string(info.param.locale);
    });

} // namespace
