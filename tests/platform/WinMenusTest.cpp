// Menus, the system menu, pop-up menus and the thread mouse hook.

#include "tests/platform/WinTestWindow.h"

#include "platform/win/WindowWidgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

void DrainPostedMessages() {
    QCoreApplication::sendPostedEvents();
}

// Answers every pop-up menu with a chosen id and remembers what it was shown.
class ScriptedPopupMenus : public PopupMenuRunner {
  public:
    ScriptedPopupMenus() { InstallPopupMenuRunner(this); }
    ~ScriptedPopupMenus() override { InstallPopupMenuRunner(nullptr); }
    ScriptedPopupMenus(const ScriptedPopupMenus&) = delete;
    ScriptedPopupMenus& operator=(const ScriptedPopupMenus&) = delete;

    UINT run(HMENU menu, POINT position, HWND owner) override {
        shownMenu = menu;
        shownAt = position;
        shownOwner = owner;
        ++count;
        if (whileOpen)
            whileOpen();
        return answer;
    }
    UINT answer = 0;
    std::function<void()> whileOpen;
    HMENU shownMenu = nullptr;
    POINT shownAt;
    HWND shownOwner = nullptr;
    int count = 0;
};

// ---- menu items ------------------------------------------------------------------------

TEST(MenuItems, EnableGreyAndDefaultByCommand) {
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 10, "&Open");
    AppendMenu(menu, MF_SEPARATOR, 0, "");
    AppendMenu(menu, MF_STRING | MF_GRAYED, 11, "&Save");

    EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND), 0u);
    EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), UINT(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(menu, 99, MF_BYCOMMAND), 0xFFFFFFFFu);

    EXPECT_EQ(EnableMenuItem(menu, 10, MF_GRAYED), UINT(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(menu, 10, MF_ENABLED), UINT(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, 99, MF_GRAYED), 0xFFFFFFFFu);

    EXPECT_EQ(GetMenuDefaultItem(menu), -1);
    EXPECT_TRUE(SetMenuDefaultItem(menu, 11, 0));
    EXPECT_EQ(GetMenuDefaultItem(menu), 11);
    EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), UINT(MF_GRAYED | MF_DEFAULT));
    EXPECT_TRUE(SetMenuDefaultItem(menu, 0, 1));
    EXPECT_EQ(GetMenuDefaultItem(menu), 10);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(DestroyMenu(menu));
}

TEST(SystemMenu, HoldsTheClassicCommandsWithCloseAsDefault) {
    TestWindow window;
    const HMENU menu = GetSystemMenu(window.hwnd, false);
    ASSERT_NE(menu, nullptr);
    const UINT expected[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
    for (UINT position = 0; position < std::size(expected); ++position) {
        if (expected[position] == 0)
            EXPECT_EQ(GetMenuState(menu, position, MF_BYPOSITION), UINT(MF_SEPARATOR));
        else
            EXPECT_NE(GetMenuState(menu, expected[position], MF_BYCOMMAND), 0xFFFFFFFFu);
    }
    EXPECT_EQ(GetMenuDefaultItem(menu), int(SC_CLOSE));
}

TEST(SystemMenu, EachWindowHasItsOwnAndRevertingStartsAfresh) {
    TestWindow first, second;
    const HMENU menu = GetSystemMenu(first.hwnd, false);
    EXPECT_EQ(GetSystemMenu(first.hwnd, false), menu);
    EXPECT_NE(GetSystemMenu(second.hwnd, false), menu);
    EnableMenuItem(menu, SC_MOVE, MF_GRAYED);
    EXPECT_EQ(GetSystemMenu(first.hwnd, true), nullptr);
    EXPECT_EQ(GetMenuState(GetSystemMenu(first.hwnd, false), SC_MOVE, MF_BYCOMMAND), 0u);
}

// ---- pop-up menus ------------------------------------------------------------------------

TEST(PopupMenu, TheChosenItemIsPostedToTheOwnerAsCommand) {
    TestWindow window;
    MessageRecorder recorder;
    recorder.attach(window.hwnd);
    ScriptedPopupMenus menus;
    menus.answer = SC_CLOSE;
    const HMENU menu = GetSystemMenu(window.hwnd, false);
    ASSERT_TRUE(TrackPopupMenu(menu, 0, 50, 60, 0, window.hwnd, nullptr));
    EXPECT_EQ(menus.shownMenu, menu);
    EXPECT_EQ(menus.shownOwner, window.hwnd);
    EXPECT_EQ(menus.shownAt, (POINT{50, 60}));
    EXPECT_TRUE(recorder.only(WM_COMMAND).empty()) << "not before the menu call returns";
    DrainPostedMessages();
    const auto commands = recorder.only(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, WPARAM(SC_CLOSE));
    EXPECT_TRUE(IsWindow(window.hwnd)) << "a command is not a system command";
}

TEST(PopupMenu, NothingChosenPostsNothing) {
    TestWindow window;
    MessageRecorder recorder;
    recorder.attach(window.hwnd);
    ScriptedPopupMenus menus;
    TrackPopupMenu(GetSystemMenu(window.hwnd, false), 0, 50, 60, 0, window.hwnd, nullptr);
    DrainPostedMessages();
    EXPECT_TRUE(recorder.only(WM_COMMAND).empty());
}

TEST(PopupMenu, VerticalMenuOpensBelowTheExcludedStripOrAboveWithoutRoom) {
    TestWindow window;
    ScriptedPopupMenus menus;
    const HMENU menu = GetSystemMenu(window.hwnd, false);
    TPMPARAMS params;
    params.rcExclude = {100, 104, 101, 122};
    TrackPopupMenuEx(menu, TPM_VERTICAL, 100, 122, window.hwnd, &params);
    EXPECT_EQ(menus.shownAt, (POINT{100, 122}));

    // The whole window excluded, the menu asked for inside it: below the window.
    params.rcExclude = {100, 100, 500, 400};
    TrackPopupMenuEx(menu, TPM_VERTICAL, 100, 140, window.hwnd, &params);
    EXPECT_EQ(menus.shownAt, (POINT{100, 400}));

    const int screenBottom = GetSystemMetrics(SM_CYSCREEN);
    params.rcExclude = {100, screenBottom - 30, 101, screenBottom - 12};
    TrackPopupMenuEx(menu, TPM_VERTICAL, 100, screenBottom - 12, window.hwnd, &params);
    EXPECT_LT(menus.shownAt.y, screenBottom - 30);
    EXPECT_GT(menus.shownAt.y, screenBottom - 400);
}

TEST(PopupMenu, SystemMenuFromTheIconCarriesOutTheSystemCommand) {
    TestWindow window;
    ScriptedPopupMenus menus;
    menus.answer = SC_MAXIMIZE;
    HMENU shown = nullptr;
    UINT restoreState = 0, maximizeState = 0;
    menus.whileOpen = [&] {
        shown = menus.shownMenu;
        restoreState = GetMenuState(shown, SC_RESTORE, MF_BYCOMMAND);
        maximizeState = GetMenuState(shown, SC_MAXIMIZE, MF_BYCOMMAND);
    };
    SendMessage(window.hwnd, WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(110, 110));
    EXPECT_EQ(shown, GetSystemMenu(window.hwnd, false));
    EXPECT_EQ(restoreState & MF_GRAYED, UINT(MF_GRAYED)) << "a normal window cannot be restored";
    EXPECT_EQ(maximizeState & MF_GRAYED, 0u);
    EXPECT_EQ(menus.shownAt, (POINT{104, 122})) << "below the caption";
    EXPECT_TRUE(IsZoomed(window.hwnd));
}

TEST(MenuBar, PressingAnItemOpensItsDropDownAndPostsTheChoice) {
    TestWindow window;
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 41, "E&xit");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(file), "&File");
    SetMenu(window.hwnd, bar);
    EXPECT_EQ(GetMenu(window.hwnd), bar);
    MessageRecorder recorder;
    recorder.attach(window.hwnd);
    ScriptedPopupMenus menus;
    menus.answer = 41;
    SendMessage(window.hwnd, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(108, 130));
    EXPECT_EQ(menus.shownMenu, file);
    EXPECT_EQ(menus.shownAt, (POINT{104, 142})) << "below the menu bar item";
    DrainPostedMessages();
    ASSERT_EQ(recorder.only(WM_COMMAND).size(), 1u);
    EXPECT_EQ(recorder.only(WM_COMMAND)[0].wParam, WPARAM(41));
}

// The real menu, driven from inside its own modal loop.
void WhenMenuOpens(std::function<void(QWidget& menu)> act) {
    QTimer::singleShot(0, [act] {
        if (QWidget* menu = QApplication::activePopupWidget())
            act(*menu);
    });
}

void SendKey(QWidget& widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

TEST(QtPopupMenu, KeyboardChoiceIsReturnedAsTheCommand) {
    TestWindow window;
    MessageRecorder recorder;
    recorder.attach(window.hwnd);
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 5, "&First");
    AppendMenu(menu, MF_STRING, 6, "&Second");
    WhenMenuOpens([](QWidget& shown) {
        SendKey(shown, Qt::Key_Down);
        SendKey(shown, Qt::Key_Down);
        SendKey(shown, Qt::Key_Return);
    });
    TrackPopupMenu(menu, 0, 10, 10, 0, window.hwnd, nullptr);
    DrainPostedMessages();
    ASSERT_EQ(recorder.only(WM_COMMAND).size(), 1u);
    EXPECT_EQ(recorder.only(WM_COMMAND)[0].wParam, WPARAM(6));
    DestroyMenu(menu);
}

TEST(QtPopupMenu, APressOnAFrameThatClosesTheMenuWaitsInTheQueue) {
    TestWindow window;
    ShowWindow(window.hwnd, SW_SHOW);
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 5, "&First");
    WhenMenuOpens([](QWidget& shown) {
        const QPointF caption(300, 112); // on the window's caption, far from the menu
        QMouseEvent press(QEvent::MouseButtonPress, shown.mapFromGlobal(caption), caption,
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&shown, &press);
    });
    TrackPopupMenu(menu, 0, 600, 500, 0, window.hwnd, nullptr);
    MSG waiting;
    ASSERT_TRUE(PeekMessage(&waiting, window.hwnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(waiting.wParam, WPARAM(HTCAPTION));
    EXPECT_EQ(waiting.lParam, MAKELPARAM(300, 112));
    DestroyMenu(menu);
}

// The second press of a double click reaches a menu as the double click
// alone, and Qt hands the release to the closed menu's window.
TEST(QtPopupMenu, ADoubleClickThatClosesTheMenuWaitsAsAPressAndItsReleaseFollows) {
    TestWindow window;
    ShowWindow(window.hwnd, SW_SHOW);
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 5, "&First");
    WhenMenuOpens([](QWidget& shown) {
        const QPointF caption(300, 112);
        const QPointF local = shown.mapFromGlobal(caption);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, local, caption, Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&shown, &doubleClick);
        QMouseEvent release(QEvent::MouseButtonRelease, local, caption, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(shown.windowHandle(), &release);
    });
    TrackPopupMenu(menu, 0, 600, 500, 0, window.hwnd, nullptr);
    MSG press;
    ASSERT_TRUE(PeekMessage(&press, window.hwnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(press.wParam, WPARAM(HTCAPTION));
    EXPECT_FALSE(
        PeekMessage(&press, window.hwnd, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONDBLCLK, PM_NOREMOVE));
    MSG release;
    ASSERT_TRUE(PeekMessage(&release, window.hwnd, WM_NCLBUTTONUP, WM_NCLBUTTONUP, PM_REMOVE));
    EXPECT_EQ(release.wParam, WPARAM(HTCAPTION));
    EXPECT_EQ(release.lParam, MAKELPARAM(300, 112));
    DestroyMenu(menu);
}

// ---- hooks -----------------------------------------------------------------------------

TEST(MouseHook, NewestHookRunsFirstAndPassesOnThroughTheChain) {
    std::vector<std::string> calls;
    HHOOK older = nullptr, newer = nullptr;
    older = SetWindowsHookEx(
        WH_MOUSE,
        [&](int code, WPARAM w, LPARAM l) {
            calls.push_back("older");
            return CallNextHookEx(older, code, w, l);
        },
        GetModuleInstance(), GetWindowThreadProcessId(nullptr, nullptr));
    newer = SetWindowsHookEx(
        WH_MOUSE,
        [&](int code, WPARAM w, LPARAM l) {
            calls.push_back(w == WM_LBUTTONDBLCLK ? "newer dblclk" : "newer");
            EXPECT_EQ(code, HC_ACTION);
            EXPECT_EQ(LParamToPoint(l), (POINT{3, 4}));
            return CallNextHookEx(newer, code, w, l);
        },
        GetModuleInstance(), 0);
    EXPECT_EQ(CallMouseHooks(WM_LBUTTONDBLCLK, {3, 4}), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"newer dblclk", "older"}));

    EXPECT_TRUE(UnhookWindowsHookEx(newer));
    EXPECT_FALSE(UnhookWindowsHookEx(newer));
    calls.clear();
    CallMouseHooks(WM_MOUSEMOVE, {3, 4});
    EXPECT_EQ(calls, (std::vector<std::string>{"older"}));
    UnhookWindowsHookEx(older);
    EXPECT_EQ(SetWindowsHookEx(
                  99, [](int, WPARAM, LPARAM) { return LRESULT(0); }, nullptr, 0),
              nullptr);
}

TEST(MouseHook, SeesMouseEventsOnTheProgramsWindowsWithTheMessage) {
    TestWindow window;
    ShowWindow(window.hwnd, SW_SHOW);
    std::vector<WPARAM> seen;
    const HHOOK hook = SetWindowsHookEx(
        WH_MOUSE, [&](int, WPARAM w, LPARAM) { return seen.push_back(w), LRESULT(0); }, nullptr, 0);
    QWidget control(ClientWidget(window.hwnd));
    control.setGeometry(0, 0, 20, 20);
    control.show();
    QMouseEvent dblclick(QEvent::MouseButtonDblClick, QPointF(2, 2),
                         control.mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
    QApplication::sendEvent(&control, &dblclick);
    QMouseEvent framePress(QEvent::MouseButtonPress, QPointF(200, 12),
                           FrameWidget(window.hwnd)->mapToGlobal(QPointF(200, 12)), Qt::RightButton,
                           Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(FrameWidget(window.hwnd), &framePress);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(seen, (std::vector<WPARAM>{WM_LBUTTONDBLCLK, WM_RBUTTONDOWN}));
}

} // namespace
