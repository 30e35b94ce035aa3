// Window procedures, the default text handling, sending and posting.

#include "platform/win/Clock.h"
#include "tests/platform/WinTestWindow.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

// Handing out Qt's pending posted events is what delivers PostMessage messages to window
// procedures; posting alone delivers nothing.
void DrainPostedMessages() {
    QCoreApplication::sendPostedEvents();
}

TEST(WindowProcChain, NewestProcedureSeesMessagesFirstAndPassesThemOn) {
    std::vector<std::string> order;
    // Declared before the lambdas capture them by reference, so each lambda reads the procedure it
    // replaced once SetWindowProc has stored it there.
    WNDPROC inner, outer;
    TestWindow window; // goes first, while the procedures can still run
    // SetWindowProc returns the procedure that was in place, and the lambda chains to it through
    // CallWindowProc.
    inner = SetWindowProc(window.hwnd, MakeWindowProcedure([&](HWND h, UINT m, WPARAM w, LPARAM l) {
                              if (m == WM_USER)
                                  order.push_back("inner");
                              return CallWindowProc(inner, h, m, w, l);
                          }));
    // Read back so the next replacement can be checked to hand back exactly this procedure.
    const WNDPROC innerProc = GetWindowProc(window.hwnd);
    outer = SetWindowProc(window.hwnd, MakeWindowProcedure([&](HWND h, UINT m, WPARAM w, LPARAM l) {
                              if (m == WM_USER)
                                  order.push_back("outer");
                              return CallWindowProc(outer, h, m, w, l);
                          }));
    EXPECT_EQ(outer, innerProc) << "SetWindowProc returns the procedure it replaced";

    // SendMessage calls the newest procedure directly; outer records, passes on to inner, which
    // records and passes on, giving outer then inner.
    SendMessage(window.hwnd, WM_USER, 0, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
    // The chain ends in the default procedure, which keeps the window text.
    EXPECT_EQ(SendMessage(window.hwnd, WM_GETTEXTLENGTH, 0, 0),
              LRESULT(std::strlen("Test window")));
}

TEST(WindowProcChain, RestoringThePreviousProcedureDetachesTheRecorder) {
    TestWindow window;
    RecordingWindowProc recorder;
    const WNDPROC original = GetWindowProc(window.hwnd);
    recorder.attach(window.hwnd);
    // Putting the original back over the recorder takes the recorder out of the chain, and
    // SetWindowProc hands back the recorder's procedure.
    const WNDPROC recording = SetWindowProc(window.hwnd, original);
    SendMessage(window.hwnd, WM_USER, 0, 0);
    // The log stays empty because the recorder's procedure is no longer called; its destructor
    // then leaves the window alone, since the window's procedure is no longer its own.
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_NE(recording, original);
}

// One row of the WM_GETTEXT table: the size passed as wParam, the count the call must return, and
// what the buffer reads as afterwards.
struct GetTextCase {
    WPARAM bufferSize;
    LRESULT returned;
    std::string content; // what the buffer holds afterwards
    // Printing the buffer size is enough for gtest failure output to tell the rows apart.
    friend std::ostream& operator<<(std::ostream& out, const GetTextCase& c) {
        return out << "buffer of " << c.bufferSize;
    }
};

class DefaultGetText : public testing::TestWithParam<GetTextCase> {};

TEST_P(DefaultGetText, CopiesAtMostSizeMinusOneCharactersAndATerminator) {
    TestWindow window;
    SendMessage(window.hwnd, WM_SETTEXT, 0, LPARAM("Hello"));
    char buffer[16];
    // Every byte starts as '#' and index 15 ends the array, so unwritten bytes show in the
    // compared string and reading it as a C string stays inside the buffer.
    std::memset(buffer, '#', sizeof buffer);
    buffer[15] = '\0';
    // With "Hello" and a size of 3, "He" and a terminator are written and 2 is returned; the count
    // never includes the terminator.
    EXPECT_EQ(SendMessage(window.hwnd, WM_GETTEXT, GetParam().bufferSize, LPARAM(buffer)),
              GetParam().returned);
    EXPECT_EQ(std::string(buffer), GetParam().content);
}

// Size 0 writes nothing, leaving all 15 '#'; size 1 has room only for the terminator; sizes 6 and
// 16 both fit the five letters, so the count stops at 5.
INSTANTIATE_TEST_SUITE_P(BufferSizes, DefaultGetText,
                         testing::Values(GetTextCase{0, 0, std::string(15, '#')},
                                         GetTextCase{1, 0, ""}, GetTextCase{3, 2, "He"},
                                         GetTextCase{5, 4, "Hell"}, GetTextCase{6, 5, "Hello"},
                                         GetTextCase{16, 5, "Hello"}));

TEST(DefaultText, SetTextKeepsTheWindowSystemsCopy) {
    TestWindow window;
    // The default procedure answers 1 when it stores the text.
    EXPECT_EQ(SendMessage(window.hwnd, WM_SETTEXT, 0, LPARAM("Lessons")), 1);
    EXPECT_EQ(GetWindowTextLength(window.hwnd), 7);
    char buffer[8];
    // A buffer of 8 holds the seven letters and the terminator, and 7 is returned as for
    // WM_GETTEXT.
    EXPECT_EQ(GetWindowText(window.hwnd, buffer, 8), 7);
    EXPECT_STREQ(buffer, "Lessons");
    SendMessage(window.hwnd, WM_SETTEXT, 0, 0);
    EXPECT_EQ(SendMessage(window.hwnd, WM_GETTEXTLENGTH, 0, 0), 0) << "a null text empties it";
}

TEST(DefaultText, TextHandledInFrontNeverReachesTheWindowSystem) {
    TestWindow window;
    RecordingWindowProc recorder;
    // The swallowed WM_SETTEXT returns 0 without calling the next procedure, so the default
    // procedure never stores "Other" and the creation text stays.
    recorder.attach(window.hwnd, {WM_SETTEXT});
    SendMessage(window.hwnd, WM_SETTEXT, 0, LPARAM("Other"));
    EXPECT_EQ(GetWindowTextLength(window.hwnd), LRESULT(std::strlen("Test window")));
}

TEST(FrameChange, SetWindowPosWithFrameChangedRepaintsTheWholeFrameAtOnce) {
    TestWindow window;
    RecordingWindowProc recorder;
    recorder.attach(window.hwnd);
    // With moving, sizing, z-order and activation all turned off, SWP_FRAMECHANGED alone must
    // cause exactly one WM_NCPAINT.
    SetWindowPos(window.hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_EQ(recorder.only(WM_NCPAINT).size(), 1u);
    // A wParam of 1 asks for the whole frame rather than a region.
    EXPECT_EQ(recorder.only(WM_NCPAINT)[0].wParam, WPARAM(1));

    // Cleared so the second call is judged only on its own messages.
    recorder.log.clear();
    SetWindowPos(window.hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(recorder.only(WM_NCPAINT).empty()) << "nothing changed, nothing repainted";
}

TEST(FrameChange, ResizingSendsSizeAndRepaintsTheFrame) {
    TestWindow window;
    RecordingWindowProc recorder;
    recorder.attach(window.hwnd);
    // SWP_NOMOVE keeps the left and top of TestWindow's default 100, 100, so a 300 by 200 size
    // gives 100, 100, 400, 300.
    SetWindowPos(window.hwnd, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const auto sizes = recorder.only(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    // Client area of a sizeable captioned window: 4-pixel frame, 19-pixel caption.
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(300 - 8, 200 - 8 - 19));
    EXPECT_EQ(recorder.only(WM_NCPAINT).size(), 1u);
    RECT rect;
    GetWindowRect(window.hwnd, &rect);
    EXPECT_EQ(rect, (RECT{100, 100, 400, 300}));
}

// Each test starts with WM_USER+1 to +3 posted to one window, carrying wParam 1 to 3 and lParam 10
// to 30, with the recorder already attached.
class PostedQueue : public testing::Test {
  protected:
    void SetUp() override {
        recorder.attach(window.hwnd);
        PostMessage(window.hwnd, WM_USER + 1, 1, 10);
        PostMessage(window.hwnd, WM_USER + 2, 2, 20);
        PostMessage(window.hwnd, WM_USER + 3, 3, 30);
    }
    void TearDown() override {
        // Removes whatever is left for any window so later tests never receive it; gtest runs this
        // before the members are destroyed.
        while (PeekMessage(nullptr, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // The recorder is declared after the window, so it is destroyed first and unchains while the
    // window still exists.
    TestWindow window;
    RecordingWindowProc recorder;
};

TEST_F(PostedQueue, PeekWithoutRemovingLeavesTheMessageWaiting) {
    MSG msg;
    // PM_NOREMOVE returns the oldest matching message without taking it, so the second peek sees
    // WM_USER+1 again.
    ASSERT_TRUE(PeekMessage(&msg, window.hwnd, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessage(&msg, window.hwnd, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
    EXPECT_TRUE(recorder.log.empty()) << "posting delivers nothing before the event loop runs";
}

TEST_F(PostedQueue, PeekFiltersByRangeAndRemovesOnlyTheMatch) {
    MSG msg;
    // A one-message range picks WM_USER+2 from the middle of the queue and removes only it.
    ASSERT_TRUE(PeekMessage(&msg, window.hwnd, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(2));
    EXPECT_EQ(msg.lParam, LPARAM(20));
    EXPECT_FALSE(PeekMessage(&msg, window.hwnd, WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
    EXPECT_FALSE(PeekMessage(&msg, window.hwnd, WM_USER + 4, WM_USER + 9, PM_NOREMOVE));

    // The rest arrive in posting order without the removed one, and the queue is then empty.
    DrainPostedMessages();
    EXPECT_EQ(recorder.messages(), (std::vector<UINT>{WM_USER + 1, WM_USER + 3}));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(PostedQueue, DestroyingAWindowDropsItsPostedMessages) {
    TestWindow other;
    PostMessage(other.hwnd, WM_USER + 7, 0, 0);
    // The fixture's window takes its three posted messages with it, so the oldest left is the one
    // posted to the other window.
    DestroyWindow(window.hwnd);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, other.hwnd);
}

TEST(MessageTime, APostedMessageKeepsItsTimeOfPostingUntilItIsHandled) {
    // Installed so that message times come from this clock, which starts at 5000, instead of the
    // real one.
    VirtualClock clock(5000);
    InstallClock(&clock);
    TestWindow window;
    std::vector<DWORD> seen;
    WNDPROC previous;
    previous = SetWindowProc(window.hwnd, MakeWindowProcedure([&](HWND h, UINT m, WPARAM w, LPARAM l) {
                                 if (m == WM_USER)
                                     seen.push_back(GetMessageTime());
                                 return CallWindowProc(previous, h, m, w, l);
                             }));
    PostMessage(window.hwnd, WM_USER, 0, 0);
    // The present becomes 5700 before the send, while the posted message keeps its posting time of
    // 5000.
    clock.advance(700);
    // A sent message is handled during SendMessage and a posted one only when drained, giving 5700
    // then 5000.
    SendMessage(window.hwnd, WM_USER, 0, 0);
    DrainPostedMessages();
    EXPECT_EQ(seen, (std::vector<DWORD>{5700, 5000})) << "sent now, then posted at 5000";
    EXPECT_EQ(GetMessageTime(), DWORD(5700)) << "outside any message it is the present";
    // The lambda captures this test's locals by reference, so it is taken out and the clock
    // uninstalled before they go.
    SetWindowProc(window.hwnd, previous);
    InstallClock(nullptr);
}

TEST(Activation, ChangingTheActiveWindowTellsBothWindowsInOrder) {
    TestWindow first, second;
    ShowWindow(first.hwnd, SW_SHOW);
    // SW_SHOWNA shows the second window without activating it, so the first is still active before
    // the switch.
    ShowWindow(second.hwnd, SW_SHOWNA);
    ASSERT_EQ(GetActiveWindow(), first.hwnd);
    std::vector<RecordedMessage> log;
    RecordingWindowProc a, b;
    a.attach(first.hwnd);
    b.attach(second.hwnd);
    SetActiveWindow(second.hwnd);
    EXPECT_EQ(GetActiveWindow(), second.hwnd);
    // Keeps only activation messages with lParam zeroed, so just handle, message and wParam are
    // compared.
    const auto pick = [](const RecordingWindowProc& r) {
        std::vector<RecordedMessage> out;
        for (const auto& m : r.log)
            if (m.msg == WM_NCACTIVATE || m.msg == WM_ACTIVATE)
                out.push_back({m.hwnd, m.msg, m.wParam, 0});
        return out;
    };
    // The window losing activation hears WM_NCACTIVATE with 0, then WA_INACTIVE; the one gaining
    // it hears 1, then WA_ACTIVE.
    EXPECT_EQ(pick(a), (std::vector<RecordedMessage>{{first.hwnd, WM_NCACTIVATE, 0, 0},
                                                     {first.hwnd, WM_ACTIVATE, WA_INACTIVE, 0}}));
    EXPECT_EQ(pick(b), (std::vector<RecordedMessage>{{second.hwnd, WM_NCACTIVATE, 1, 0},
                                                     {second.hwnd, WM_ACTIVATE, WA_ACTIVE, 0}}));
}

TEST(Closing, SystemCloseBecomesCloseThenDestroy) {
    CreateWindowParams params;
    const HWND hwnd = CreateWindowEx(params);
    // The recorder outlives the window; its destructor skips unchaining because IsWindow is then
    // false.
    RecordingWindowProc recorder;
    recorder.attach(hwnd);
    // The default handling turns SC_CLOSE into WM_CLOSE, whose default handling destroys the
    // window, so the three are logged in that order.
    SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(recorder.messages(), (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST(Closing, AWindowIsHiddenAndDeactivatedBeforeItHearsDestroy) {
    CreateWindowParams params;
    const HWND hwnd = CreateWindowEx(params);
    ShowWindow(hwnd, SW_SHOW);
    int destroys = 0;
    RecordingWindowProc recorder;
    recorder.attach(hwnd);
    // Read back so the checking procedure passes every message on to the recorder, which sits
    // behind it in the chain.
    const WNDPROC recording = GetWindowProc(hwnd);
    SetWindowProc(hwnd, MakeWindowProcedure([&](HWND h, UINT m, WPARAM w, LPARAM l) {
                      // Counting shows the nested DestroyWindow call delivers no second
                      // WM_DESTROY.
                      if (m == WM_DESTROY) {
                          ++destroys;
                          EXPECT_FALSE(IsWindowVisible(h));
                          DestroyWindow(h); // a second request while it goes changes nothing
                      }
                      return CallWindowProc(recording, h, m, w, l);
                  }));
    DestroyWindow(hwnd);
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(IsWindow(hwnd));
    // The window was active after SW_SHOW, so destroying it leaves no active window.
    EXPECT_EQ(GetActiveWindow(), nullptr);
    std::vector<UINT> sequence;
    // Filtering to these four checks their order alone: hiding and deactivation come before
    // WM_DESTROY.
    for (UINT msg : recorder.messages())
        if (msg == WM_SHOWWINDOW || msg == WM_NCACTIVATE || msg == WM_ACTIVATE || msg == WM_DESTROY)
            sequence.push_back(msg);
    EXPECT_EQ(sequence, (std::vector<UINT>{WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_DESTROY}));
}

TEST(Closing, ACloseHandledInFrontKeepsTheWindow) {
    TestWindow window;
    RecordingWindowProc recorder;
    // Swallowing WM_CLOSE stops the default close handling, so SC_CLOSE arrives but the window is
    // not destroyed.
    recorder.attach(window.hwnd, {WM_CLOSE});
    SendMessage(window.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(window.hwnd));
}

TEST(BadHandles, FunctionsRefuseHandlesThatAreNotWindows) {
    TestWindow window;
    // The handle value is kept after destruction to check that each call rejects it.
    const HWND gone = window.hwnd;
    DestroyWindow(window.hwnd);
    RECT rect;
    EXPECT_FALSE(IsWindow(gone));
    // Each call fails in its own way: zero from SendMessage, false from GetWindowRect and
    // PostMessage, and a null device context.
    EXPECT_EQ(SendMessage(gone, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(GetWindowRect(gone, &rect));
    EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
    EXPECT_EQ(GetWindowDC(gone), nullptr);
}

} // namespace
