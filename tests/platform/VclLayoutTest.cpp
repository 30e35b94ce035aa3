// Form layout: window styles of border styles and icons, client size kept
// through style and menu changes, tab order, scaling from 640 x 480.

#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Scale.h"
#include "platform/win/WindowWidgets.h"
#include "tests/support/ScriptedDialogs.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A form with nothing of its own, so the tests see only what TForm does.
class PlainForm : public TForm {
  public:
    explicit PlainForm(TComponent* owner) : TForm(owner) {}
};

// One row of the style table: a border style and an icon set, with the window style and extended
// style they must produce.
struct StyleCase {
    TFormBorderStyle border;
    TBorderIcons icons;
    DWORD style;
    DWORD exStyle;
};

class WindowStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(WindowStyleTest, BorderStyleAndIconsGiveTheWindowStyles) {
    const FormWindowStyle style = WindowStyleFor(GetParam().border, GetParam().icons);
    EXPECT_EQ(style.style, GetParam().style);
    EXPECT_EQ(style.exStyle, GetParam().exStyle);
}

// The rows show that a dialog border drops the minimise and maximise boxes and adds the modal
// frame, that the help icon counts only on a dialog, that minimise without the system menu gives
// no box at all, and that no border gives a bare popup whatever the icons.
INSTANTIATE_TEST_SUITE_P(
    Styles, WindowStyleTest,
    testing::Values(
        StyleCase{bsSizeable,
                  {biSystemMenu, biMinimize, biMaximize},
                  WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                  0},
        StyleCase{bsSizeable,
                  {biSystemMenu, biMaximize},
                  WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MAXIMIZEBOX,
                  0},
        StyleCase{bsDialog,
                  {biSystemMenu, biMinimize, biMaximize},
                  WS_CAPTION | WS_SYSMENU,
                  WS_EX_DLGMODALFRAME},
        StyleCase{bsDialog,
                  {biSystemMenu, biHelp},
                  WS_CAPTION | WS_SYSMENU,
                  WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP},
        StyleCase{bsSingle, {biMinimize}, WS_CAPTION, 0},
        StyleCase{bsToolWindow, {biSystemMenu}, WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW},
        StyleCase{bsNone, {biSystemMenu}, WS_POPUP, 0}));

// Each test gets a fresh application with one created PlainForm; form is null until CreateForm
// fills it in the constructor body, after every member exists.
class LayoutTest : public testing::Test {
  protected:
    LayoutTest() { application.CreateForm(form); }
    TApplication application;
    ScriptedDialogs dialogs;
    PlainForm* form = nullptr;
};

// A dialog border swaps the thick frame for the modal frame, yet the client size set beforehand is
// kept and the window grows around it, so Width exceeds 551.
TEST_F(LayoutTest, TheClientSizeSurvivesAChangeOfBorderStyle) {
    form->SetClientWidth(551);
    form->SetClientHeight(377);
    form->SetBorderStyle(bsDialog);
    EXPECT_EQ(GetWindowLong(form->Handle(), GWL_STYLE) & WS_THICKFRAME, 0);
    EXPECT_NE(GetWindowLong(form->Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
    EXPECT_EQ(form->ClientWidth(), 551);
    EXPECT_EQ(form->ClientHeight(), 377);
    EXPECT_GT(form->Width(), 551);
}

TEST_F(LayoutTest, ACentredFormIsCentredOnTheScreenWhenShown) {
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    form->SetPosition(poScreenCenter);
    form->Show();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Halving odd sizes truncates, so one pixel of slack is allowed each way.
    EXPECT_NEAR(form->Left() + form->Width() / 2, screenWidth / 2, 1);
    EXPECT_NEAR(form->Top() + form->Height() / 2, screenHeight / 2, 1);
}

TEST_F(LayoutTest, AMaximisedFormShowsMaximised) {
    // Setting the state before the form is shown must not show it; only Show opens it, and then
    // maximised.
    form->SetWindowState(wsMaximized);
    EXPECT_FALSE(form->Visible());
    form->Show();
    EXPECT_TRUE(IsZoomed(form->Handle()));
    EXPECT_EQ(form->WindowState(), wsMaximized);
}

// The tab order numbers given, 6, 0, 2, 5, 1, leave gaps; the sequence sorts by them: next (0),
// run (1), exit (2), command (5), previous (6).
TEST_F(LayoutTest, TabOrderNumbersDecideTheSequence) {
    auto add = [this](int tabOrder) {
        auto* button = new TButton(form);
        button->SetParent(form);
        button->SetTabOrder(tabOrder);
        return button;
    };
    TButton* previous = add(6);
    TButton* next = add(0);
    TButton* exit = add(2);
    TButton* command = add(5);
    TButton* run = add(1);
    EXPECT_EQ(form->TabSequence(), (std::vector<TWinControl*>{next, run, exit, command, previous}));
}

struct ScaleCase {
    int screenWidth;
    int screenHeight;
    RECT bounds;
    int fontHeight;
};

// Reuses the form fixture and takes the screen size and the expected results as parameters.
class ScaleTest : public LayoutTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTest, PositionsFollowEachDirectionAndFontsTheSmallerRatio) {
    auto* run = new TButton(form);
    run->SetParent(form);
    run->SetBounds(454, 32, 52, 20);
    auto* memo = new TMemo(form);
    memo->SetParent(form);
    // The memo's font is set apart from the form's, so it is scaled on its own; the label keeps
    // following the form's font.
    memo->Font()->SetHeight(-13);
    auto* label = new TLabel(form);
    label->SetParent(form);
    form->Font()->SetHeight(-11);

    // Scales from a 640 x 480 design: positions by each axis's ratio, fonts by the smaller of the
    // two.
    ScaleForm(*form, 640, 480, GetParam().screenWidth, GetParam().screenHeight);

    EXPECT_EQ(
        (RECT{run->Left(), run->Top(), run->Left() + run->Width(), run->Top() + run->Height()}),
        GetParam().bounds);
    EXPECT_EQ(memo->Font()->Height(), GetParam().fontHeight);
    EXPECT_EQ(label->Font()->Height(), form->Font()->Height());
}

// At 800 x 600 both ratios are 1.25: left 454 becomes 567.5 and width 52 becomes 65, giving
// 568..633, and font -13 becomes -16.25, so -16. At 1280 x 720 x doubles and y grows by 1.5; the
// font takes 1.5, and -19.5 gives -20, so halves round away from zero.
INSTANTIATE_TEST_SUITE_P(Screens, ScaleTest,
                         testing::Values(ScaleCase{640, 480, {454, 32, 506, 52}, -13},
                                         ScaleCase{1280, 960, {908, 64, 1012, 104}, -26},
                                         ScaleCase{800, 600, {568, 40, 633, 65}, -16},
                                         ScaleCase{1280, 720, {908, 48, 1012, 78}, -20}));

// Its controls keep their places, so a scaled form is never smaller than its
// layout: the window system learns that size as the smallest when the form is
// shown.
TEST_F(LayoutTest, AScaledFormsLayoutIsTheSmallestSizeTheWindowSystemAllows) {
    // A 400 x 300 client scaled by 1.25 gives the laid-out bounds that become the minimum
    // constraints.
    form->SetClientWidth(400);
    form->SetClientHeight(300);
    ScaleForm(*form, 640, 480, 800, 600);
    const RECT laidOut = form->BoundsRect();
    EXPECT_EQ(form->Constraints().MinWidth, laidOut.width());
    EXPECT_EQ(form->Constraints().MinHeight, laidOut.height());
    // The minimum reaches the Qt frame widget when the form is shown.
    form->Show();
    EXPECT_EQ(FrameWidget(form->Handle())->minimumSize(), QSize(laidOut.width(), laidOut.height()));
}

TEST_F(LayoutTest, TheScaleComponentScalesItsFormOnceTheLayoutIsDone) {
    // TScale scales its form when the form reports that it is loaded, from 640 x 480 to the real
    // screen size.
    auto* scale = new TScale(form);
    auto* run = new TButton(form);
    run->SetParent(form);
    run->SetBounds(64, 48, 64, 48);
    NotifyLoaded(form);
    EXPECT_EQ(run->Left(), 64 * Screen->Width() / 640);
    EXPECT_EQ(run->Height(), 48 * Screen->Height() / 480);
    // Once inactive, a second load notification leaves the button at its once-scaled place instead
    // of scaling it again.
    scale->SetActive(false);
    NotifyLoaded(form);
    EXPECT_EQ(run->Left(), 64 * Screen->Width() / 640);
}

} // namespace
