/*
 * Checks FloatToStr against fixed expected strings: parameterised cases for fixed and scientific
 * notation, infinities and NaN, plus a separate test of the locale's decimal separator. Each
 * parameterised case runs under the C locale set in SetUp, so the separator is a full stop.
 * TearDown then puts back the default that was saved when the fixture was built.
 */
#include "platform/vcl/FloatFormat.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <limits>

namespace {

struct FloatCase {
    double value;
    const char* expected;
};

class FloatToStrTest : public testing::TestWithParam<FloatCase> {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(saved); }
    // Built with the fixture before SetUp runs, so it holds the default locale that TearDown must
    // restore.
    const QLocale saved;
};

TEST_P(FloatToStrTest, WritesTheGeneralFormat) {
    EXPECT_EQ(FloatToStr(GetParam().value), GetParam().expected);
}

// The areas of circles as the demo computes them: r * 3.14 * r.
double Area(double r) {
    return r * 3.14 * r;
}

// Area squares the radius, so Area(-3) gives 9 * 3.14 = 28.26 like Area(3); near 1.448E19 only 15
// significant digits are kept, in E form.
INSTANTIATE_TEST_SUITE_P(CircleAreas, FloatToStrTest,
                         testing::Values(FloatCase{Area(2), "12.56"}, FloatCase{Area(10), "314"},
                                         FloatCase{Area(0), "0"}, FloatCase{Area(-3), "28.26"},
                                         FloatCase{Area(2147483647), "1.44806940843758E19"},
                                         FloatCase{Area(-2147483648.0), "1.4480694097862E19"}));

// 999999999999999.4 rounds to 15 digits and stays fixed, and 0.1 + 0.2 prints as 0.3 because at
// most 15 significant digits are written.
INSTANTIATE_TEST_SUITE_P(
    Fixed, FloatToStrTest,
    testing::Values(FloatCase{-0.0, "0"}, FloatCase{100, "100"}, FloatCase{-1.5, "-1.5"},
                    FloatCase{0.1 + 0.2, "0.3"}, FloatCase{1.0 / 3, "0.333333333333333"},
                    FloatCase{2.0 / 3, "0.666666666666667"}, FloatCase{9.9999999999999999, "10"},
                    FloatCase{0.0001, "0.0001"}, FloatCase{0.00012345, "0.00012345"},
                    FloatCase{123456789012345, "123456789012345"},
                    FloatCase{999999999999999.4, "999999999999999"}));

INSTANTIATE_TEST_SUITE_P(Scientific, FloatToStrTest,
                         testing::Values(FloatCase{1e-7, "1E-7"}, FloatCase{0.00001, "1E-5"},
                                         FloatCase{0.000012345, "1.2345E-5"},
                                         FloatCase{1e15, "1E15"},
                                         FloatCase{999999999999999.9, "1E15"},
                                         FloatCase{1234567890123456, "1.23456789012346E15"},
                                         FloatCase{1e300, "1E300"}, FloatCase{-1e-300, "-1E-300"},
                                         FloatCase{-2.5e20, "-2.5E20"}));

INSTANTIATE_TEST_SUITE_P(
    NotANumber, FloatToStrTest,
    testing::Values(FloatCase{std::numeric_limits<double>::infinity(), "INF"},
                    FloatCase{-std::numeric_limits<double>::infinity(), "-INF"},
                    FloatCase{std::numeric_limits<double>::quiet_NaN(), "NAN"}));

TEST(FloatToStrLocaleTest, UsesTheUsersDecimalSeparator) {
    // Taken before the default changes and put back at the end, so later tests see the old locale.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FloatToStr(12.56), "12,56");
    EXPECT_EQ(FloatToStr(1.44806940843758E19), "1,44806940843758E19");
    EXPECT_EQ(FloatToStr(314), "314");
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(FloatToStr(12.56), "12.56") << "a separator beyond 8 bits falls back to a full stop";
    QLocale::setDefault(saved);
}

} // namespace
