// The caption buttons: hit boxes, press tracking with the mouse held for the
// button, classic drawing, and the system command of each kind.

#include "tests/caption/CaptionTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The tests use a sizeable form 400 wide: close (378, 6), maximise (360, 6)
// and minimise (344, 6), each 16 x 14 in window coordinates.

void ExpectDrawnAs(const CaptionedForm& f, const TZarnCaptionSystemButton& button, UINT state) {
    // Draws the expected glyph with DrawFrameControl into an off-screen bitmap of the button's own
    // size, then counts every pixel that differs from the window at the button's bounds, so any
    // stray pixel fails and the DFCS state is reported in hex.
    const TButtonBounds& b = button.ButtonBounds;
    const HDC memory = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(memory, b.Width, b.Height);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    RECT box{0, 0, b.Width, b.Height};
    DrawFrameControl(memory, &box, DFC_CAPTION, state);
    int differing = 0;
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x)
            if (GetPixel(memory, x, y) != WindowPixel(f.handle(), b.Left + x, b.Top + y))
                ++differing;
    EXPECT_EQ(differing, 0) << "state " << std::hex << state;
    // The previous object goes back before the bitmap is deleted, since GDI must not delete a
    // bitmap that is still selected into a DC.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

void MoveCursorTo(const CaptionedForm& f, POINT windowPoint) {
    // SetCursorPos takes screen coordinates, so the window point is converted first; ClientMouse
    // sends no coordinates, so the cursor set here is where the tests place the mouse.
    const POINT screen = f.toScreen(windowPoint);
    SetCursorPos(screen.x, screen.y);
}

// The moves and the release reach the form while it holds the mouse.
void ClientMouse(const CaptionedForm& f, UINT msg) {
    // Both parameters are zero, with no key flags and no position; the pressed state after a move
    // or release follows the cursor alone.
    SendMessage(f.handle(), msg, 0, 0);
}

// ---- hit boxes ----------------------------------------------------------------------

TEST(CaptionButtonHitBox, ReachesTwoPixelsAboveAndBelowAndTheCloseButtonsRightMargin) {
    // Close covers x 378..393 and y 6..19; its hit box adds two rows above (4) and below (21) and
    // two columns to the right (395), but none on the left, so 377 misses. Maximise spans
    // 360..375, so 376 and 377 belong to no button.
    CaptionedForm f;
    const struct {
        POINT point;
        bool close;
        bool maximize;
    } cases[] = {
        {{378, 6}, true, false},   {{393, 19}, true, false},  {{378, 4}, true, false},
        {{378, 3}, false, false},  {{378, 21}, true, false},  {{378, 22}, false, false},
        {{395, 10}, true, false},  {{396, 10}, false, false}, {{377, 10}, false, false},
        {{375, 10}, false, true},  {{360, 4}, false, true},   {{360, 3}, false, false},
        {{359, 10}, false, false}, {{376, 10}, false, false},
    };
    // Each point is checked against both boxes, so a point inside one box must also be outside the
    // other.
    for (const auto& c : cases) {
        EXPECT_EQ(f.caption->CloseButton()->InHitBox(c.point), c.close)
            << c.point.x << "," << c.point.y;
        EXPECT_EQ(f.caption->MaximizeButton()->InHitBox(c.point), c.maximize)
            << c.point.x << "," << c.point.y;
    }
}

// Minimise spans x 344..359, so (359, 10) is its last column and (344, 21) its extra bottom row;
// (376, 10) falls in the gap and (378, 3) lies above the close box.
TEST(CaptionButtonHitBox, APressGoesToTheButtonWhoseBoxHoldsIt) {
    const struct {
        POINT point;
        const char* pressed; // none: passed on as a caption press
    } cases[] = {{{395, 10}, "close"},    {{360, 4}, "maximise"}, {{359, 10}, "minimise"},
                 {{344, 21}, "minimise"}, {{376, 10}, nullptr},   {{378, 3}, nullptr}};
    for (const auto& c : cases) {
        // A fresh form for each case keeps a press or capture from one point out of the next.
        CaptionedForm f;
        MoveCursorTo(f, c.point);
        f.nc(WM_NCLBUTTONDOWN, c.point);
        const std::pair<const char*, TZarnCaptionSystemButton*> buttons[] = {
            {"close", f.caption->CloseButton()},
            {"minimise", f.caption->MinimizeButton()},
            {"maximise", f.caption->MaximizeButton()}};
        for (const auto& [name, button] : buttons)
            EXPECT_EQ(button->Pressed(), c.pressed && std::string(c.pressed) == name)
                << name << " at " << c.point.x << "," << c.point.y;
        // A press on a button is kept from the procedure behind; anywhere else it is passed on
        // exactly once.
        EXPECT_EQ(f.behind.only(WM_NCLBUTTONDOWN).size(), c.pressed ? 0u : 1u);
        // The release ends the press and its mouse capture before the form goes away.
        ClientMouse(f, WM_LBUTTONUP);
    }
}

// ---- press tracking -----------------------------------------------------------------

// The hit boxes follow the window's size even before the caption is painted
// again.
TEST(CaptionButtonPress, FindsTheButtonWhereASizeChangeWithoutAPaintMovedIt) {
    CaptionedForm f;
    TZarnCaptionSystemButton& close = *f.caption->CloseButton();
    const POINT before = CaptionedForm::buttonCentre(close);
    const RECT window = f.windowRect();
    // The window grows 100 pixels wider with SWP_NOREDRAW, so the caption is not repainted and the
    // close button's drawn place is stale.
    SetWindowPos(f.handle(), nullptr, 0, 0, window.width() + 100, window.height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    const POINT after{before.x + 100, before.y};

    MoveCursorTo(f, after);
    f.nc(WM_NCLBUTTONDOWN, after);
    EXPECT_TRUE(close.Pressed());
    // After the press the button's bounds report the new place, 100 pixels to the right of the old
    // centre.
    EXPECT_EQ(CaptionedForm::buttonCentre(close).x, after.x);

    // (200, 60) lies below the caption, outside every hit box, so this release must send nothing.
    MoveCursorTo(f, {200, 60});
    ClientMouse(f, WM_LBUTTONUP);
    EXPECT_FALSE(close.Pressed());
    EXPECT_TRUE(f.sysCommands().empty()) << "released outside";
}

TEST(CaptionButtonPress, FollowsTheMouseAndSendsTheCommandOnlyOnAReleaseInside) {
    CaptionedForm f;
    TZarnCaptionSystemButton& close = *f.caption->CloseButton();
    const POINT inside = CaptionedForm::buttonCentre(close);
    const POINT outside{200, 60};

    MoveCursorTo(f, inside);
    // The press both marks the button pushed and captures the mouse, so later client messages
    // reach the form.
    f.nc(WM_NCLBUTTONDOWN, inside);
    EXPECT_TRUE(close.Pressed());
    EXPECT_EQ(GetCapture(), f.handle()) << "the form holds the mouse for the button";
    ExpectDrawnAs(f, close, DFCS_CAPTIONCLOSE | DFCS_PUSHED);

    MoveCursorTo(f, outside);
    // Leaving the button while still holding the mouse only redraws it raised; the press is not
    // given up.
    ClientMouse(f, WM_MOUSEMOVE);
    EXPECT_FALSE(close.Pressed());
    ExpectDrawnAs(f, close, DFCS_CAPTIONCLOSE);
    MoveCursorTo(f, {inside.x, inside.y + 8}); // 2 pixels below the button: still on it
    ClientMouse(f, WM_MOUSEMOVE);
    EXPECT_TRUE(close.Pressed());
    ExpectDrawnAs(f, close, DFCS_CAPTIONCLOSE | DFCS_PUSHED);

    MoveCursorTo(f, outside);
    // A release outside drops capture and the pushed look and sends no command.
    ClientMouse(f, WM_LBUTTONUP);
    EXPECT_FALSE(close.Pressed());
    EXPECT_EQ(GetCapture(), nullptr);
    ExpectDrawnAs(f, close, DFCS_CAPTIONCLOSE);
    EXPECT_TRUE(f.sysCommands().empty()) << "released outside";

    MoveCursorTo(f, inside);
    // A second press and a release inside send exactly one SC_CLOSE, with the cursor's screen
    // point in lParam.
    f.nc(WM_NCLBUTTONDOWN, inside);
    ClientMouse(f, WM_LBUTTONUP);
    const auto commands = f.behind.only(WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, WPARAM(SC_CLOSE));
    EXPECT_EQ(commands[0].lParam, f.screenPoint(inside)) << "with the cursor position";
}

TEST(CaptionButtonPress, ADoubleClickIsAFurtherPress) {
    CaptionedForm f;
    const POINT maximize = CaptionedForm::buttonCentre(*f.caption->MaximizeButton());
    MoveCursorTo(f, maximize);
    f.nc(WM_NCLBUTTONDOWN, maximize);
    ClientMouse(f, WM_LBUTTONUP);
    // The first release already sent SC_MAXIMIZE; the double click starts a second press, whose
    // release sends a second one.
    f.nc(WM_NCLBUTTONDBLCLK, maximize);
    EXPECT_TRUE(f.caption->MaximizeButton()->Pressed());
    ClientMouse(f, WM_LBUTTONUP);
    EXPECT_EQ(f.sysCommands(), (std::vector<WPARAM>{SC_MAXIMIZE, SC_MAXIMIZE}));
}

TEST(CaptionButtonPress, RightAndMiddlePressesDoNothing) {
    CaptionedForm f;
    ScriptedSystemMenu menu;
    const POINT close = CaptionedForm::buttonCentre(*f.caption->CloseButton());
    MoveCursorTo(f, close);
    // The middle button case checks that only the left button presses a caption button.
    for (UINT down : {WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN}) {
        f.nc(down, close);
        EXPECT_FALSE(f.caption->CloseButton()->Pressed());
        // Each button-up message is one above its button-down message, so down + 1 is the matching
        // release.
        f.nc(down + 1, close);
    }
    EXPECT_TRUE(f.sysCommands().empty());
    EXPECT_EQ(menu.opened, 0) << "a right click on a button opens no system menu";
    EXPECT_TRUE(f.behind.only(WM_NCRBUTTONUP).empty());
}

TEST(CaptionButtonPress, ADisabledButtonIsGreyedAndIgnoresPresses) {
    // The tutor's border icons: the minimise button is shown but disabled.
    FormSetup setup;
    // biMaximize without biMinimize: the minimise button is still visible, drawn with
    // DFCS_INACTIVE.
    setup.icons = {biSystemMenu, biMaximize};
    CaptionedForm f(setup);
    TZarnCaptionSystemButton& minimize = *f.caption->MinimizeButton();
    ASSERT_TRUE(minimize.Visible());
    ExpectDrawnAs(f, minimize, DFCS_CAPTIONMIN | DFCS_INACTIVE);
    const POINT centre = CaptionedForm::buttonCentre(minimize);
    MoveCursorTo(f, centre);
    f.nc(WM_NCLBUTTONDOWN, centre);
    EXPECT_FALSE(minimize.Pressed());
    ExpectDrawnAs(f, minimize, DFCS_CAPTIONMIN | DFCS_INACTIVE);
    ClientMouse(f, WM_LBUTTONUP);
    EXPECT_TRUE(f.sysCommands().empty());
}

// ---- drawing and commands by kind and state -----------------------------------------

enum class State { Normal, Minimized, Maximized };

// State::Normal leaves the window as it was created.
void Enter(const CaptionedForm& f, State state) {
    if (state == State::Minimized)
        ShowWindow(f.handle(), SW_MINIMIZE);
    if (state == State::Maximized)
        ShowWindow(f.handle(), SW_MAXIMIZE);
}

// button is a member-function pointer to the caption's getter for that kind, glyph is the DFCS
// flags it must be drawn with, and command is the wParam of the WM_SYSCOMMAND it must send.
struct KindCase {
    const char* name;
    TFormBorderStyle border;
    TBorderIcons icons;
    State state;
    TZarnCaptionSystemButton* (TZarnCaption::*button)() const;
    UINT glyph;
    WPARAM command;
};

// The glyph and command follow the window state: minimise of a minimised form and maximise of a
// maximised one both draw restore and send SC_RESTORE, but maximise of a minimised form still
// maximises. The help case needs bsDialog.
const KindCase Kinds[] = {
    {"close",
     bsSizeable,
     {biSystemMenu},
     State::Normal,
     &TZarnCaption::CloseButton,
     DFCS_CAPTIONCLOSE,
     SC_CLOSE},
    {"minimise",
     bsSizeable,
     {biSystemMenu, biMinimize},
     State::Normal,
     &TZarnCaption::MinimizeButton,
     DFCS_CAPTIONMIN,
     SC_MINIMIZE},
    {"minimise of a minimised form",
     bsSizeable,
     {biSystemMenu, biMinimize},
     State::Minimized,
     &TZarnCaption::MinimizeButton,
     DFCS_CAPTIONRESTORE,
     SC_RESTORE},
    {"maximise",
     bsSizeable,
     {biSystemMenu, biMaximize},
     State::Normal,
     &TZarnCaption::MaximizeButton,
     DFCS_CAPTIONMAX,
     SC_MAXIMIZE},
    {"maximise of a maximised form",
     bsSizeable,
     {biSystemMenu, biMaximize},
     State::Maximized,
     &TZarnCaption::MaximizeButton,
     DFCS_CAPTIONRESTORE,
     SC_RESTORE},
    {"maximise of a minimised form",
     bsSizeable,
     {biSystemMenu, biMaximize},
     State::Minimized,
     &TZarnCaption::MaximizeButton,
     DFCS_CAPTIONMAX,
     SC_MAXIMIZE},
    {"help",
     bsDialog,
     {biSystemMenu, biHelp},
     State::Normal,
     &TZarnCaption::HelpButton,
     DFCS_CAPTIONHELP,
     SC_CONTEXTHELP},
};

TEST(CaptionButtonKinds, EachKindDrawsItsGlyphAndSendsItsCommand) {
    for (const KindCase& c : Kinds) {
        SCOPED_TRACE(c.name);
        FormSetup setup;
        setup.border = c.border;
        setup.icons = c.icons;
        CaptionedForm f(setup);
        Enter(f, c.state);
        // Repaints the caption after the state change, so the compared glyph reflects the new
        // state.
        f.paintCaption(true);
        TZarnCaptionSystemButton& button = *(f.caption->*c.button)();
        ASSERT_TRUE(button.Visible());
        ExpectDrawnAs(f, button, c.glyph);

        // A fixed screen position, later expected in lParam as MAKELPARAM(321, 123).
        SetCursorPos(321, 123);
        // The log is cleared so only the command from SendCommand is counted.
        f.behind.log.clear();
        button.SendCommand();
        const auto commands = f.behind.only(WM_SYSCOMMAND);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].wParam, c.command);
        EXPECT_EQ(commands[0].lParam, MAKELPARAM(321, 123));
    }
}

TEST(CaptionButtonKinds, MaximisingAMinimisedFormKeepsItsPlacementAndDoesNotActivateIt) {
    FormSetup setup;
    // With swallowed emptied, the SC_MAXIMIZE takes effect on the window, as IsZoomed checks
    // below.
    setup.swallowed = {};
    CaptionedForm f(setup);
    CaptionedForm other;
    ShowWindow(f.handle(), SW_MINIMIZE);
    SetActiveWindow(other.handle());
    f.caption->MaximizeButton()->SendCommand();
    EXPECT_TRUE(IsZoomed(f.handle()));
    EXPECT_TRUE(IsWindowVisible(f.handle()));
    EXPECT_EQ(GetActiveWindow(), other.handle());
    WINDOWPLACEMENT placement;
    GetWindowPlacement(f.handle(), &placement);
    // The restore position stays the 400 x 200 rectangle at (100, 100) that the form had before it
    // was minimised.
    EXPECT_EQ(placement.rcNormalPosition, (RECT{100, 100, 500, 300}));
}

TEST(CaptionButtonKinds, TheCloseButtonClosesAShownForm) {
    FormSetup setup;
    setup.swallowed = {};
    CaptionedForm f(setup);
    f.form->Show();
    const POINT close = CaptionedForm::buttonCentre(*f.caption->CloseButton());
    MoveCursorTo(f, close);
    f.nc(WM_NCLBUTTONDOWN, close);
    ClientMouse(f, WM_LBUTTONUP);
    // The same press-and-release path as before, now with the command reaching the form.
    EXPECT_FALSE(f.form->Visible()) << "a form that is not the main form hides";
}

} // namespace
