#pragma once
// The one clock of the program. GetTickCount, Sleep and the current local
// date-time all read it, so tests can install a virtual clock and a 300 ms
// wait costs no wall time.

#include "platform/win/WinTypes.h"

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DWORD tickCount() = 0;              // milliseconds, wraps at 2^32
    virtual void sleep(DWORD milliseconds) = 0; // blocks without pumping messages
    virtual double now() = 0;                   // local date-time: days since 1899-12-30
};

Clock& CurrentClock();
// Installs a clock for the rest of the run; nullptr puts the system clock back.
void InstallClock(Clock* clock);

// A clock that only moves when told to, or when someone sleeps on it.
class VirtualClock : public Clock {
  public:
    explicit VirtualClock(DWORD startTicks = 1000, double startNow = 46000.5)
        : ticks_(startTicks), now_(startNow) {}
    DWORD tickCount() override { return ticks_; }
    void sleep(DWORD milliseconds) override { advance(milliseconds); }
    double now() override { return now_; }
    void advance(DWORD milliseconds) {
        ticks_ += milliseconds;
        now_ += milliseconds / 86400000.0;
    }
    void setNow(double dateTime) { now_ = dateTime; }
    DWORD totalSlept() const { return ticks_ - start_; }

  private:
    DWORD ticks_;
    DWORD start_ = ticks_;
    double now_;
};
