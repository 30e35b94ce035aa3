// The one clock: the system clock, and a virtual clock that tests install.

#include "platform/win/Clock.h"
#include "platform/win/WinApi.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Installs the virtual clock for each test and removes it afterwards, so later tests get the
// system clock.
class InstalledVirtualClock : public testing::Test {
  protected:
    void SetUp() override { InstallClock(&clock); }
    void TearDown() override { InstallClock(nullptr); }
    // Starts at tick 5000 and date-time 40000.25 days.
    VirtualClock clock{5000, 40000.25};
};

TEST_F(InstalledVirtualClock, SleepAdvancesTicksAndDateTimeWithoutWaiting) {
    EXPECT_EQ(GetTickCount(), 5000u);
    Sleep(300);
    Sleep(200);
    EXPECT_EQ(GetTickCount(), 5500u);
    EXPECT_EQ(clock.totalSlept(), 500u);
    // 500 ms adds 500 / 86400000 of a day.
    EXPECT_DOUBLE_EQ(CurrentClock().now(), 40000.25 + 500.0 / 86400000.0);
}

TEST_F(InstalledVirtualClock, TickCountWrapsAt32Bits) {
    // 0xFFFFFF00 plus 0x200 is 0x100000100; 32 bits keep 0x100.
    VirtualClock nearTheEnd(0xFFFFFF00u);
    InstallClock(&nearTheEnd);
    Sleep(0x200);
    EXPECT_EQ(GetTickCount(), 0x100u);
}

TEST(SystemClock, NowIsLocalTimeAsDaysSinceTheEndOf1899) {
    InstallClock(nullptr);
    const QDateTime local = QDateTime::currentDateTime();
    const double expected =
        QDate(1899, 12, 30).daysTo(local.date()) + local.time().msecsSinceStartOfDay() / 86400000.0;
    EXPECT_NEAR(CurrentClock().now(), expected, 2.0 / 86400.0);
}

TEST(SystemClock, TicksNeverRunBackwards) {
    InstallClock(nullptr);
    const DWORD first = GetTickCount();
    const DWORD second = GetTickCount();
    // The unsigned difference would be huge if ticks went back, so the bound catches that.
    EXPECT_LE(DWORD(second - first), 1000u);
}

} // namespace
