// The caption layout for every border style and state. The window is 400
// pixels wide; the system metrics are the classic ones (frame 4, dialog frame
// 3, caption 19, small caption 15, caption button 18, small button 12).

#include "tests/caption/CaptionTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// Where a visible button is expected to sit, and whether it should be enabled; enabled false is a
// button drawn but disabled.
struct ButtonPlace {
    TButtonBounds bounds;
    bool enabled = true;
};

// One row per border style and state: the insets and caption height the layout should have, the
// icons it shows, which can differ from those asked for, and the icon, buttons and text rectangles
// in window coordinates.
struct LayoutCase {
    const char* name;
    TFormBorderStyle border;
    TBorderIcons icons;
    bool minimized;
    int topInset;
    int sideInset;
    int captionHeight;
    TBorderIcons shown;
    RECT iconRect;
    RECT buttonsRect;
    RECT textRect;
    std::optional<ButtonPlace> close, minimize, maximize, help; // none: hidden
};

// Lets GoogleTest name a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr TBorderIcons AllIcons{biSystemMenu, biMinimize, biMaximize};

// The sizeable row worked through: caption (4, 4) to (396, 22); close at 396 - 2 - 16 = 378,
// maximise 16 + 2 further left at 360, minimise flush against it at 344, where the text ends; the
// text starts 2 past the 22-wide icon box, at 24. Dialogs and tool windows get an empty icon box,
// so their text starts at 3 + 2 = 5. Tool windows use a caption 14 high and 10 x 10 buttons, with
// close at 397 - 2 - 10 = 385.
const LayoutCase Cases[] = {
    {"sizeable",
     bsSizeable,
     AllIcons,
     false,
     4,
     4,
     18,
     AllIcons,
     {4, 4, 22, 22},
     {346, 6, 396, 20},
     {24, 6, 344, 20},
     ButtonPlace{{378, 6, 16, 14}},
     ButtonPlace{{344, 6, 16, 14}},
     ButtonPlace{{360, 6, 16, 14}},
     std::nullopt},
    {"single, minimise only: maximise shown disabled",
     bsSingle,
     TBorderIcons{biSystemMenu, biMinimize},
     false,
     3,
     3,
     18,
     AllIcons,
     {3, 3, 21, 21},
     {347, 5, 397, 19},
     {23, 5, 345, 19},
     ButtonPlace{{379, 5, 16, 14}},
     ButtonPlace{{345, 5, 16, 14}},
     ButtonPlace{{361, 5, 16, 14}, false},
     std::nullopt},
    {"sizeable, maximise only: minimise shown disabled",
     bsSizeable,
     TBorderIcons{biSystemMenu, biMaximize},
     false,
     4,
     4,
     18,
     AllIcons,
     {4, 4, 22, 22},
     {346, 6, 396, 20},
     {24, 6, 344, 20},
     ButtonPlace{{378, 6, 16, 14}},
     ButtonPlace{{344, 6, 16, 14}, false},
     ButtonPlace{{360, 6, 16, 14}},
     std::nullopt},
    {"single with help: no help button",
     bsSingle,
     TBorderIcons{biSystemMenu, biHelp},
     false,
     3,
     3,
     18,
     TBorderIcons{biSystemMenu},
     {3, 3, 21, 21},
     {379, 5, 397, 19},
     {23, 5, 377, 19},
     ButtonPlace{{379, 5, 16, 14}},
     std::nullopt,
     std::nullopt,
     std::nullopt},
    {"dialog with help",
     bsDialog,
     TBorderIcons{biSystemMenu, biHelp},
     false,
     3,
     3,
     18,
     TBorderIcons{biSystemMenu, biHelp},
     {3, 3, 3, 21},
     {363, 5, 397, 19},
     {5, 5, 361, 19},
     ButtonPlace{{379, 5, 16, 14}},
     std::nullopt,
     std::nullopt,
     ButtonPlace{{361, 5, 16, 14}}},
    {"dialog: no size buttons",
     bsDialog,
     AllIcons,
     false,
     3,
     3,
     18,
     TBorderIcons{biSystemMenu},
     {3, 3, 3, 21},
     {379, 5, 397, 19},
     {5, 5, 377, 19},
     ButtonPlace{{379, 5, 16, 14}},
     std::nullopt,
     std::nullopt,
     std::nullopt},
    {"tool window",
     bsToolWindow,
     AllIcons,
     false,
     3,
     3,
     14,
     TBorderIcons{biSystemMenu},
     {3, 3, 3, 17},
     {383, 5, 397, 15},
     {5, 5, 381, 15},
     ButtonPlace{{385, 5, 10, 10}},
     std::nullopt,
     std::nullopt,
     std::nullopt},
    {"sizeable tool window",
     bsSizeToolWin,
     AllIcons,
     false,
     4,
     4,
     14,
     TBorderIcons{biSystemMenu},
     {4, 4, 4, 18},
     {382, 6, 396, 16},
     {6, 6, 380, 16},
     ButtonPlace{{384, 6, 10, 10}},
     std::nullopt,
     std::nullopt,
     std::nullopt},
    {"borderless",
     bsNone,
     AllIcons,
     false,
     0,
     0,
     0,
     TBorderIcons{},
     {0, 0, 0, 0},
     {400, 2, 400, -2},
     {2, 2, 398, -2},
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt},
    {"no system menu",
     bsSizeable,
     TBorderIcons{biMinimize, biMaximize},
     false,
     4,
     4,
     18,
     TBorderIcons{},
     {4, 4, 4, 22},
     {396, 6, 396, 20},
     {6, 6, 394, 20},
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt},
    {"minimised sizeable: dialog-frame insets",
     bsSizeable,
     AllIcons,
     true,
     3,
     3,
     18,
     AllIcons,
     {3, 3, 21, 21},
     {347, 5, 397, 19},
     {23, 5, 345, 19},
     ButtonPlace{{379, 5, 16, 14}},
     ButtonPlace{{345, 5, 16, 14}},
     ButtonPlace{{361, 5, 16, 14}},
     std::nullopt},
};

// Checks one caption button against its expected place; for a hidden button only its visibility is
// checked.
void ExpectButton(const TZarnCaptionSystemButton& button, const std::optional<ButtonPlace>& place,
                  const char* which) {
    // ASSERT returns from this helper only, so a wrong visibility skips the bounds checks while
    // the caller goes on with the next button.
    ASSERT_EQ(button.Visible(), place.has_value()) << which;
    if (!place)
        return;
    const TButtonBounds& b = button.ButtonBounds;
    EXPECT_EQ(b.Left, place->bounds.Left) << which;
    EXPECT_EQ(b.Top, place->bounds.Top) << which;
    EXPECT_EQ(b.Width, place->bounds.Width) << which;
    EXPECT_EQ(b.Height, place->bounds.Height) << which;
    EXPECT_EQ(button.Enabled(), place->enabled) << which;
    EXPECT_EQ(button.Width(), 0) << which << ": the control itself keeps no size";
}

class CaptionLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(CaptionLayout, FollowsBorderStyleStateAndIcons) {
    const LayoutCase& c = GetParam();
    FormSetup setup;
    setup.border = c.border;
    setup.icons = c.icons;
    CaptionedForm f(setup);
    // The form is minimised after it is built, so the layout read below has to follow the later
    // state: the minimised row expects dialog-frame insets of 3 instead of 4.
    if (c.minimized)
        ShowWindow(f.handle(), SW_MINIMIZE);

    const TCaptionLayout& l = f.layout();
    EXPECT_EQ(l.BorderKind, c.border);
    EXPECT_EQ(l.TopInset, c.topInset);
    EXPECT_EQ(l.SideInset, c.sideInset);
    EXPECT_EQ(l.CaptionHeight, c.captionHeight);
    // The caption rectangle follows from the insets and height alone: for the sizeable row {4, 4,
    // 400 - 4, 4 + 18} = {4, 4, 396, 22}.
    EXPECT_EQ(l.CaptionRect,
              (RECT{c.sideInset, c.topInset, 400 - c.sideInset, c.topInset + c.captionHeight}));
    EXPECT_EQ(l.ShownIcons, c.shown);
    EXPECT_EQ(l.IconRect, c.iconRect);
    EXPECT_EQ(l.ButtonsRect, c.buttonsRect);
    EXPECT_EQ(l.TextRect, c.textRect);
    // All four button accessors are dereferenced for every row, so each form is expected to have
    // all four buttons, hidden or not.
    ExpectButton(*f.caption->CloseButton(), c.close, "close");
    ExpectButton(*f.caption->MinimizeButton(), c.minimize, "minimise");
    ExpectButton(*f.caption->MaximizeButton(), c.maximize, "maximise");
    ExpectButton(*f.caption->HelpButton(), c.help, "help");
}

// Each row of Cases runs as its own test, named in failures through PrintTo.
INSTANTIATE_TEST_SUITE_P(BorderStyles, CaptionLayout, testing::ValuesIn(Cases));

TEST(CaptionLayoutUpdates, EveryPaintFollowsTheWindowsSize) {
    CaptionedForm f;
    f.form->SetBounds(100, 100, 300, 200);
    // Resized to 300 wide, the caption ends at 300 - 4 = 296 and close moves to 296 - 2 - 16 =
    // 278.
    EXPECT_EQ(f.layout().CaptionRect, (RECT{4, 4, 296, 22}));
    EXPECT_EQ(f.caption->CloseButton()->ButtonBounds.Left, 278);
}

} // namespace
