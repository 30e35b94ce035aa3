// The title bar from the keyboard: Alt+Space opens the caption's own system
// menu, which the window system no longer offers once the caption took its
// style away.

#include "tests/caption/CaptionTestSupport.h"

#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets its own virtual clock and scripted system menu, and reads the menu's fields to
// see whether it opened, where, for which owner and with which items greyed.
class CaptionKeys : public testing::Test {
  protected:
    ScopedVirtualClock time;
    ScriptedSystemMenu menu;
};

TEST_F(CaptionKeys, AltSpaceOpensTheSystemMenuBelowTheCaptionsLeftEnd) {
    CaptionedForm f;
    // Alt+Space arrives as SC_KEYMENU with the space character in lParam; (104, 122) is the
    // caption's bottom-left corner (4, 22) on a form placed at (100, 100).
    SendMessage(f.handle(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    EXPECT_EQ(menu.opened, 1);
    EXPECT_EQ(menu.shownOwner, f.handle());
    EXPECT_EQ(menu.shownAt, (POINT{104, 122}));
    // The key command is consumed, so nothing reaches the window procedure behind the caption.
    EXPECT_TRUE(f.sysCommands().empty()) << "not passed on";
}

TEST_F(CaptionKeys, TheMenuIsPreparedAsForTheMouseAndItsChoiceIsCarriedOut) {
    FormSetup tutorLike;
    tutorLike.icons = {biSystemMenu, biMaximize};
    CaptionedForm f(tutorLike);
    menu.answer = SC_CLOSE;
    SendMessage(f.handle(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    // The chosen command is posted, so it only shows in sysCommands once the posted messages are
    // delivered.
    DeliverPostedMessages();
    // With maximise the only size button, minimise is greyed, and restore is greyed because the
    // form is normal.
    EXPECT_TRUE(menu.greyed[SC_MINIMIZE]);
    EXPECT_TRUE(menu.greyed[SC_RESTORE]);
    EXPECT_FALSE(menu.greyed[SC_MAXIMIZE]);
    EXPECT_EQ(menu.defaultItem, int(SC_CLOSE));
    EXPECT_EQ(f.sysCommands(), std::vector<WPARAM>{SC_CLOSE});
}

TEST_F(CaptionKeys, TheKeyboardMenuDoesNotTurnTheNextReleaseIntoAClose) {
    CaptionedForm f;
    SendMessage(f.handle(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    // The keyboard menu arms no close, so this release goes behind unchanged.
    f.nc(WM_NCLBUTTONUP, f.textPoint());
    EXPECT_TRUE(f.sysCommands().empty());
    EXPECT_EQ(f.behind.only(WM_NCLBUTTONUP).size(), 1u);
}

TEST_F(CaptionKeys, TheMenuBarsKeysArePassedOn) {
    CaptionedForm f;
    // lParam 0 is Alt alone and 'f' a menu-bar mnemonic; neither is Alt+Space, so both pass on as
    // SC_KEYMENU.
    for (LPARAM character : {LPARAM(0), LPARAM('f')})
        SendMessage(f.handle(), WM_SYSCOMMAND, SC_KEYMENU, character);
    EXPECT_EQ(menu.opened, 0);
    EXPECT_EQ(f.sysCommands(), (std::vector<WPARAM>{SC_KEYMENU, SC_KEYMENU}));
}

TEST_F(CaptionKeys, PressingAltSpaceInTheWindowOpensTheMenu) {
    CaptionedForm f;
    f.form->Show();
    // A key click on the shown window, rather than a sent command, has to open the menu too.
    QTest::keyClick(f.form->ContainerWidget()->window(), Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(menu.opened, 1);
    EXPECT_EQ(menu.shownOwner, f.handle());
}

} // namespace
