// The title bar's mouse handling: caption buttons, the system menu from the
// icon and on a right click, double clicks, a maximised form's caption, a
// minimised form's click, drag and double click, and MDI children's style.

#include "platform/win/WindowWidgets.h"
#include "tests/caption/CaptionTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

namespace {

// A sizeable form at (100, 100), 400 x 200: caption (4, 4, 396, 22), icon box
// (4, 4, 22, 22), text box (24, 6, 344, 20), buttons from x = 344 on.
constexpr POINT IconPoint{10, 10};
// TextPoint lies inside the text box and IconPoint inside the icon box of the layout above, both
// in window coordinates.
constexpr POINT TextPoint{150, 12};

// Puts the real cursor on a window point, for the cases whose menu position or command lParam is
// compared with the cursor.
void MoveCursorTo(const CaptionedForm& f, POINT windowPoint) {
    const POINT screen = f.toScreen(windowPoint);
    SetCursorPos(screen.x, screen.y);
}

// Turns the menu's greyed map into the set of commands marked grey, so entries recorded as not
// grey don't disturb the comparison.
std::set<UINT> Greyed(const ScriptedSystemMenu& menu) {
    std::set<UINT> greyed;
    for (const auto& [command, grey] : menu.greyed)
        if (grey)
            greyed.insert(command);
    return greyed;
}

// Alt+Space, as the window system hands it to the form.
void OpenSystemMenuByKey(const CaptionedForm& f) {
    SendMessage(f.handle(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
}

// A left-button event as the window system delivers it to the form's frame,
// with its own time stamp.
void SendFrameMouse(HWND hwnd, QEvent::Type type, POINT windowPoint, DWORD stamp) {
    // The event goes to the window's frame widget, a press holding the left button and a release
    // holding none, and carries the given stamp instead of the clock's time, so the caption's
    // double-click timing can be set apart from how long the program takes.
    QWidget* frame = FrameWidget(hwnd);
    const QPointF local(windowPoint.x, windowPoint.y);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, frame->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    event.setTimestamp(stamp);
    QApplication::sendEvent(frame, &event);
}

// Looks for a queued left press without removing it, telling whether the caption took a posted
// press away.
bool PressWaiting(HWND hwnd) {
    MSG msg;
    return PeekMessage(&msg, hwnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_NOREMOVE);
}

// Removes every queued left press for the window and leaves other messages, so no press left by a
// test reaches a later step.
void DropWaitingPresses(HWND hwnd) {
    MSG msg;
    while (PeekMessage(&msg, hwnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {
    }
}

// Every test gets a fresh virtual clock, which the tests advance by hand, and a scripted system
// menu whose whileOpen hook runs while the menu is showing.
class CaptionMouse : public testing::Test {
  protected:
    ScopedVirtualClock time;
    ScriptedSystemMenu menu;
};

// ---- routing ----------------------------------------------------------------------

TEST_F(CaptionMouse, OtherHitCodesArePassedOnUntouchedWhateverTheFlags) {
    CaptionedForm f;
    // Left pending on purpose, so the loop also shows that a waiting right click changes nothing
    // for other hit codes.
    f.nc(WM_NCRBUTTONDOWN, TextPoint); // a right click waits for its release
    // Every message is sent over the close button, so only the hit code decides how it is handled.
    const POINT close = CaptionedForm::buttonCentre(*f.caption->CloseButton());
    for (int hit : {HTNOWHERE, HTCLIENT, HTMENU, HTLEFT, HTTOP, HTBOTTOMRIGHT, HTBORDER}) {
        // WM_NCMOUSEMOVE to WM_NCMBUTTONDBLCLK is the contiguous range of all the non-client mouse
        // messages.
        for (UINT msg = WM_NCMOUSEMOVE; msg <= WM_NCMBUTTONDBLCLK; ++msg) {
            f.behind.log.clear();
            f.nc(msg, close, hit);
            const auto seen = f.behind.only(msg);
            ASSERT_EQ(seen.size(), 1u) << "message " << msg << " hit " << hit;
            EXPECT_EQ(seen[0].wParam, WPARAM(hit));
            EXPECT_EQ(seen[0].lParam, f.screenPoint(close));
        }
    }
    // Neither the close button nor the menu reacted to any of them.
    EXPECT_FALSE(f.caption->CloseButton()->Pressed());
    EXPECT_EQ(menu.opened, 0);
}

TEST_F(CaptionMouse, AButtonPressBringsTheFormToTheFront) {
    for (UINT down : {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN}) {
        CaptionedForm f;
        CaptionedForm other;
        // SW_SHOWNA shows f without activating it and other is then shown active, so the press
        // below is what has to activate f.
        ShowWindow(f.handle(), SW_SHOWNA);
        ShowWindow(other.handle(), SW_SHOW);
        f.nc(WM_NCMOUSEMOVE, TextPoint);
        ASSERT_EQ(GetActiveWindow(), other.handle());
        f.nc(down, TextPoint);
        EXPECT_EQ(GetActiveWindow(), f.handle()) << "message " << down;
        // down + 1 is the matching release for each of the three buttons; presses may be left
        // queued, so they are dropped before the next forms.
        f.nc(down + 1, TextPoint);
        DropWaitingPresses(f.handle());
    }
}

// ---- the icon --------------------------------------------------------------------------

TEST_F(CaptionMouse, APressOnTheIconOpensTheMenuBelowTheCaptionsLeftEnd) {
    CaptionedForm f;
    f.nc(WM_NCLBUTTONDOWN, IconPoint);
    EXPECT_EQ(menu.opened, 1);
    EXPECT_EQ(menu.shownOwner, f.handle());
    // (104, 122) is the caption's bottom-left (4, 22) on the screen, with the form at (100, 100).
    EXPECT_EQ(menu.shownAt, (POINT{104, 122}));
    // The press is consumed and never reaches the window procedure behind the caption.
    EXPECT_TRUE(f.behind.only(WM_NCLBUTTONDOWN).empty());
}

TEST_F(CaptionMouse, TheReleaseAfterTheIconMenuClosesWithinTheDoubleClickTime) {
    // The bounds of the double-click time: a release exactly that late still closes, one
    // millisecond later it does not.
    const struct {
        UINT afterPress;
        bool closes;
    } cases[] = {{0, true}, {GetDoubleClickTime(), true}, {GetDoubleClickTime() + 1, false}};
    for (const auto& c : cases) {
        CaptionedForm f;
        f.nc(WM_NCLBUTTONDOWN, IconPoint);
        // Only the virtual clock moves; the release that follows is timed against the press on the
        // icon.
        time.clock.advance(c.afterPress);
        f.nc(WM_NCLBUTTONUP, TextPoint);
        EXPECT_EQ(f.sysCommands(), c.closes ? std::vector<WPARAM>{SC_CLOSE} : std::vector<WPARAM>{})
            << c.afterPress << " ms";
        EXPECT_TRUE(f.behind.only(WM_NCLBUTTONUP).empty());
        f.nc(WM_NCLBUTTONUP, TextPoint);
        EXPECT_EQ(f.behind.only(WM_NCLBUTTONUP).size(), 1u) << "the time was cleared";
    }
}

TEST_F(CaptionMouse, ADoubleClickOnTheIconOpensTheMenuOnceAndCloses) {
    CaptionedForm f;
    // The second press closes the menu and waits in the queue meanwhile.
    menu.whileOpen = [&] {
        PostMessage(f.handle(), WM_NCLBUTTONDOWN, HTCAPTION, f.screenPoint(IconPoint));
    };
    f.nc(WM_NCLBUTTONDOWN, IconPoint);
    EXPECT_FALSE(PressWaiting(f.handle())) << "the waiting press on the icon was removed";
    f.nc(WM_NCLBUTTONUP, IconPoint);
    // The close comes from the two presses; delivering the posted messages shows that the removed
    // press opens no second menu.
    DeliverPostedMessages();
    EXPECT_EQ(menu.opened, 1);
    EXPECT_EQ(f.sysCommands(), std::vector<WPARAM>{SC_CLOSE});
}

// The press that closes the menu on the icon decides: its release went to the
// menu and may never come back.
TEST_F(CaptionMouse, TheSecondPressOnTheIconClosesWithinTheDoubleClickTimeWithoutItsRelease) {
    // The second press arrives while the menu is open, from 100 ms up to one past the double-click
    // time after the first.
    const struct {
        DWORD secondPressAfter;
        bool closes;
    } cases[] = {{100, true}, {GetDoubleClickTime(), true}, {GetDoubleClickTime() + 1, false}};
    for (const auto& c : cases) {
        CaptionedForm f;
        menu.whileOpen = [&] {
            time.clock.advance(c.secondPressAfter);
            PostMessage(f.handle(), WM_NCLBUTTONDOWN, HTCAPTION, f.screenPoint(IconPoint));
        };
        f.nc(WM_NCLBUTTONDOWN, IconPoint);
        // The press on the icon is removed whether or not it came quickly enough to close.
        EXPECT_FALSE(PressWaiting(f.handle()));
        EXPECT_EQ(f.sysCommands(), c.closes ? std::vector<WPARAM>{SC_CLOSE} : std::vector<WPARAM>{})
            << "second press after " << c.secondPressAfter << " ms";
    }
}

// The double click is timed by the input events' own stamps, so that a
// program too busy to open the menu at once still closes on a quick one.
TEST_F(CaptionMouse, TheIconDoubleClickIsTimedByTheEventsNotByTheProgram) {
    // A program busy 2000 ms while the menu is shown still closes on events 120 ms apart; an idle
    // one does not close on events 100 ms past the double-click time.
    const struct {
        DWORD programBusy;
        DWORD releaseAfterPress;
        bool closes;
    } cases[] = {{2000, 120, true}, {0, GetDoubleClickTime() + 100, false}};
    for (const auto& c : cases) {
        CaptionedForm f;
        menu.whileOpen = [&] { time.clock.advance(c.programBusy); };
        const DWORD pressed = 50000;
        SendFrameMouse(f.handle(), QEvent::MouseButtonPress, IconPoint, pressed);
        ASSERT_EQ(menu.opened, 1);
        SendFrameMouse(f.handle(), QEvent::MouseButtonRelease, IconPoint,
                       pressed + c.releaseAfterPress);
        EXPECT_EQ(f.sysCommands(), c.closes ? std::vector<WPARAM>{SC_CLOSE} : std::vector<WPARAM>{})
            << "busy " << c.programBusy << " ms, released after " << c.releaseAfterPress << " ms";
        // The fixture's menu outlives each loop iteration, so its count is reset for the next
        // case.
        menu.opened = 0;
    }
}

TEST_F(CaptionMouse, AWaitingPressElsewhereStaysInTheQueue) {
    CaptionedForm f;
    menu.whileOpen = [&] {
        // This press lies on the text, not the icon, so it is the form's own next press and has to
        // stay queued.
        PostMessage(f.handle(), WM_NCLBUTTONDOWN, HTCAPTION, f.screenPoint(TextPoint));
    };
    f.nc(WM_NCLBUTTONDOWN, IconPoint);
    EXPECT_TRUE(PressWaiting(f.handle()));
    DropWaitingPresses(f.handle());
}

TEST_F(CaptionMouse, ADialogsCaptionHasNoIconBox) {
    FormSetup setup;
    setup.border = bsDialog;
    CaptionedForm f(setup);
    // (5, 10) would be on a sizeable form's icon, but a dialog's icon box is empty, {3, 3, 3, 21},
    // so this is an ordinary caption press and goes behind.
    f.nc(WM_NCLBUTTONDOWN, {5, 10});
    EXPECT_EQ(menu.opened, 0);
    EXPECT_EQ(f.behind.only(WM_NCLBUTTONDOWN).size(), 1u);
}

// ---- the caption text -------------------------------------------------------------------

TEST_F(CaptionMouse, AMaximisedFormCannotBeDraggedByItsCaption) {
    CaptionedForm f;
    // While the form is normal the press goes behind as HTCAPTION, the hit code on which the
    // window system drags a window.
    f.nc(WM_NCLBUTTONDOWN, TextPoint);
    ShowWindow(f.handle(), SW_MAXIMIZE);
    f.nc(WM_NCLBUTTONDOWN, f.textPoint());
    const auto presses = f.behind.only(WM_NCLBUTTONDOWN);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].wParam, WPARAM(HTCAPTION));
    // Once maximised, the press is passed on as HTNOWHERE at the same point, so no drag can start
    // from it.
    EXPECT_EQ(presses[1].wParam, WPARAM(HTNOWHERE));
    EXPECT_EQ(presses[1].lParam, f.screenPoint(f.textPoint()));
}

TEST_F(CaptionMouse, ADoubleClickOnTheTextTogglesMaximise) {
    // The tutor's border icons, starting maximised.
    FormSetup setup;
    setup.icons = {biSystemMenu, biMaximize};
    setup.swallowed = {};
    CaptionedForm f(setup);
    ShowWindow(f.handle(), SW_MAXIMIZE);
    // The first double click restores the maximised form and the second maximises it again, both
    // as system commands, and neither double click goes behind.
    f.nc(WM_NCLBUTTONDBLCLK, f.textPoint());
    EXPECT_FALSE(IsZoomed(f.handle()));
    f.nc(WM_NCLBUTTONDBLCLK, f.textPoint());
    EXPECT_TRUE(IsZoomed(f.handle()));
    EXPECT_EQ(f.sysCommands(), (std::vector<WPARAM>{SC_RESTORE, SC_MAXIMIZE}));
    EXPECT_TRUE(f.behind.only(WM_NCLBUTTONDBLCLK).empty());
}

TEST_F(CaptionMouse, ADoubleClickWithoutAUsableMaximiseButtonDoesNothing) {
    // A dialog has no maximise button and a single border without biMaximize shows it disabled;
    // either way the double click is consumed and sends no command.
    const struct {
        TFormBorderStyle border;
        TBorderIcons icons;
    } cases[] = {{bsDialog, {biSystemMenu}}, {bsSingle, {biSystemMenu, biMinimize}}};
    for (const auto& c : cases) {
        FormSetup setup;
        setup.border = c.border;
        setup.icons = c.icons;
        CaptionedForm f(setup);
        f.nc(WM_NCLBUTTONDBLCLK, f.textPoint());
        EXPECT_TRUE(f.sysCommands().empty());
        EXPECT_TRUE(f.behind.only(WM_NCLBUTTONDBLCLK).empty()) << "swallowed all the same";
    }
}

TEST_F(CaptionMouse, ADoubleClickOutsideTheTextIsPassedOn) {
    CaptionedForm f;
    // (5, 5) is in the icon box, outside the text box, so the double click goes behind with its
    // hit code and point unchanged.
    f.nc(WM_NCLBUTTONDBLCLK, {5, 5});
    const auto passed = f.behind.only(WM_NCLBUTTONDBLCLK);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].wParam, WPARAM(HTCAPTION));
    EXPECT_EQ(passed[0].lParam, f.screenPoint({5, 5}));
}

// ---- right clicks -------------------------------------------------------------------------

TEST_F(CaptionMouse, ARightClickLeftOfTheButtonsOpensTheMenuAtTheCursor) {
    CaptionedForm f;
    // The cursor is put on the clicked point, so the menu's position at the cursor can be compared
    // with TextPoint.
    MoveCursorTo(f, TextPoint);
    f.nc(WM_NCRBUTTONDOWN, TextPoint);
    EXPECT_EQ(menu.opened, 0) << "not before the release";
    f.nc(WM_NCRBUTTONUP, TextPoint);
    EXPECT_EQ(menu.opened, 1);
    EXPECT_EQ(menu.shownAt, f.toScreen(TextPoint));
    EXPECT_EQ(menu.shownOwner, f.handle());
    EXPECT_TRUE(f.behind.only(WM_NCRBUTTONDOWN).empty());
    EXPECT_TRUE(f.behind.only(WM_NCRBUTTONUP).empty());
    // The right click was completed, so a further release finds nothing waiting and goes behind
    // without opening a menu.
    f.nc(WM_NCRBUTTONUP, TextPoint);
    EXPECT_EQ(menu.opened, 1);
    EXPECT_EQ(f.behind.only(WM_NCRBUTTONUP).size(), 1u);
}

TEST_F(CaptionMouse, RightClicksThatOpenNoMenu) {
    // Maximise spans 360 to 376 and close starts at 378, so this point is over the button area but
    // on no button.
    const POINT overButtonArea{376, 12}; // the gap between maximise and close
    const struct {
        const char* name;
        std::function<void(CaptionedForm&)> clicks;
        // Only the press over the button area is passed on; in the other cases the press is
        // consumed and the menu still stays shut.
        std::size_t pressesPassedOn;
    } cases[] = {
        {"press and release on a button",
         [](CaptionedForm& f) {
             const POINT close = CaptionedForm::buttonCentre(*f.caption->CloseButton());
             f.nc(WM_NCRBUTTONDOWN, close);
             f.nc(WM_NCRBUTTONUP, close);
         },
         0},
        {"released in the client area",
         [](CaptionedForm& f) {
             f.nc(WM_NCRBUTTONDOWN, TextPoint);
             // A release in the client area ends the right click, so the later caption release
             // finds nothing waiting.
             SendMessage(f.handle(), WM_RBUTTONUP, 0, MAKELPARAM(50, 50));
             f.nc(WM_NCRBUTTONUP, TextPoint);
         },
         0},
        {"released on a button",
         [](CaptionedForm& f) {
             f.nc(WM_NCRBUTTONDOWN, TextPoint);
             // A release on a button instead of on the text opens no menu.
             f.nc(WM_NCRBUTTONUP, CaptionedForm::buttonCentre(*f.caption->CloseButton()));
             f.nc(WM_NCRBUTTONUP, TextPoint);
         },
         0},
        {"pressed over the button area",
         [&](CaptionedForm& f) {
             f.nc(WM_NCRBUTTONDOWN, overButtonArea);
             f.nc(WM_NCRBUTTONUP, overButtonArea);
         },
         1},
    };
    for (const auto& c : cases) {
        CaptionedForm f;
        c.clicks(f);
        EXPECT_EQ(menu.opened, 0) << c.name;
        EXPECT_EQ(f.behind.only(WM_NCRBUTTONDOWN).size(), c.pressesPassedOn) << c.name;
    }
}

TEST_F(CaptionMouse, AnMdiChildPassesItsRightPressOn) {
    FormSetup setup;
    setup.formStyle = fsMDIChild;
    CaptionedForm f(setup);
    // An MDI child neither consumes the right press nor opens the menu on its release.
    f.nc(WM_NCRBUTTONDOWN, TextPoint);
    f.nc(WM_NCRBUTTONUP, TextPoint);
    EXPECT_EQ(menu.opened, 0);
    EXPECT_EQ(f.behind.only(WM_NCRBUTTONDOWN).size(), 1u);
}

// ---- the system menu ------------------------------------------------------------------------

TEST_F(CaptionMouse, TheMenuIsPreparedForStateAndButtons) {
    // A normal form greys restore; a maximised or minimised one greys size, move and the state it
    // is already in and defaults to restore; a missing maximise or minimise button, or a fixed
    // border, greys what the form can't do.
    const struct {
        const char* name;
        TFormBorderStyle border;
        TBorderIcons icons;
        UINT show;
        std::set<UINT> greyed;
        UINT defaultItem;
    } cases[] = {
        {"normal",
         bsSizeable,
         {biSystemMenu, biMinimize, biMaximize},
         SW_SHOWNA,
         {SC_RESTORE},
         SC_CLOSE},
        {"maximised",
         bsSizeable,
         {biSystemMenu, biMinimize, biMaximize},
         SW_MAXIMIZE,
         {SC_SIZE, SC_MOVE, SC_MAXIMIZE},
         SC_RESTORE},
        {"minimised",
         bsSizeable,
         {biSystemMenu, biMinimize, biMaximize},
         SW_MINIMIZE,
         {SC_SIZE, SC_MOVE, SC_MINIMIZE},
         SC_RESTORE},
        {"the tutor, maximised",
         bsSizeable,
         {biSystemMenu, biMaximize},
         SW_MAXIMIZE,
         {SC_SIZE, SC_MOVE, SC_MAXIMIZE, SC_MINIMIZE},
         SC_RESTORE},
        {"no maximise, a fixed border",
         bsSingle,
         {biSystemMenu, biMinimize},
         SW_SHOWNA,
         {SC_RESTORE, SC_MAXIMIZE, SC_SIZE},
         SC_CLOSE},
        {"dialog",
         bsDialog,
         {biSystemMenu},
         SW_SHOWNA,
         {SC_RESTORE, SC_MAXIMIZE, SC_MINIMIZE, SC_SIZE},
         SC_CLOSE},
    };
    for (const auto& c : cases) {
        FormSetup setup;
        setup.border = c.border;
        setup.icons = c.icons;
        CaptionedForm f(setup);
        ShowWindow(f.handle(), c.show);
        MoveCursorTo(f, f.textPoint());
        f.nc(WM_NCRBUTTONDOWN, f.textPoint());
        f.nc(WM_NCRBUTTONUP, f.textPoint());
        // A minimised form consumes the right click, so its menu comes from a left press and the
        // release while the form holds the mouse.
        if (IsIconic(f.handle())) {
            f.nc(WM_NCLBUTTONDOWN, f.textPoint());
            SendMessage(f.handle(), WM_LBUTTONUP, 0, 0);
        }
        ASSERT_EQ(menu.opened, 1) << c.name;
        menu.opened = 0;
        EXPECT_EQ(Greyed(menu), c.greyed) << c.name;
        EXPECT_EQ(menu.defaultItem, int(c.defaultItem)) << c.name;
    }
}

TEST_F(CaptionMouse, EachPreparationStartsFromEverythingEnabled) {
    FormSetup setup;
    setup.swallowed = {};
    CaptionedForm f(setup);
    ShowWindow(f.handle(), SW_MAXIMIZE);
    OpenSystemMenuByKey(f);
    // The maximised preparation greyed size and maximise, so the next preparation has to clear
    // them.
    ASSERT_TRUE(menu.greyed[SC_SIZE]);
    ASSERT_TRUE(menu.greyed[SC_MAXIMIZE]);
    ShowWindow(f.handle(), SW_RESTORE);
    OpenSystemMenuByKey(f);
    ASSERT_EQ(menu.opened, 2);
    // After the restore, size and maximise are enabled again and only restore is grey, so no
    // greying is left over from the maximised state.
    EXPECT_EQ(menu.states[SC_SIZE], 0u);
    EXPECT_EQ(menu.states[SC_MAXIMIZE], 0u);
    EXPECT_EQ(menu.states[SC_RESTORE], UINT(MF_GRAYED));
    EXPECT_EQ(menu.defaultItem, int(SC_CLOSE));
}

TEST_F(CaptionMouse, AMaximisedMdiChildKeepsCloseAsTheDefault) {
    FormSetup setup;
    setup.formStyle = fsMDIChild;
    CaptionedForm f(setup);
    ShowWindow(f.handle(), SW_MAXIMIZE);
    OpenSystemMenuByKey(f);
    ASSERT_EQ(menu.opened, 1);
    // Unlike a maximised normal form, whose default item is restore, the maximised MDI child keeps
    // close.
    EXPECT_EQ(menu.defaultItem, int(SC_CLOSE));
}

TEST_F(CaptionMouse, TheChosenItemArrivesAsSystemCommandWithTheCursor) {
    CaptionedForm f;
    menu.answer = SC_MINIMIZE;
    MoveCursorTo(f, TextPoint);
    f.nc(WM_NCRBUTTONDOWN, TextPoint);
    f.nc(WM_NCRBUTTONUP, TextPoint);
    // The cursor moves after the menu closed but before the posted choice is delivered, and the
    // expected lParam is this later position, so the cursor is read when the command is handled.
    SetCursorPos(333, 222);
    DeliverPostedMessages();
    const auto commands = f.behind.only(WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, WPARAM(SC_MINIMIZE));
    EXPECT_EQ(commands[0].lParam, MAKELPARAM(333, 222));
}

TEST_F(CaptionMouse, OnlyTheSixWindowCommandsBecomeSystemCommands) {
    CaptionedForm f;
    SetCursorPos(210, 120);
    // Each of the six window commands arriving as WM_COMMAND goes behind as WM_SYSCOMMAND with the
    // cursor position in lParam, and the WM_COMMAND itself does not.
    for (WPARAM command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}) {
        f.behind.log.clear();
        SendMessage(f.handle(), WM_COMMAND, command, 0);
        const auto commands = f.behind.only(WM_SYSCOMMAND);
        ASSERT_EQ(commands.size(), 1u) << command;
        EXPECT_EQ(commands[0].wParam, command);
        EXPECT_EQ(commands[0].lParam, MAKELPARAM(210, 120));
        EXPECT_TRUE(f.behind.only(WM_COMMAND).empty());
    }
    // Context help, a move carrying a hit code in its low bits and an ordinary command id pass on
    // as WM_COMMAND with wParam and lParam untouched.
    for (WPARAM other :
         {WPARAM(SC_CONTEXTHELP), WPARAM(SC_MOVE) | WPARAM(HTCAPTION), WPARAM(100)}) {
        f.behind.log.clear();
        SendMessage(f.handle(), WM_COMMAND, other, 7);
        EXPECT_TRUE(f.sysCommands().empty()) << other;
        const auto passed = f.behind.only(WM_COMMAND);
        ASSERT_EQ(passed.size(), 1u) << other;
        EXPECT_EQ(passed[0].wParam, other);
        EXPECT_EQ(passed[0].lParam, 7);
    }
}

// ---- a minimised form ---------------------------------------------------------------------

class MinimizedCaption : public CaptionMouse {
  protected:
    // The base's clock and menu are built first and f before this body runs, so the form is
    // minimised only once it exists.
    MinimizedCaption() { ShowWindow(f.handle(), SW_MINIMIZE); }
    CaptionedForm f;
    // A point on the minimised form's caption, in window coordinates.
    const POINT press{50, 10};
};

TEST_F(MinimizedCaption, AClickOpensTheMenuBesideTheForm) {
    f.nc(WM_NCLBUTTONDOWN, press);
    // The press takes the mouse and waits for the release before opening anything.
    EXPECT_EQ(GetCapture(), f.handle());
    EXPECT_EQ(menu.opened, 0);
    SendMessage(f.handle(), WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
    EXPECT_EQ(menu.opened, 1);
    // Asked for at (100, 124) with the whole window kept clear: below it.
    EXPECT_EQ(menu.shownAt, (POINT{100, 300}));
    EXPECT_EQ(GetCapture(), nullptr) << "the menu took the mouse";
    EXPECT_TRUE(f.behind.only(WM_NCLBUTTONDOWN).empty());
    EXPECT_TRUE(f.behind.only(WM_LBUTTONUP).empty());
    EXPECT_TRUE(f.sysCommands().empty());
    SendMessage(f.handle(), WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(f.behind.only(WM_LBUTTONUP).size(), 1u) << "the press is over";
}

TEST_F(MinimizedCaption, ADoubleClickWhileTheMenuIsOpenRestoresAfterIt) {
    for (bool doubleClick : {true, false}) {
        f.behind.log.clear();
        // The mouse hooks see the input that reaches the menu while it is open; with a double
        // click among it, the restore is sent only after the menu has closed.
        menu.whileOpen = [&] {
            if (doubleClick)
                CallMouseHooks(WM_LBUTTONDBLCLK, f.toScreen(press));
            CallMouseHooks(WM_LBUTTONUP, f.toScreen(press));
            EXPECT_TRUE(f.sysCommands().empty()) << "not while the menu is open";
        };
        f.nc(WM_NCLBUTTONDOWN, press);
        SendMessage(f.handle(), WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
        EXPECT_EQ(f.sysCommands(),
                  doubleClick ? std::vector<WPARAM>{SC_RESTORE} : std::vector<WPARAM>{});
    }
}

TEST_F(MinimizedCaption, AWaitingPressIsRemovedAfterTheMenu) {
    menu.whileOpen = [&] {
        // A press on the minimised form posted while the menu is open is gone from the queue
        // afterwards.
        PostMessage(f.handle(), WM_NCLBUTTONDOWN, HTCAPTION, f.screenPoint(press));
    };
    f.nc(WM_NCLBUTTONDOWN, press);
    SendMessage(f.handle(), WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
    EXPECT_FALSE(PressWaiting(f.handle()));
}

// The mouse held by the form: a move reaches it in client coordinates, which
// for a minimised form are its window coordinates.
void MoveHeldMouse(const CaptionedForm& f, UINT msg, POINT screen) {
    ScreenToClient(f.handle(), &screen);
    // MK_LBUTTON marks the left button as held, as during a drag.
    SendMessage(f.handle(), msg, MK_LBUTTON, MAKELPARAM(screen.x, screen.y));
}

TEST_F(MinimizedCaption, PressAndMoveDragsTheFormAndTheDropIsItsMinimisedPlace) {
    const POINT start = f.toScreen(press);
    f.nc(WM_NCLBUTTONDOWN, press);
    MoveHeldMouse(f, WM_MOUSEMOVE, start);
    // A move to the press point itself leaves the form where it was.
    EXPECT_EQ(f.windowRect(), (RECT{100, 100, 500, 300}));
    MoveHeldMouse(f, WM_MOUSEMOVE, {start.x + 1, start.y});
    EXPECT_EQ(f.windowRect(), (RECT{100, 100, 500, 300})) << "the first move starts the drag";
    MoveHeldMouse(f, WM_MOUSEMOVE, {start.x + 10, start.y + 5});
    // The form follows the cursor's offset from where the drag started: (10, 5) moves it from
    // (100, 100) to (110, 105).
    EXPECT_EQ(f.windowRect(), (RECT{110, 105, 510, 305}));
    MoveHeldMouse(f, WM_MOUSEMOVE, {start.x + 10, start.y + 5});
    EXPECT_EQ(f.windowRect(), (RECT{110, 105, 510, 305})) << "the cursor stood still";
    EXPECT_EQ(f.behind.only(WM_MOUSEMOVE).size(), 4u) << "every move is passed on";

    MoveHeldMouse(f, WM_LBUTTONUP, {start.x + 10, start.y + 5});
    WINDOWPLACEMENT placement;
    GetWindowPlacement(f.handle(), &placement);
    // The drop leaves the form minimised with (110, 105) recorded as its minimised position,
    // releases the capture and opens no menu after a drag.
    EXPECT_EQ(placement.ptMinPosition, (POINT{110, 105}));
    EXPECT_TRUE(IsIconic(f.handle()));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(f.behind.only(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(menu.opened, 0);
}

TEST_F(MinimizedCaption, OtherCaptionMessagesAreSwallowed) {
    // WM_NCLBUTTONDOWN is left out because it starts the click, drag or menu tested above.
    for (UINT msg : {WM_NCMOUSEMOVE, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDOWN,
                     WM_NCRBUTTONUP, WM_NCMBUTTONDOWN}) {
        f.nc(msg, press);
        EXPECT_TRUE(f.behind.only(msg).empty()) << msg;
    }
    EXPECT_EQ(menu.opened, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

// ---- MDI children ---------------------------------------------------------------------------

// The style the form window has while each system command reaches the
// window procedure behind the caption.
struct StyleProbe {
    // The probe's procedure is installed before the caption is created, which places it behind the
    // caption; it records the style at each WM_SYSCOMMAND and then calls the form's own procedure.
    explicit StyleProbe(TFormStyle formStyle) {
        form.SetFormStyle(formStyle);
        form.SetBounds(100, 100, 400, 200);
        formProcedure = GetWindowProc(form.Handle());
        SetWindowProc(form.Handle(),
                      MakeWindowProcedure([this](HWND h, UINT m, WPARAM w, LPARAM l) {
                          if (m == WM_SYSCOMMAND)
                              stylesSeen.push_back(DWORD(GetWindowLong(h, GWL_STYLE)));
                          return CallWindowProc(formProcedure, h, m, w, l);
                      }));
        caption = new TZarnCaption(&form); // owned by the form
    }
    // The caption is deleted before the form's own procedure is put back, undoing the constructor
    // in reverse order.
    ~StyleProbe() {
        delete caption;
        SetWindowProc(form.Handle(), formProcedure);
    }
    bool hasSystemMenu() const { return GetWindowLong(form.Handle(), GWL_STYLE) & WS_SYSMENU; }
    // Reads the style recorded at the most recent WM_SYSCOMMAND, so at least one must have reached
    // the probe before this is called.
    bool sawSystemMenu() const { return stylesSeen.back() & WS_SYSMENU; }

    TForm form{nullptr};
    WNDPROC formProcedure;
    TZarnCaption* caption;
    std::vector<DWORD> stylesSeen;
};

TEST(CaptionMdiChild, CarriesTheSystemMenuStyleWhileMaximised) {
    // WS_SYSMENU is present while the command goes behind only for a child entering or leaving the
    // maximised or minimised state, not for minimising a normal child; afterwards only a maximised
    // child keeps it.
    const struct {
        const char* name;
        WPARAM before; // the system command that put the child in its state, 0 none
        WPARAM command;
        bool styleWhilePassedOn;
        bool zoomedAfter;
        bool styleAfter;
    } cases[] = {
        {"maximise", 0, SC_MAXIMIZE, true, true, true},
        {"restore a maximised child", SC_MAXIMIZE, SC_RESTORE, true, false, false},
        {"minimise a maximised child", SC_MAXIMIZE, SC_MINIMIZE, true, false, false},
        {"minimise a normal child", 0, SC_MINIMIZE, false, false, false},
        {"restore a minimised child", SC_MINIMIZE, SC_RESTORE, true, false, false},
    };
    for (const auto& c : cases) {
        StyleProbe probe(fsMDIChild);
        const HWND child = probe.form.Handle();
        ShowWindow(child, SW_SHOWNA);
        // A visible MDI child starts without WS_SYSMENU, so any style seen below was added for the
        // command.
        EXPECT_FALSE(probe.hasSystemMenu()) << c.name;
        if (c.before)
            SendMessage(child, WM_SYSCOMMAND, c.before, 0);
        SendMessage(child, WM_SYSCOMMAND, c.command, 0);
        EXPECT_EQ(probe.sawSystemMenu(), c.styleWhilePassedOn) << c.name;
        EXPECT_EQ(IsZoomed(child), c.zoomedAfter) << c.name;
        EXPECT_EQ(probe.hasSystemMenu(), c.styleAfter) << c.name;
    }
}

TEST(CaptionMdiChild, ARestoreBackToMaximisedKeepsTheStyleAndThePlacement) {
    StyleProbe probe(fsMDIChild);
    const HWND child = probe.form.Handle();
    ShowWindow(child, SW_SHOWNA);
    SendMessage(child, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    SendMessage(child, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(probe.hasSystemMenu());
    // A child minimised from maximised comes back maximised on restore and gets the style back;
    // the second restore returns it to its 400 x 200 place at (100, 100) with the style removed.
    SendMessage(child, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(IsZoomed(child));
    EXPECT_TRUE(probe.hasSystemMenu());
    SendMessage(child, WM_SYSCOMMAND, SC_RESTORE, 0);
    RECT rect;
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect, (RECT{100, 100, 500, 300}));
    EXPECT_FALSE(probe.hasSystemMenu());
}

// A normal form maximised the same way never has WS_SYSMENU, neither while the command passes nor
// afterwards.
TEST(CaptionMdiChild, OtherFormsKeepTheirStyle) {
    StyleProbe probe(fsNormal);
    ShowWindow(probe.form.Handle(), SW_SHOWNA);
    SendMessage(probe.form.Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(probe.form.Handle()));
    EXPECT_FALSE(probe.sawSystemMenu());
    EXPECT_FALSE(probe.hasSystemMenu());
}

} // namespace
