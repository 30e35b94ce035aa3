// Menus, the system menu, pop-up menus and the thread mouse hook.

#include "tests/platform/WinTestWindow.h"

#include "platform/win/Menu.h"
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

// Commands chosen from a menu are posted, not sent, so tests call this to deliver them before
// reading what the recorder saw.
void DrainPostedMessages() {
    QCoreApplication::sendPostedEvents();
}

// Answers every pop-up menu with a chosen id and remembers what it was shown.
class ScriptedPopupMenus : public PopupMenuRunner {
  public:
    // Only one runner is installed at a time. The destructor removes it, and copying is deleted so
    // that no second object can install or remove the same runner.
    ScriptedPopupMenus() { InstallPopupMenuRunner(this); }
    ~ScriptedPopupMenus() override { InstallPopupMenuRunner(nullptr); }
    ScriptedPopupMenus(const ScriptedPopupMenus&) = delete;
    ScriptedPopupMenus& operator=(const ScriptedPopupMenus&) = delete;

    // Records the menu, position and owner, and counts the call. It runs whileOpen while the menu
    // counts as open, then returns answer; the default answer of 0 means nothing was chosen.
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
    // Item 1 is the separator, so by position it reports MF_SEPARATOR, while command 99 does not
    // exist and reports 0xFFFFFFFF.
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 10, "&Open");
    AppendMenu(menu, MF_SEPARATOR, 0, "");
    AppendMenu(menu, MF_STRING | MF_GRAYED, 11, "&Save");

    EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND), 0u);
    EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), UINT(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(menu, 99, MF_BYCOMMAND), 0xFFFFFFFFu);

    // EnableMenuItem returns the item's previous state, so the first call returns MF_ENABLED and
    // the second returns MF_GRAYED.
    EXPECT_EQ(EnableMenuItem(menu, 10, MF_GRAYED), UINT(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(menu, 10, MF_ENABLED), UINT(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, 99, MF_GRAYED), 0xFFFFFFFFu);

    EXPECT_EQ(GetMenuDefaultItem(menu), -1);
    // A greyed item can still be the default. Its state then carries both flags, and the
    // by-position call that follows makes item 0 (id 10) the default.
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
    // A 0 entry marks the separator at position 5. The other entries are looked up by command, so
    // only the separator's position is fixed.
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
    // Reverting returns nullptr and throws away the changed menu. The next request builds a fresh
    // one in which SC_MOVE is enabled again.
    EXPECT_EQ(GetSystemMenu(first.hwnd, true), nullptr);
    EXPECT_EQ(GetMenuState(GetSystemMenu(first.hwnd, false), SC_MOVE, MF_BYCOMMAND), 0u);
}

// ---- pop-up menus ------------------------------------------------------------------------

TEST(PopupMenu, TheChosenItemIsPostedToTheOwnerAsCommand) {
    TestWindow window;
    RecordingWindowProc recorder;
    recorder.attach(window.hwnd);
    ScriptedPopupMenus menus;
    menus.answer = SC_CLOSE;
    const HMENU menu = GetSystemMenu(window.hwnd, false);
    // SC_CLOSE comes back as a plain WM_COMMAND. It is not acted on as a system command, so the
    // window still exists afterwards.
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
    RecordingWindowProc recorder;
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
    // The strip's bottom is 122, and the menu opens at (100,122). When the whole window rectangle
    // is excluded, the menu moves down to its bottom edge, y 400.
    params.rcExclude = {100, 104, 101, 122};
    TrackPopupMenuEx(menu, TPM_VERTICAL, 100, 122, window.hwnd, &params);
    EXPECT_EQ(menus.shownAt, (POINT{100, 122}));

    // The whole window excluded, the menu asked for inside it: below the window.
    params.rcExclude = {100, 100, 500, 400};
    TrackPopupMenuEx(menu, TPM_VERTICAL, 100, 140, window.hwnd, &params);
    EXPECT_EQ(menus.shownAt, (POINT{100, 400}));

    const int screenBottom = GetSystemMetrics(SM_CYSCREEN);
    // With the strip ending 12 pixels above the screen bottom there is no room below it, so the
    // menu opens above the strip's top.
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
    // The states are read while the menu is open, because that is when the greying for the current
    // window state applies.
    menus.whileOpen = [&] {
        shown = menus.shownMenu;
        restoreState = GetMenuState(shown, SC_RESTORE, MF_BYCOMMAND);
        maximizeState = GetMenuState(shown, SC_MAXIMIZE, MF_BYCOMMAND);
    };
    // A press on the system icon opens the system menu below the caption. The scripted answer
    // SC_MAXIMIZE is then carried out, so the window ends up maximised.
    SendMessage(window.hwnd, WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(110, 110));
    EXPECT_EQ(shown, GetSystemMenu(window.hwnd, false));
    EXPECT_EQ(restoreState & MF_GRAYED, UINT(MF_GRAYED)) << "a normal window cannot be restored";
    EXPECT_EQ(maximizeState & MF_GRAYED, 0u);
    EXPECT_EQ(menus.shownAt, (POINT{104, 122})) << "below the caption";
    EXPECT_TRUE(IsZoomed(window.hwnd));
}

TEST(MenuBar, PressingAnItemOpensItsDropDownAndPostsTheChoice) {
    TestWindow window;
    // The drop-down handle goes in as the item's id, which is what MF_POPUP expects.
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 41, "E&xit");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(file), "&File");
    SetMenu(window.hwnd, bar);
    EXPECT_EQ(GetMenu(window.hwnd), bar);
    RecordingWindowProc recorder;
    recorder.attach(window.hwnd);
    ScriptedPopupMenus menus;
    menus.answer = 41;
    // A press on the menu bar at (108,130) opens the File drop-down at (104,142), below its title.
    // The choice, 41, arrives as a posted WM_COMMAND.
    SendMessage(window.hwnd, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(108, 130));
    EXPECT_EQ(menus.shownMenu, file);
    EXPECT_EQ(menus.shownAt, (POINT{104, 142})) << "below the menu bar item";
    DrainPostedMessages();
    ASSERT_EQ(recorder.only(WM_COMMAND).size(), 1u);
    EXPECT_EQ(recorder.only(WM_COMMAND)[0].wParam, WPARAM(41));
}

// The real menu, driven from inside its own modal loop.
void WhenMenuOpens(std::function<void(QWidget& menu)> act) {
    // A zero timer fires only once an event loop runs. Here that is the menu's own modal loop, so
    // this must be called before TrackPopupMenu, and it does nothing if no pop-up is active when
    // it fires.
    QTimer::singleShot(0, [act] {
        if (QWidget* menu = QApplication::activePopupWidget())
            act(*menu);
    });
}

// Sends only the press, with no matching release.
void SendKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &press);
}

TEST(QtPopupMenu, KeyboardChoiceIsReturnedAsTheCommand) {
    TestWindow window;
    RecordingWindowProc recorder;
    recorder.attach(window.hwnd);
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 5, "&First");
    AppendMenu(menu, MF_STRING, 6, "&Second");
    // The two Downs and then Return choose the item with id 6.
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
        // The press is given in global coordinates and converted for the menu widget, which lies
        // far from the caption point.
        const QPointF caption(300, 112); // on the window's caption, far from the menu
        QMouseEvent press(QEvent::MouseButtonPress, shown.mapFromGlobal(caption), caption,
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&shown, &press);
    });
    // After the menu closes, the press stays queued for the owner as WM_NCLBUTTONDOWN with
    // HTCAPTION and the screen point.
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
        // The release goes to the menu's QWindow, not its widget, and still reaches the owner as
        // WM_NCLBUTTONUP.
        QApplication::sendEvent(shown.windowHandle(), &release);
    });
    TrackPopupMenu(menu, 0, 600, 500, 0, window.hwnd, nullptr);
    MSG press;
    ASSERT_TRUE(PeekMessage(&press, window.hwnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(press.wParam, WPARAM(HTCAPTION));
    // The double click is queued only as a press. No WM_NCLBUTTONDBLCLK is waiting.
    EXPECT_FALSE(
        PeekMessage(&press, window.hwnd, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONDBLCLK, PM_NOREMOVE));
    MSG release;
    ASSERT_TRUE(PeekMessage(&release, window.hwnd, WM_NCLBUTTONUP, WM_NCLBUTTONUP, PM_REMOVE));
    EXPECT_EQ(release.wParam, WPARAM(HTCAPTION));
    EXPECT_EQ(release.lParam, MAKELPARAM(300, 112));
    DestroyMenu(menu);
}

// ---- the keyboard ----------------------------------------------------------------------

TEST(MenuKeys, AMnemonicIsTheLetterAfterASingleAmpersandInEitherCase) {
    // "&&" is a literal ampersand, so in "Salt && &Pepper" the mnemonic is P, not S. Matching
    // ignores case, and -1 means no item has that mnemonic.
    Menu menu;
    for (const char* text : {"&File", "Plain", "Salt && &Pepper", "E&xit"})
        menu.items.push_back(MenuItem{0, text});
    const std::pair<char, int> cases[] = {{'F', 0},  {'f', 0},  {'p', 2}, {'X', 3},
                                          {'S', -1}, {'E', -1}, {'Q', -1}};
    for (const auto& [letter, item] : cases)
        EXPECT_EQ(MenuItemForMnemonic(menu, letter), item) << letter;
}

// A window with the menu bar "&File" (Open 51, Close 52) and "&Help" (About 61).
struct WindowWithMenuBar {
    // Members are built in declaration order before this body runs, so the window and all three
    // menu handles already exist here.
    WindowWithMenuBar() {
        AppendMenu(file, MF_STRING, 51, "&Open");
        AppendMenu(file, MF_STRING, 52, "&Close");
        AppendMenu(help, MF_STRING, 61, "&About");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(file), "&File");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(help), "&Help");
        SetMenu(window.hwnd, bar);
        ShowWindow(window.hwnd, SW_SHOW);
    }
    TestWindow window;
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU help = CreatePopupMenu();
};

struct WindowKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool withMenuBar;
    // Compared as a whole sequence, so an empty vector asserts that no SC_KEYMENU was sent.
    std::vector<LPARAM> keyMenu; // the SC_KEYMENU characters sent, if any
};

class WindowKeyTest : public testing::TestWithParam<WindowKeyCase> {};

// A shown window, with the menu bar or without one, whose system commands
// are recorded.
struct KeyMenuWindow {
    // Both windows are always built, and hwnd picks one of them. hwnd must stay declared after
    // plain and withBar so that both exist when it is initialised.
    explicit KeyMenuWindow(bool withMenuBar)
        : hwnd(withMenuBar ? withBar.window.hwnd : plain.hwnd) {
        ShowWindow(hwnd, SW_SHOW);
        recorder.attach(hwnd, {WM_SYSCOMMAND});
    }
    // The frame widget receives the key events in these tests.
    QWidget& frame() const { return *FrameWidget(hwnd); }
    // The SC_KEYMENU characters the window was sent.
    std::vector<LPARAM> keyMenuSent() const {
        // Every recorded WM_SYSCOMMAND must be SC_KEYMENU. Its lParam carries the character, which
        // is 0 for F10 or for Alt pressed alone.
        std::vector<LPARAM> sent;
        for (const RecordedMessage& command : recorder.only(WM_SYSCOMMAND)) {
            EXPECT_EQ(command.wParam, WPARAM(SC_KEYMENU));
            sent.push_back(command.lParam);
        }
        return sent;
    }

    TestWindow plain;
    WindowWithMenuBar withBar;
    HWND hwnd;
    RecordingWindowProc recorder;
};

TEST_P(WindowKeyTest, TheWindowsOwnKeysBecomeKeyMenuCommands) {
    const WindowKeyCase& key = GetParam();
    const KeyMenuWindow w(key.withMenuBar);
    SendKey(w.frame(), key.key, key.modifiers);
    EXPECT_EQ(w.keyMenuSent(), key.keyMenu);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeyTest,
    testing::Values(WindowKeyCase{"AltSpace", Qt::Key_Space, Qt::AltModifier, false, {' '}},
                    WindowKeyCase{
                        "AltSpaceWithMenuBar", Qt::Key_Space, Qt::AltModifier, true, {' '}},
                    WindowKeyCase{"F10", Qt::Key_F10, Qt::NoModifier, true, {0}},
                    WindowKeyCase{"F10WithoutMenuBar", Qt::Key_F10, Qt::NoModifier, false, {}},
                    WindowKeyCase{"AltF", Qt::Key_F, Qt::AltModifier, true, {'F'}},
                    WindowKeyCase{"AltH", Qt::Key_H, Qt::AltModifier, true, {'H'}},
                    WindowKeyCase{"AltLetterOfNoTitle", Qt::Key_Q, Qt::AltModifier, true, {}},
                    WindowKeyCase{"AltFWithoutMenuBar", Qt::Key_F, Qt::AltModifier, false, {}},
                    WindowKeyCase{"CtrlF", Qt::Key_F, Qt::ControlModifier, true, {}},
                    WindowKeyCase{"PlainF", Qt::Key_F, Qt::NoModifier, true, {}},
                    WindowKeyCase{"Space", Qt::Key_Space, Qt::NoModifier, true, {}}),
    [](const testing::TestParamInfo<WindowKeyCase>& info) { return info.param.name; });

struct KeyMenuCase {
    const char* name;
    LPARAM character;
    int menu; // 0 File, 1 Help, 2 the system menu; -1 none
};

class KeyMenuTest : public testing::TestWithParam<KeyMenuCase> {};

TEST_P(KeyMenuTest, KeyMenuOpensTheMenuOfTheKeyBelowItsTitle) {
    const KeyMenuCase& key = GetParam();
    WindowWithMenuBar w;
    ScriptedPopupMenus menus;
    // Each case's expected menu is an index into this table: 0 File, 1 Help, 2 the system menu. -1
    // means the runner must not be called at all.
    SendMessage(w.window.hwnd, WM_SYSCOMMAND, SC_KEYMENU, key.character);
    const HMENU expected[] = {w.file, w.help, GetSystemMenu(w.window.hwnd, false)};
    if (key.menu < 0) {
        EXPECT_EQ(menus.count, 0);
        return;
    }
    EXPECT_EQ(menus.count, 1);
    EXPECT_EQ(menus.shownMenu, expected[key.menu]);
    // Below the menu bar's title, or below the caption for the system menu;
    // "&Help" comes after "&File".
    const POINT below[] = {{104, 142}, {0, 142}, {104, 122}};
    // Help's x depends on the width of "&File", so the test only requires it to lie right of File.
    // The {0,142} entry's x is never compared.
    EXPECT_EQ(menus.shownAt.y, below[key.menu].y);
    if (key.menu == 1)
        EXPECT_GT(menus.shownAt.x, 104);
    else
        EXPECT_EQ(menus.shownAt.x, below[key.menu].x);
}

INSTANTIATE_TEST_SUITE_P(Characters, KeyMenuTest,
                         testing::Values(KeyMenuCase{"F10OpensTheFirstMenu", 0, 0},
                                         KeyMenuCase{"LowerCaseLetter", 'f', 0},
                                         KeyMenuCase{"UpperCaseLetter", 'H', 1},
                                         KeyMenuCase{"SpaceOpensTheSystemMenu", ' ', 2},
                                         KeyMenuCase{"LetterOfNoTitle", 'q', -1}),
                         [](const testing::TestParamInfo<KeyMenuCase>& info) {
                             return info.param.name;
                         });

void SendKeyRelease(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&widget, &release);
}

// Alt pressed and let go with nothing in between enters the menu bar.
TEST(MenuKeys, AltAloneEntersTheMenuBarAndAnythingBetweenCancelsIt) {
    // Each case presses Alt, runs its between step, then releases Alt. Alt on its own sends 0, a
    // letter or Space sends its own character instead, and a click sends nothing.
    const struct {
        const char* name;
        bool withMenuBar;
        std::function<void(QWidget&)> between;
        std::vector<LPARAM> keyMenu;
    } cases[] = {
        {"alone", true, [](QWidget&) {}, {0}},
        {"without a menu bar", false, [](QWidget&) {}, {}},
        {"with a letter between",
         true,
         [](QWidget& frame) { SendKey(frame, Qt::Key_F, Qt::AltModifier); },
         {'F'}},
        {"with Space between",
         true,
         [](QWidget& frame) { SendKey(frame, Qt::Key_Space, Qt::AltModifier); },
         {' '}},
        {"with a click between",
         true,
         [](QWidget& frame) {
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                               frame.mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                               Qt::AltModifier);
             QApplication::sendEvent(&frame, &press);
         },
         {}},
    };
    // Installed once for all cases, so any menu that the key menu opens returns at once with
    // nothing chosen.
    ScriptedPopupMenus menus;
    for (const auto& c : cases) {
        const KeyMenuWindow w(c.withMenuBar);
        SendKey(w.frame(), Qt::Key_Alt, Qt::AltModifier);
        c.between(w.frame());
        SendKeyRelease(w.frame(), Qt::Key_Alt, Qt::NoModifier);
        EXPECT_EQ(w.keyMenuSent(), c.keyMenu) << c.name;
    }
}

TEST(MenuKeys, WithoutTheSystemMenuStyleAltSpaceOpensNothing) {
    // Without WS_SYSMENU, SC_KEYMENU with ' ' opens no menu.
    TestWindow window(WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME);
    ScriptedPopupMenus menus;
    SendMessage(window.hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    EXPECT_EQ(menus.count, 0);
}

// Alt+F4 is Close, once however long it is held; a close that the window
// system asks for while it is held is that same close, and counts again once
// the key is let go.
TEST(MenuKeys, AltF4ClosesOneWindowAndACloseRequestWhileItIsHeldIsTheSame) {
    TestWindow closed;
    TestWindow other;
    RecordingWindowProc closedCommands;
    RecordingWindowProc otherCommands;
    for (HWND hwnd : {closed.hwnd, other.hwnd})
        ShowWindow(hwnd, SW_SHOW);
    closedCommands.attach(closed.hwnd, {WM_SYSCOMMAND});
    otherCommands.attach(other.hwnd, {WM_SYSCOMMAND});
    QWidget& frame = *FrameWidget(closed.hwnd);
    SendKey(frame, Qt::Key_F4, Qt::AltModifier);
    // The last argument marks this as an auto-repeat of the held key, and it does not produce a
    // second SC_CLOSE.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier, QString(), true);
    QApplication::sendEvent(&frame, &repeat);
    // A close request for another window while Alt+F4 is held counts as that same close, so the
    // other window receives no SC_CLOSE.
    FrameWidget(other.hwnd)->close();
    ASSERT_EQ(closedCommands.only(WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(closedCommands.only(WM_SYSCOMMAND)[0].wParam, WPARAM(SC_CLOSE));
    EXPECT_TRUE(otherCommands.only(WM_SYSCOMMAND).empty());

    // Once F4 is released, a close request for the other window produces its own SC_CLOSE.
    SendKeyRelease(frame, Qt::Key_F4, Qt::AltModifier);
    FrameWidget(other.hwnd)->close();
    ASSERT_EQ(otherCommands.only(WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(otherCommands.only(WM_SYSCOMMAND)[0].wParam, WPARAM(SC_CLOSE));
}

// Answers the real menus one after the other, each once it is on screen.
class MenuAnswers : public QObject {
  public:
    explicit MenuAnswers(std::vector<std::function<void(QMenu&)>> answers)
        : answers_(std::move(answers)) {
        // The filter is installed on the application, so it sees the Show event of every QMenu.
        QApplication::instance()->installEventFilter(this);
    }
    ~MenuAnswers() override { QApplication::instance()->removeEventFilter(this); }
    MenuAnswers(const MenuAnswers&) = delete;
    MenuAnswers& operator=(const MenuAnswers&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        // Each shown menu takes the next answer, and menus beyond the list get none. The answer is
        // queued so it runs inside the menu's loop after the Show event has been handled.
        // Returning false lets every event continue on.
        if (menu && event->type() == QEvent::Show && next_ < answers_.size()) {
            QMetaObject::invokeMethod(
                menu, [menu, answer = answers_[next_++]] { answer(*menu); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    std::vector<std::function<void(QMenu&)>> answers_;
    std::size_t next_ = 0;
};

// The text of a menu's selected item, empty when none is.
QString Selected(const QMenu& menu) {
    return menu.activeAction() ? menu.activeAction()->text() : QString();
}

QString FirstItem(const QMenu& menu) {
    return menu.actions().isEmpty() ? QString() : menu.actions().first()->text();
}

TEST(MenuKeys, ADropDownOpenedByKeySelectsItsFirstItemAndEnterChoosesIt) {
    WindowWithMenuBar w;
    RecordingWindowProc recorder;
    recorder.attach(w.window.hwnd);
    QString selected;
    // A drop-down opened by key already has its first item selected, so one Down then Return
    // chooses Close (52).
    const MenuAnswers answers({[&](QMenu& menu) {
        selected = Selected(menu);
        SendKey(menu, Qt::Key_Down);
        SendKey(menu, Qt::Key_Return);
    }});
    SendMessage(w.window.hwnd, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    DrainPostedMessages();
    EXPECT_EQ(selected, "&Open");
    ASSERT_EQ(recorder.only(WM_COMMAND).size(), 1u);
    EXPECT_EQ(recorder.only(WM_COMMAND)[0].wParam, WPARAM(52));
}

TEST(MenuKeys, TheSystemMenuSelectsItsFirstUsableItemOnlyWhenOpenedByKey) {
    TestWindow window;
    ShowWindow(window.hwnd, SW_SHOW);
    std::vector<QString> selected;
    const auto noteAndEscape = [&](QMenu& menu) {
        selected.push_back(Selected(menu));
        SendKey(menu, Qt::Key_Escape);
    };
    const MenuAnswers answers({noteAndEscape, noteAndEscape});
    // Alt+Space on the frame selects Move, the first usable item, because Restore is greyed. A
    // SC_KEYMENU sent directly leaves nothing selected.
    SendKey(*FrameWidget(window.hwnd), Qt::Key_Space, Qt::AltModifier);
    SendMessage(window.hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    // Restore is greyed on a window that is not minimised or maximised.
    EXPECT_EQ(selected, (std::vector<QString>{"&Move", ""}));
}

TEST(MenuKeys, LeftAndRightGoRoundTheMenuBarAndEscapeClosesIt) {
    WindowWithMenuBar w;
    RecordingWindowProc recorder;
    recorder.attach(w.window.hwnd);
    std::vector<QString> shown;
    const auto showThenPress = [&](Qt::Key key) {
        return [&shown, key](QMenu& menu) {
            // Each entry joins the drop-down's first item with its selected item, which identifies
            // both the menu and its selection.
            shown.push_back(FirstItem(menu) + " " + Selected(menu));
            SendKey(menu, key);
        };
    };
    // File, Right to Help, Right round to File, Left back round to Help, Escape.
    const MenuAnswers answers({showThenPress(Qt::Key_Right), showThenPress(Qt::Key_Right),
                               showThenPress(Qt::Key_Left), showThenPress(Qt::Key_Escape)});
    // Character 0 opens the first drop-down. Right moves to Help and then wraps to File, and Left
    // wraps back to Help. Escape closes everything without a command and leaves no active pop-up.
    SendMessage(w.window.hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    DrainPostedMessages();
    EXPECT_EQ(shown, (std::vector<QString>{"&Open &Open", "&About &About", "&Open &Open",
                                           "&About &About"}));
    EXPECT_TRUE(recorder.only(WM_COMMAND).empty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(MenuKeys, ADropDownOpenedByTheMouseSelectsNothingButLeftAndRightStillWork) {
    WindowWithMenuBar w;
    std::vector<QString> selected;
    const MenuAnswers answers({[&](QMenu& menu) {
                                   selected.push_back(Selected(menu));
                                   SendKey(menu, Qt::Key_Right);
                               },
                               [&](QMenu& menu) {
                                   selected.push_back(Selected(menu));
                                   SendKey(menu, Qt::Key_Escape);
                               }});
    // A drop-down opened by the mouse starts with nothing selected. Right still moves to Help,
    // which opens with About selected.
    SendMessage(w.window.hwnd, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(108, 130));
    EXPECT_EQ(selected, (std::vector<QString>{"", "&About"}));
}

// ---- hooks -----------------------------------------------------------------------------

TEST(MouseHook, NewestHookRunsFirstAndPassesOnThroughTheChain) {
    std::vector<std::string> calls;
    HHOOK older = nullptr, newer = nullptr;
    // Both lambdas capture the handles by reference, so each reads its own handle when it runs,
    // after SetWindowsHookEx has assigned it.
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
    // The newest hook runs first and passes on to the older one. The result is 0, what the chain
    // returned.
    EXPECT_EQ(CallMouseHooks(WM_LBUTTONDBLCLK, {3, 4}), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"newer dblclk", "older"}));

    EXPECT_TRUE(UnhookWindowsHookEx(newer));
    // Unhooking a second time fails, and afterwards only the older hook runs. An unknown hook type
    // gives nullptr.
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
    // The control is a child of the window's client widget, so a double click on it counts as a
    // mouse event on the program's window.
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
    // The double click on the control is seen as WM_LBUTTONDBLCLK. The right press on the frame is
    // seen as WM_RBUTTONDOWN.
    EXPECT_EQ(seen, (std::vector<WPARAM>{WM_LBUTTONDBLCLK, WM_RBUTTONDOWN}));
}

} // namespace
