// Line kinds and the tutor's wait.

#include "lessons/BTutor.h"
#include "platform/win/Clock.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace std::string_literals;

// Pairs an input line with the kind it must classify as. The `enum` keyword is needed in the
// field's type because LineKind is also called as a function here, and that function name hides
// the plain type name.
struct KindCase {
    std::string line;
    enum LineKind kind;
};

TEST(LineKind, ClassifiesByTheFirstTwoCharacters) {
    // The rule these cases pin down: a line under two characters is lkShort. Otherwise only '~'
    // followed by a lowercase t, c, b, p or s selects a marker kind, and anything after those two
    // characters is ignored. Uppercase or other letters, a leading blank, a non-ASCII first byte,
    // or a NUL as second byte all give lkText.
    const KindCase cases[] = {
        {"", lkShort},
        {"x", lkShort},
        {"~", lkShort},
        {"~t", lkTitle},
        {"~tAbout Ostrel", lkTitle},
        {"~t ", lkTitle},
        {"~c", lkCodeHeader},
        {"~cExample 07", lkCodeHeader},
        {"~b", lkBreak},
        {"~bwhatever", lkBreak},
        {"~p", lkPause},
        {"~s", lkSectionEnd},
        {"~s!", lkSectionEnd},
        {"~T", lkText},
        {"~C07", lkText},
        {"~x", lkText},
        {"~~", lkText},
        {" ~t", lkText},
        {"t~", lkText},
        {"PRINT A", lkText},
        {"\xA0~", lkText},
        {"~\0"s, lkText},
    };
    // The quoted line streamed after the check names the input that failed.
    for (const KindCase& c : cases)
        EXPECT_EQ(LineKind(c.line), c.kind) << '"' << c.line << '"';
}

// Fixes the number behind each kind, so reordering or inserting into the enumeration shows up
// here.
TEST(LineKind, ValuesAreTheNumberedKinds) {
    EXPECT_EQ(int(lkText), 0);
    EXPECT_EQ(int(lkTitle), 1);
    EXPECT_EQ(int(lkCodeHeader), 2);
    EXPECT_EQ(int(lkBreak), 3);
    EXPECT_EQ(int(lkPause), 4);
    EXPECT_EQ(int(lkSectionEnd), 5);
    EXPECT_EQ(int(lkShort), 6);
}

// Advances at most `step` ms per sleep, as a coarse real timer might, and
// records every sleep.
class SteppingClock : public VirtualClock {
  public:
    // step caps how far one sleep moves the virtual counter.
    SteppingClock(DWORD start, DWORD step) : VirtualClock(start), step_(step) {}
    // Counts the call, then advances by the smaller of the request and step, so a long request can
    // end early the way a coarse timer would.
    void sleep(DWORD milliseconds) override {
        ++sleeps;
        advance(std::min(milliseconds, step_));
    }
    int sleeps = 0;

  private:
    DWORD step_;
};

// Installs the clock that Delay reads and sleeps on. The destructor installs nullptr so no later
// test keeps a pointer to a clock local that has already gone.
class DelayTest : public testing::Test {
  protected:
    void Use(Clock& clock) { InstallClock(&clock); }
    ~DelayTest() override { InstallClock(nullptr); }
};

// Delay waits until the counter is past the target, so it sleeps ms + 1 in all. Start 1000 with ms
// 300 sleeps 301 and ends at 1301, and ms 0 still sleeps 1. Start 0xFFFFFF00 plus 301 passes 2^32
// and ends at 45, so the wait must compare correctly across the wrap.
TEST_F(DelayTest, WaitsUntilTheCounterIsPastTheTarget) {
    struct Case {
        DWORD start;
        int ms;
    };
    // The last start makes the counter wrap during the wait.
    for (const Case c : {Case{1000, 300}, Case{1000, 200}, Case{5, 0}, Case{0xFFFFFF00u, 300}}) {
        VirtualClock clock(c.start);
        Use(clock);
        Delay(c.ms);
        EXPECT_EQ(clock.totalSlept(), DWORD(c.ms) + 1) << c.start << " + " << c.ms;
        // Casting the sum back to DWORD makes the expected tick wrap the same way the counter
        // does.
        EXPECT_EQ(clock.tickCount(), DWORD(c.start + DWORD(c.ms) + 1));
    }
}

// Sleeps are capped at 70, so from 1000 the counter goes 1070, 1140, 1210, 1280, then a fifth
// sleep of 21 lands exactly on 1301. That exact tick shows Delay asks only for the time still
// remaining after each early return.
TEST_F(DelayTest, KeepsSleepingWhenASleepEndsEarly) {
    SteppingClock clock(1000, 70);
    Use(clock);
    Delay(300);
    EXPECT_EQ(clock.tickCount(), 1000u + 301u);
    EXPECT_EQ(clock.sleeps, 5);
}

// Unlike a zero wait, which still sleeps 1 ms, a negative wait sleeps not at all.
TEST_F(DelayTest, NegativeWaitReturnsAtOnce) {
    VirtualClock clock;
    Use(clock);
    Delay(-5);
    EXPECT_EQ(clock.totalSlept(), 0u);
}

// A click waiting in the queue stays there: the window takes no input during a wait.
TEST_F(DelayTest, HandlesNoWaitingMessage) {
    std::vector<UINT> handled;
    CreateWindowParams params;
    // The procedure records every message it is handed before passing it on to the default
    // handling.
    params.proc = MakeWindowProcedure([&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        handled.push_back(msg);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    });
    const HWND hwnd = CreateWindowEx(params);
    // The click sits in the queue before the wait. If Delay dispatched messages, the procedure
    // would record it, and PeekMessage with PM_REMOVE below would then find nothing.
    PostMessage(hwnd, WM_LBUTTONUP, 0, 0);
    VirtualClock clock;
    Use(clock);
    Delay(300);
    EXPECT_EQ(std::count(handled.begin(), handled.end(), WM_LBUTTONUP), 0);
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, hwnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
    DestroyWindow(hwnd);
}

} // namespace
