/*
 * Supplies the process-wide clock: a built-in system clock, or one installed with InstallClock,
 * which CurrentClock then returns to GetTickCount and Sleep. The system clock takes ticks from the
 * steady clock and builds the local date-time as fractional days since 30 December 1899.
 */
#include "platform/win/Clock.h"

#include "platform/win/WinApi.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

// 30 December 1899, the day the date-time count starts, is 25569 days before
// 1 January 1970.
constexpr double UnixEpochAsDateTime = 25569.0;

class SystemClock : public Clock {
  public:
    DWORD tickCount() override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        // Truncating to DWORD makes the count wrap after 2^32 milliseconds, about 49.7 days.
        return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void sleep(DWORD milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    double now() override {
        using namespace std::chrono;
        const auto moment = system_clock::now();
        const std::time_t seconds = system_clock::to_time_t(moment);
        std::tm local{};
        // The local calendar date is turned back into a day count through sys_days, so the day
        // number carries no time-zone offset; the zone enters only through the local hour, minute
        // and second.
        localtime_r(&seconds, &local);
        const auto day = sys_days{year{local.tm_year + 1900} / month{unsigned(local.tm_mon + 1)} /
                                  std::chrono::day{unsigned(local.tm_mday)}};
        // to_time_t drops the fraction of a second, so the milliseconds are taken separately.
        const long long millis =
            duration_cast<milliseconds>(moment.time_since_epoch()).count() % 1000;
        const double secondsOfDay =
            local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + double(millis) / 1000.0;
        // For 2 January 1970 at 06:00:00 local time, the day count is 1 and secondsOfDay is 21600,
        // giving 25569 + 1 + 0.25 = 25570.25.
        return UnixEpochAsDateTime + double(day.time_since_epoch().count()) +
               secondsOfDay / 86400.0;
    }
};

SystemClock systemClock;
// Not owned; whoever installs a clock must keep it alive until it is replaced or reset with
// nullptr.
Clock* installedClock = nullptr;

} // namespace

Clock& CurrentClock() {
    return installedClock ? *installedClock : systemClock;
}

void InstallClock(Clock* clock) {
    installedClock = clock;
}

DWORD GetTickCount() {
    return CurrentClock().tickCount();
}

void Sleep(DWORD milliseconds) {
    CurrentClock().sleep(milliseconds);
}
