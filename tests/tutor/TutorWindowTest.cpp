// The tutor window: its frame, the controls at their places with their
// fonts, hints, help contexts and tab order, what screen readers are told,
// the menu, and how the window is closed or the program left.

#include "TutorFixture.h"

#include "platform/vcl/Application.h"
#include "platform/win/Menu.h"
#include "tests/support/RecordingHelpSink.h"
#include "tutor/AboutRequest.h"

#include <QAccessible>
#include <QImage>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using TutorWindowTest = TutorTest;

// Border icons hold only the system menu and maximise, so the window has no minimise button; the
// client area is 634 by 423 pixels.
TEST_F(TutorWindowTest, IsCreatedHiddenAsATealWindowWithoutAMinimiseButton) {
    EXPECT_FALSE(tutor->Visible());
    EXPECT_EQ(tutor->Caption(), "Zeror Uvidozuvuz");
    EXPECT_EQ(tutor->Color(), clTeal);
    EXPECT_EQ(tutor->BorderIcons(), (TBorderIcons{biSystemMenu, biMaximize}));
    EXPECT_EQ(tutor->Font()->Name(), "Arial");
    EXPECT_EQ(tutor->Font()->PixelHeight(), 11);
    EXPECT_EQ(tutor->ClientWidth(), 634);
    EXPECT_EQ(tutor->ClientHeight(), 423);
    EXPECT_EQ(tutor->Menu(), tutor->MainMenu1);
}

TEST_F(TutorWindowTest, IsShownMaximisedWithTheFocusOnNext) {
    tutor->Show();
    EXPECT_EQ(tutor->WindowState(), wsMaximized);
    EXPECT_TRUE(tutor->BitBtnRight->Focused());
}

struct Placement {
    const char* name;
    // Left, top, right and bottom in client pixels; LabTitle's {6, 0, 615, 26} is 609 wide and 26
    // high.
    RECT bounds;
    std::string hint;
    // Topic number F1 sends for the control, as F1AsksForTheFocusedControlsHelpTopic checks for
    // two of them.
    int helpContext;
};

TEST_F(TutorWindowTest, PlacesItsControlsAsDesignedWithHintsAndHelpContexts) {
    const Placement placements[] = {
        {"LabTitle", {6, 0, 615, 26}, "", 0},
        {"BitBtnLeft", {128, 32, 154, 52}, "Previous Screen", 85},
        {"BitBtnRight", {154, 32, 180, 52}, "Next", 87},
        {"MemTut", {6, 58, 302, 378}, "", 83},
        {"MemCode", {314, 58, 622, 378}, "", 86},
        {"Command1", {237, 384, 353, 417}, "Dummy Button", 88},
        {"BitBtnExit", {550, 32, 602, 52}, "Exit Back to Tab Index", 84},
        {"BitBtnRun", {454, 32, 506, 52}, "Run Code", 89},
    };
    for (const Placement& expected : placements) {
        SCOPED_TRACE(expected.name);
        // dynamic_cast gives null when the name is missing or is not a control, and the ASSERT
        // then returns from the test before it is dereferenced.
        auto* control = dynamic_cast<TControl*>(tutor->FindComponent(expected.name));
        ASSERT_NE(control, nullptr);
        // Every control sits straight on the form, with no panel between.
        EXPECT_EQ(control->Parent(), tutor.get());
        EXPECT_EQ(control->BoundsRect(), expected.bounds);
        EXPECT_EQ(control->Hint(), expected.hint);
        // Hints show exactly when there is hint text.
        EXPECT_EQ(control->ShowHint(), !expected.hint.empty());
        EXPECT_EQ(control->HelpContext(), expected.helpContext);
    }
}

TEST_F(TutorWindowTest, TabsFromNextToRunExitCommand1AndPrevious) {
    std::vector<std::string> order;
    // The memos have TabStop cleared, so they drop out and the five buttons are left.
    for (const TWinControl* control : tutor->TabSequence())
        if (control->TabStop())
            order.push_back(control->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"BitBtnRight", "BitBtnRun", "BitBtnExit", "Command1",
                                               "BitBtnLeft"}));
}

TEST_F(TutorWindowTest, TitleAndMemosHaveTheirFontsAndColours) {
    const TLabel& title = *tutor->LabTitle;
    EXPECT_EQ(title.Font()->Name(), "Comic Sans MS");
    EXPECT_EQ(title.Font()->PixelHeight(), 17);
    EXPECT_EQ(title.Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(title.Font()->Color(), clNavy);
    EXPECT_EQ(title.Color(), clTeal);
    EXPECT_EQ(title.Alignment(), taCenter);
    EXPECT_FALSE(title.AutoSize());

    const TMemo& text = *tutor->MemTut;
    EXPECT_EQ(text.Color(), clAqua);
    EXPECT_EQ(text.Font()->Name(), "Arial");
    EXPECT_EQ(text.Font()->PixelHeight(), 13);
    EXPECT_EQ(text.Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(text.Font()->Color(), clBlack);

    const TMemo& code = *tutor->MemCode;
    EXPECT_EQ(code.Color(), clWindow);
    EXPECT_EQ(code.Font()->Name(), "Arial");
    EXPECT_EQ(code.Font()->PixelHeight(), 11);
    EXPECT_EQ(code.Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(code.Font()->Color(), clBlack);
}

TEST_F(TutorWindowTest, LessonTextWrapsAndCodeScrollsSidewaysBothReadOnly) {
    EXPECT_TRUE(tutor->MemTut->ReadOnly());
    EXPECT_TRUE(tutor->MemTut->WordWrap());
    EXPECT_FALSE(tutor->MemTut->TabStop());
    EXPECT_TRUE(tutor->MemCode->ReadOnly());
    EXPECT_FALSE(tutor->MemCode->WordWrap());
    // Code lines do not wrap, so long ones scroll sideways.
    EXPECT_EQ(tutor->MemCode->ScrollBars(), ssHorizontal);
    EXPECT_FALSE(tutor->MemCode->TabStop());
}

TEST_F(TutorWindowTest, ButtonsCarryTheirCaptionsAndGlyphs) {
    EXPECT_EQ(tutor->BitBtnLeft->Caption(), "");
    EXPECT_EQ(tutor->BitBtnRight->Caption(), "");
    // The & marks the letter underlined as the button's access key.
    EXPECT_EQ(tutor->BitBtnRun->Caption(), "&Run");
    EXPECT_EQ(tutor->BitBtnExit->Caption(), "E&xit");
    EXPECT_EQ(tutor->Command1->Caption(), "Command1");
    for (TBitBtn* button :
         {tutor->BitBtnLeft, tutor->BitBtnRight, tutor->BitBtnRun, tutor->BitBtnExit}) {
        SCOPED_TRACE(button->Name());
        EXPECT_EQ(button->Glyph()->Width(), 16);
        EXPECT_EQ(button->Glyph()->Height(), 16);
    }
}

TEST_F(TutorWindowTest, ScalesTheLayoutToTheScreenInUse) {
    // Design size is 640 by 480; each length scales by its own axis and font heights by the
    // smaller factor, rounded to the nearest pixel. At 1280 by 1024, x is 2 and y 2.1333, so the
    // title sits 12 from the left, 1218 wide and 55 high, Command1's top is 819 and the title font
    // 34 pixels.
    const double x = Screen->Width() / 640.0;
    const double y = Screen->Height() / 480.0;
    // The scaling is applied on the loaded notification, with the factors read from the screen in
    // use.
    NotifyLoaded(tutor.get());
    const TLabel& title = *tutor->LabTitle;
    EXPECT_EQ(title.Left(), std::lround(6 * x));
    EXPECT_EQ(title.Width(), std::lround(609 * x));
    EXPECT_EQ(title.Height(), std::lround(26 * y));
    EXPECT_EQ(tutor->Command1->Top(), std::lround(384 * y));
    EXPECT_EQ(title.Font()->PixelHeight(), std::lround(17 * std::min(x, y)));
    EXPECT_EQ(tutor->MemTut->Font()->PixelHeight(), std::lround(13 * std::min(x, y)));
}

// ---- screen readers --------------------------------------------------------

std::string AccessibleName(const TControl& control) {
    // Returns a marker instead of failing when Qt has no accessible interface for the widget, so
    // the expectation reports it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.Widget());
    return accessible ? accessible->text(QAccessible::Name).toStdString() : "(none)";
}

std::string AccessibleText(const TControl& control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.Widget());
    if (!accessible || !accessible->textInterface())
        return "(none)";
    QAccessibleTextInterface& text = *accessible->textInterface();
    // Reads the whole text: characterCount gives the end offset.
    return text.text(0, text.characterCount()).toStdString();
}

TEST_F(TutorWindowTest, ButtonsWithoutCaptionsAreNamedByTheirHints) {
    EXPECT_EQ(AccessibleName(*tutor->BitBtnLeft), "Previous Screen");
    EXPECT_EQ(AccessibleName(*tutor->BitBtnRight), "Next");
    // Buttons with captions are named by the caption with its & dropped.
    EXPECT_EQ(AccessibleName(*tutor->BitBtnRun), "Run");
    EXPECT_EQ(AccessibleName(*tutor->BitBtnExit), "Exit");
    EXPECT_EQ(AccessibleName(*tutor->Command1), "Command1");
}

TEST_F(TutorWindowTest, TitleAndMemosTellScreenReadersWhatTheyShow) {
    Load({"~tPrinting", "Some text.", "~cExample 07", "A = 5", "PRINT A", "~p"});
    Open(1);
    // Opening stops on the code header and this press reveals its block, so both memos have text
    // to report.
    Next();
    EXPECT_EQ(AccessibleName(*tutor->LabTitle), "Printing");
    EXPECT_EQ(AccessibleName(*tutor->MemTut), "Lesson text");
    EXPECT_EQ(AccessibleName(*tutor->MemCode), "Example code");
    EXPECT_EQ(AccessibleText(*tutor->MemTut), "Some text.");
    // Memo lines are joined with a newline, with none after the last.
    EXPECT_EQ(AccessibleText(*tutor->MemCode), "A = 5\nPRINT A");
}

// ---- keys and help ---------------------------------------------------------

TEST_F(TutorWindowTest, EveryFocusableControlTakesTheTutorsKeys) {
    Load({"~tA", "~c01", "~p"});
    Open(1);
    Next();
    // A code block has been read, so F5 has a demo to run from any control.
    ASSERT_EQ(CodeId(), "01");
    for (TWinControl* control :
         {static_cast<TWinControl*>(tutor->BitBtnLeft),
          static_cast<TWinControl*>(tutor->BitBtnRight), static_cast<TWinControl*>(tutor->MemTut),
          static_cast<TWinControl*>(tutor->MemCode), static_cast<TWinControl*>(tutor->Command1),
          static_cast<TWinControl*>(tutor->BitBtnExit),
          static_cast<TWinControl*>(tutor->BitBtnRun)}) {
        SCOPED_TRACE(control->Name());
        dialogs.expectInformation("Kazowie!");
        // Each control receives F5 directly, without being focused first.
        control->HandleKeyDown(VK_F5, {});
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

TEST_F(TutorWindowTest, F1AsksForTheFocusedControlsHelpTopic) {
    const RecordingHelpSink help;
    // F1 sends a HELP_CONTEXT request with the control's help context: 87 for Next and 83 for the
    // lesson memo, as in the placement table.
    tutor->BitBtnRight->HandleKeyDown(VK_F1, {});
    tutor->MemTut->HandleKeyDown(VK_F1, {});
    ASSERT_EQ(help.Requests().size(), 2u);
    EXPECT_EQ(help.Requests()[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(help.Requests()[0].data, 87u);
    EXPECT_EQ(help.Requests()[1].data, 83u);
}

// ---- buttons and menu ------------------------------------------------------

TEST_F(TutorWindowTest, Command1ClickedShowsItsOwnCaptionAgain) {
    // The caption is changed first so the click has something to undo.
    tutor->Command1->SetCaption("12345678910");
    tutor->Command1->Click();
    EXPECT_EQ(tutor->Command1->Caption(), "Command1");
}

TEST_F(TutorWindowTest, HasAFileAndAHelpMenu) {
    const TMenuItem& bar = *tutor->MainMenu1->Items();
    ASSERT_EQ(bar.Count(), 2);
    std::vector<std::string> file;
    for (int i = 0; i < bar.Items(0)->Count(); ++i)
        file.push_back(bar.Items(0)->Items(i)->Caption());
    std::vector<std::string> help;
    for (int i = 0; i < bar.Items(1)->Count(); ++i)
        help.push_back(bar.Items(1)->Items(i)->Caption());
    EXPECT_EQ(bar.Items(0)->Caption(), "&File");
    // "-" is the separator, and the text after a tab is the shortcut shown beside the item.
    EXPECT_EQ(file, (std::vector<std::string>{"&Return to Index Tab", "&Try It Yourself\tF6",
                                         "&Find in the Course...\tCtrl+F", "&Start the Course Afresh...", "-",
                                         "E&xit Ostrel"}));
    EXPECT_EQ(bar.Items(1)->Caption(), "&Help");
    EXPECT_EQ(help, (std::vector<std::string>{"&Contents", "&About"}));
}

TEST_F(TutorWindowTest, ExitReturnToIndexAndTheCloseButtonOnlyHideTheWindow) {
    Load({"~tA", "a", "~p", "b", "~p"});
    // Each way is tried after opening section 1 and one press, which leaves the reading at 5 with
    // two lines in view.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Exit button", [this] { tutor->BitBtnExit->Click(); }},
        {"Return to Index Tab", [this] { tutor->ReturntoIndexTab1->Click(); }},
        {"title-bar close", [this] { SendMessage(tutor->Handle(), WM_CLOSE, 0, 0); }},
    };
    for (const auto& [what, close] : ways) {
        SCOPED_TRACE(what);
        Open(1);
        Next();
        close();
        EXPECT_FALSE(tutor->Visible());
        EXPECT_EQ(CurrentLine(), 5) << "the reading state stays";
        EXPECT_EQ(LessonText(), (Texts{"a", "b"}));
    }
}

TEST_F(TutorWindowTest, ContentsOpensTheHelpAtItsContents) {
    const RecordingHelpSink help;
    tutor->Contents1->Click();
    ASSERT_EQ(help.Requests().size(), 1u);
    EXPECT_EQ(help.Requests()[0].command, UINT(HELP_CONTENTS));
    EXPECT_EQ(help.Requests()[0].data, 0u);
}

// The About box itself belongs to start-up; a plain form stands in for it.
TEST_F(TutorWindowTest, AboutShowsTheAboutBoxModally) {
    TForm* about = new TForm(tutor.get());
    SetAboutBox(about);
    auto shownModally = std::make_shared<bool>(false);
    // Showing a form modally blocks in its own event loop, so the check and the closing answer are
    // queued to run at that loop's first pump; setting the modal result ends it.
    const auto closed = AtNextPump([about, shownModally] {
        *shownModally = about->Visible() && about->Modal();
        about->SetModalResult(mrOk);
    });
    tutor->About1->Click();
    // Cleared right after the click so that later tests do not see this form.
    SetAboutBox(nullptr);
    // The flag proves the queued action ran, which is also what let the click return.
    EXPECT_TRUE(*closed);
    EXPECT_TRUE(*shownModally);
}

// ---- the keyboard alone ----------------------------------------------------

// Answers every menu that opens with a command, and notes the first item of
// each.
class ScriptedMenus : public PopupMenuRunner {
  public:
    // Installs itself as the popup-menu runner for its lifetime; the destructor puts none back.
    ScriptedMenus() { InstallPopupMenuRunner(this); }
    ~ScriptedMenus() override { InstallPopupMenuRunner(nullptr); }
    ScriptedMenus(const ScriptedMenus&) = delete;
    ScriptedMenus& operator=(const ScriptedMenus&) = delete;

    // Records the first item's text of the menu opened, or an empty string when the menu is
    // unknown or empty, and returns answer as the chosen command.
    UINT run(HMENU menu, POINT, HWND) override {
        const Menu* shown = LiveMenu(menu);
        firstItems.push_back(shown && !shown->items.empty() ? shown->items.front().text : "");
        return answer;
    }
    // Command returned for every menu; 0 unless a test sets it.
    UINT answer = 0;
    std::vector<std::string> firstItems;
};

struct MenuKeyCase {
    // Used by the instantiation's naming lambda as the test name.
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* firstItem; // of the menu the key opens
};

class TutorMenuKeyTest : public TutorTest, public testing::WithParamInterface<MenuKeyCase> {};

// The key goes to the Next button's widget; exactly one menu must open, and its first item tells
// which.
TEST_P(TutorMenuKeyTest, TheKeyOpensItsMenu) {
    Load({"~tA", "a", "~p"});
    Open(1);
    ScriptedMenus menus;
    QTest::keyClick(tutor->BitBtnRight->Widget(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(menus.firstItems, std::vector<std::string>{GetParam().firstItem});
}

// Alt+Space opens the window's system menu, whose first item is Restore.
INSTANTIATE_TEST_SUITE_P(
    Keys, TutorMenuKeyTest,
    testing::Values(MenuKeyCase{"AltF", Qt::Key_F, Qt::AltModifier, "&Return to Index Tab"},
                    MenuKeyCase{"AltH", Qt::Key_H, Qt::AltModifier, "&Contents"},
                    MenuKeyCase{"F10", Qt::Key_F10, Qt::NoModifier, "&Return to Index Tab"},
                    MenuKeyCase{"AltSpace", Qt::Key_Space, Qt::AltModifier, "&Restore"}),
    [](const testing::TestParamInfo<MenuKeyCase>& info) { return info.param.name; });

TEST_F(TutorWindowTest, AltFThenReturnToIndexTabHidesTheTutor) {
    Load({"~tA", "a", "~p"});
    Open(1);
    ScriptedMenus menus;
    // The runner answers with the Return to Index Tab item's command, as if the user chose it.
    menus.answer = tutor->ReturntoIndexTab1->Command();
    QTest::keyClick(tutor->BitBtnRight->Widget(), Qt::Key_F, Qt::AltModifier);
    // The chosen command is delivered through posted events, so they are sent before the window is
    // checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(tutor->Visible());
}

TEST_F(TutorWindowTest, EveryFocusedButtonShowsItsFocus) {
    Load({"~tA", "a", "~p"});
    Open(1);
    const std::vector<TWinControl*> buttons = {tutor->BitBtnRight, tutor->BitBtnRun,
                                               tutor->BitBtnExit, tutor->Command1,
                                               tutor->BitBtnLeft};
    for (TWinControl* button : buttons) {
        SCOPED_TRACE(button->Name());
        // Focus is moved to the lesson memo first so each button is grabbed unfocused.
        tutor->MemTut->SetFocus();
        const QImage unfocused = button->Widget()->grab().toImage();
        button->SetFocus();
        ASSERT_TRUE(button->Focused());
        // The focused image must differ from the unfocused one somewhere.
        EXPECT_NE(button->Widget()->grab().toImage(), unfocused);
    }
}

TEST_F(TutorWindowTest, ScreenReadersHearThePageInTheCaption) {
    Load({"~tA", "a", "~p"});
    // Page 4 of the index names the topic, and the window's caption, which screen readers read,
    // carries it.
    Open(1, 4);
    QWidget* window = tutor->ContainerWidget()->window();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Zeror Uvidozuvuz - Strings");
}

TEST_F(TutorWindowTest, ExitOstrelEndsTheProgramAtOnceWithExitCodeZero) {
    // The threadsafe style re-runs the test binary for the child, so the exit happens in a process
    // started afresh rather than a fork of one with toolkit threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit1 ends the process with code 0; the empty pattern accepts any error output.
    EXPECT_EXIT(tutor->Exit1->Click(), testing::ExitedWithCode(0), "");
}

} // namespace
