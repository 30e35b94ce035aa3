// The lesson index dialog: what creating it does (tabs, loading, failures),
// the topics opening their sections in the tutor, the tab strip, the buttons
// and keys, and the layout of pages and topics.

#include "course/CourseExercises.h"
#include "course/Progress.h"
#include "index/Main.h"
#include "lessons/LessonScript.h"
#include "lessons/Topics.h"
#include "platform/vcl/Application.h"
#include "platform/win/Clock.h"
#include "tests/support/LessonFileBesideProgram.h"
#include "tests/support/RecordingHelpSink.h"
#include "tests/support/ScriptedDialogs.h"
#include "tutor/AboutRequest.h"
#include "tutor/Basict.h"
#include "tutor/FindInCourse.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

// Google Test calls this overload to print a Topic in failure messages and parameter listings, so
// each topic shows as its label name followed by its quoted caption.
void PrintTo(const Topic& topic, std::ostream* out) {
    *out << topic.labelName << " \"" << topic.caption << "\"";
}

namespace {

using Lines = std::vector<std::string>;

// The tutor's caption is expected to be this prefix followed by a page name, or by a topic caption
// when no lessons are loaded.
const std::string TutorCaptionPrefix = "Zeror Uvidozuvuz - ";

// One screen per section: its title, one line of text, a pause. Section n's
// title is line 3 (n - 1), and it carries the topic's caption.
Lines ScriptOfTitles(int sections) {
    // Each section adds exactly three lines, which TitleLineOf relies on. Sections past the number
    // of topics get a made-up caption, so a script can be longer than the index.
    Lines lines;
    for (int section = 1; section <= sections; ++section) {
        // Only the first Topics.size() sections borrow a caption from Topics; for example,
        // ScriptOfTitles(50) names section 50 "Extra section 50".
        const bool isTopic = section <= int(Topics.size());
        lines.push_back("~t" + (isTopic ? std::string(Topics[std::size_t(section - 1)].caption)
                                        : "Extra section " + std::to_string(section)));
        lines.push_back("Text of section " + std::to_string(section));
        lines.push_back("~p");
    }
    return lines;
}

int TitleLineOf(int section) {
    return 3 * (section - 1);
}

// This looks the label up by its component name. The dynamic_cast gives null when no component of
// that name is a TLabel, which the layout test asserts against.
TLabel* TopicLabel(const Topic& topic) {
    return dynamic_cast<TLabel*>(MultPageDlg->FindComponent(std::string(topic.labelName)));
}

QTabBar* TabBar() {
    // The static_cast assumes the tab set's widget is a QTabBar; the tests drive tab changes
    // through it.
    return static_cast<QTabBar*>(MultPageDlg->TabSet->Widget());
}

// Picks a tab as a click on it does.
void SelectTab(int index) {
    // QTabBar emits its change signal only when the index actually changes. Picking the tab that
    // is already current therefore reaches the dialog not at all, which one of the tests depends
    // on.
    TabBar()->setCurrentIndex(index);
}

void ClickWidget(QWidget* widget) {
    // The press lands in the middle of the widget, in its own coordinates, with the matching
    // screen position worked out from them.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // On release, the button state is NoButton because no button is held any more once it is let
    // go.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // sendEvent delivers the events synchronously, so whatever the click opens has already
    // happened when this returns.
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// Turns to the topic's page with the tab strip and clicks the topic.
void OpenTopic(const Topic& topic) {
    // The page is turned first, so the label clicked is on the page being shown.
    SelectTab(topic.pageIndex);
    ClickWidget(TopicLabel(topic)->Widget());
}

void PressKey(TForm& form, int qtKey) {
    // This sends only a key press, with no release, to the focused widget of the form's window, or
    // to the window itself when nothing has the focus.
    QWidget* window = form.ContainerWidget()->window();
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

Lines MemoLines(TMemo& memo) {
    return memo.Lines()->ToVector();
}

// The windows of a run, made as start-up makes them, with the lesson file
// the test put beside the program (or none). Title flashes cost no time.
class IndexDialogTest : public testing::Test {
  protected:
    // The members (dialogs, clock, application) are built before this body runs. ResetLessons
    // clears any script a previous test loaded.
    IndexDialogTest() {
        application.SetTitle("Ostrel");
        InstallClock(&clock);
        ResetLessons();
    }
    ~IndexDialogTest() override {
        // The About box and the clock are detached here, before the application member and the
        // clock member are destroyed after this body, so nothing points at them once they are
        // gone.
        SetAboutBox(nullptr);
        InstallClock(nullptr);
        ResetLessons();
    }

    void CreateWindows() {
        // The index dialog is created first: creating it loads the lesson file and makes it the
        // application's main form. The tutor comes after it.
        application.CreateForm(MultPageDlg);
        application.CreateForm(Tutor);
        // The About box itself belongs to start-up; a plain form stands in
        // for it.
        aboutBox = new TForm(&application);
        SetAboutBox(aboutBox);
    }

    // Each test queues the boxes it expects on this, and pending() tells whether all of them were
    // shown.
    ScriptedDialogs dialogs;
    VirtualClock clock;
    TApplication application;
    TForm* aboutBox = nullptr;
};

// With a lesson file of the 44 topics' sections, in topic order.
class IndexWithLessonsTest : public IndexDialogTest {
  protected:
    // lessonFile is a member, so it is written before this body creates the windows, and creating
    // the dialog therefore finds it.
    IndexWithLessonsTest() {
        CreateWindows();
        MultPageDlg->Show();
    }

    LessonFileBesideProgram lessonFile{ScriptOfTitles(int(Topics.size()))};
};

// ---- creating the dialog ---------------------------------------------------

TEST_F(IndexWithLessonsTest, CreatingFillsTheTabsWithThePageNamesAndShowsTheFirstPage) {
    EXPECT_EQ(MultPageDlg->TabSet->Tabs()->ToVector(), Lines(PageNames.begin(), PageNames.end()));
    EXPECT_EQ(MultPageDlg->TabSet->TabIndex(), 0);
    EXPECT_EQ(MultPageDlg->Notebook->PageIndex(), 0);
    // ProgramDir must end with a separator, because file names are appended to it directly.
    EXPECT_EQ(MultPageDlg->ProgramDir, LessonFileBesideProgram::Dir());
    EXPECT_EQ(MultPageDlg->ProgramDir.back(), '/');
}

TEST_F(IndexWithLessonsTest, CreatingLoadsTheLessonsBesideTheProgram) {
    ASSERT_NE(LessonScript(), nullptr);
    // The script holds three lines for every topic's section.
    EXPECT_EQ(LessonScript()->Count(), 3 * int(Topics.size()));
    EXPECT_EQ(SectionStarts(28), TitleLineOf(28));
    // The deciphered copy of the lesson file must not be left beside the program after loading.
    EXPECT_FALSE(FileExists(MultPageDlg->ProgramDir + "~003dr41.tmp"));
}

TEST_F(IndexDialogTest, AMissingLessonFileIsReportedAndTheDialogStillHasItsTabs) {
    const LessonFileBesideProgram noLessonFile;
    // The error box is expected before the windows are made, because loading during creation is
    // what shows it.
    dialogs.expectErrorBox("Ostrel", "Cannot open file " + LessonFileBesideProgram::Path() + ".");
    CreateWindows();
    // Nothing remains queued, so the box really was shown. Even so, the tabs are filled and the
    // dialog stays the main form.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(LessonScript(), nullptr);
    EXPECT_EQ(MultPageDlg->TabSet->Tabs()->Count(), int(PageNames.size()));
    EXPECT_EQ(MultPageDlg->TabSet->TabIndex(), 0);
    EXPECT_EQ(application.MainForm(), MultPageDlg);
}

TEST_F(IndexDialogTest, WithoutLessonsATopicOpensAnEmptyTutor) {
    const LessonFileBesideProgram noLessonFile;
    dialogs.expectErrorBox("Ostrel", "Cannot open file " + LessonFileBesideProgram::Path() + ".");
    CreateWindows();
    MultPageDlg->Show();
    OpenTopic(Topics[0]);
    EXPECT_TRUE(Tutor->Visible());
    // With no lessons loaded, the caption carries the topic's caption rather than a page name, and
    // the tutor's text stays empty.
    EXPECT_EQ(Tutor->Caption(), TutorCaptionPrefix + "Introduction");
    EXPECT_TRUE(MemoLines(*Tutor->MemTut).empty());
}

TEST_F(IndexDialogTest, AScriptOfFiftyTitlesOverflowsTheSectionTableOnce) {
    const LessonFileBesideProgram lessonFile(ScriptOfTitles(50));
    dialogs.expectInformation("Section Array bounds exceeded!");
    CreateWindows();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(SectionStarts(50), TitleLineOf(50));
}

// ---- topics ----------------------------------------------------------------

class TopicTest : public IndexWithLessonsTest, public testing::WithParamInterface<Topic> {};

TEST_P(TopicTest, ClickingTheTopicOpensItsSectionInTheTutor) {
    const Topic& topic = GetParam();
    OpenTopic(topic);

    EXPECT_EQ(SectionNumber, topic.section);
    EXPECT_TRUE(Tutor->Visible());
    // The tutor's caption names the topic's page, not the topic itself.
    EXPECT_EQ(Tutor->Caption(),
              TutorCaptionPrefix + std::string(PageNames[std::size_t(topic.pageIndex)]));
    // Opening a section starts the history afresh, with the section's title line as its only
    // entry.
    EXPECT_EQ(HistoryTop(), 1);
    EXPECT_EQ(ScreenHistoryAt(1), TitleLineOf(topic.section));
    EXPECT_EQ(Tutor->LabTitle->Caption(), topic.caption);
    EXPECT_EQ(MemoLines(*Tutor->MemTut), Lines{"Text of section " + std::to_string(topic.section)});
    EXPECT_TRUE(MultPageDlg->Visible());
}

// Tests are named after the label names, which therefore have to be unique, valid test-name
// identifiers.
INSTANTIATE_TEST_SUITE_P(EveryTopic, TopicTest, testing::ValuesIn(Topics),
                         [](const testing::TestParamInfo<Topic>& info) {
                             return std::string(info.param.labelName);
                         });

TEST_F(IndexWithLessonsTest, OpeningAnotherTopicStartsAfreshInTheSameTutor) {
    OpenTopic(Topics[0]);
    // One Next adds a history entry, and code is typed into the code memo, so there is state left
    // over for the second topic to clear.
    Tutor->BitBtnRightClick(nullptr);
    Tutor->MemCode->Lines()->Add("PRINT \"left over\"");
    ASSERT_GT(HistoryTop(), 1);

    // Topics[27] is section 28 on the Strings page.
    const Topic& concatenation = Topics[27];
    OpenTopic(concatenation);
    // Opening another topic must reset the history to one entry, empty the code memo, set both
    // stop flags and clear the code id.
    EXPECT_EQ(HistoryTop(), 1);
    EXPECT_EQ(ScreenHistoryAt(1), TitleLineOf(28));
    EXPECT_TRUE(MemoLines(*Tutor->MemCode).empty());
    EXPECT_EQ(MemoLines(*Tutor->MemTut), Lines{"Text of section 28"});
    EXPECT_EQ(Tutor->Caption(), TutorCaptionPrefix + "Strings");
    EXPECT_TRUE(StopAtCode());
    EXPECT_TRUE(StopAtEnd());
    EXPECT_EQ(CodeId(), "");
}

// The script here has only two sections, so section 28 has no recorded start.
TEST_F(IndexDialogTest, ATopicWithoutItsTitleInTheScriptOpensAtTheFirstLine) {
    const LessonFileBesideProgram lessonFile(ScriptOfTitles(2));
    CreateWindows();
    MultPageDlg->Show();
    OpenTopic(Topics[27]);
    EXPECT_EQ(SectionNumber, 28);
    EXPECT_EQ(ScreenHistoryAt(1), 0);
    EXPECT_EQ(Tutor->LabTitle->Caption(), Topics[0].caption);
}

// ---- the tab strip ---------------------------------------------------------

TEST_F(IndexWithLessonsTest, SelectingATabShowsItsPage) {
    // The pages are walked from the last one down, so every selection is a real change of index.
    // Walking up would start with page 0, which is already current and would signal nothing.
    for (int page = int(PageNames.size()) - 1; page >= 0; --page) {
        SelectTab(page);
        EXPECT_EQ(MultPageDlg->Notebook->PageIndex(), page);
        EXPECT_EQ(MultPageDlg->TabSet->TabIndex(), page);
    }
}

TEST_F(IndexWithLessonsTest, AfterTheTutorTurnedThePageTheSelectedTabChangesNothing) {
    // The tab strip is moved to 2 first, while the notebook is then moved to 3 on its own.
    SelectTab(2);
    // Moving on at a section's end turns the notebook but not the tab strip.
    MultPageDlg->Notebook->SetPageIndex(3);

    // The tab strip is already at 2, so nothing happens and the notebook stays on page 3.
    SelectTab(2);
    EXPECT_EQ(MultPageDlg->Notebook->PageIndex(), 3);

    // Topics[21]'s label is clicked while the notebook shows page 3, and the tutor's caption shows
    // the Control Structures page.
    ClickWidget(TopicLabel(Topics[21])->Widget());
    EXPECT_EQ(Tutor->Caption(), TutorCaptionPrefix + "Control Structures");

    // Picking a different tab brings the notebook and the tab strip back together.
    SelectTab(1);
    EXPECT_EQ(MultPageDlg->Notebook->PageIndex(), 1);
    EXPECT_EQ(MultPageDlg->TabSet->TabIndex(), 1);
}

// ---- buttons and keys ------------------------------------------------------

TEST_F(IndexWithLessonsTest, AboutIsTheDefaultButtonAndHasTheFocusAtOpening) {
    EXPECT_TRUE(MultPageDlg->btnAbout->Default());
    EXPECT_EQ(MultPageDlg->ActiveControl(), MultPageDlg->btnAbout);
    EXPECT_FALSE(MultPageDlg->CancelBtn->Default());
    EXPECT_FALSE(MultPageDlg->HelpBtn->Default());
}

TEST_F(IndexWithLessonsTest, EnterAtOpeningShowsTheAboutBoxModally) {
    bool shownModally = false;
    // A zero-delay timer runs inside the About box's modal loop. It records whether the box is
    // showing modally and then closes it. Without the Close, PressKey would never return.
    QTimer::singleShot(0, [&] {
        shownModally = aboutBox->Visible() && aboutBox->Modal();
        aboutBox->Close();
    });
    PressKey(*MultPageDlg, Qt::Key_Return);
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(aboutBox->Visible());
    // Enter opens About; it must not end the run.
    EXPECT_FALSE(application.Terminated());
}

TEST_F(IndexWithLessonsTest, EscEndsTheRunWhicheverButtonHasTheFocus) {
    // Label39 is in the list to show that a focused topic label also passes Escape on.
    for (const char* focused : {"btnAbout", "HelpBtn", "CancelBtn", "Label39"}) {
        SCOPED_TRACE(focused);
        // Each round uses its own application, so whether Escape terminated the run is read from a
        // fresh object.
        TApplication run;
        run.CreateForm(MultPageDlg);
        MultPageDlg->Show();
        dynamic_cast<TWinControl&>(*MultPageDlg->FindComponent(focused)).SetFocus();
        PressKey(*MultPageDlg, Qt::Key_Escape);
        EXPECT_TRUE(run.Terminated());
    }
}

TEST_F(IndexWithLessonsTest, HelpOpensTheHelpFileAtItsContents) {
    application.SetHelpFile("OSTREL.hlp");
    // While it lives, this records help requests, so the test can see what Help asked for.
    const RecordingHelpSink help;
    MultPageDlg->HelpBtn->Click();
    EXPECT_EQ(help.Requests(), (std::vector<HelpRequest>{{"OSTREL.hlp", HELP_CONTENTS, 0}}));
}

TEST_F(IndexWithLessonsTest, CloseIsTheCancelButtonWithHelpContext40) {
    EXPECT_TRUE(MultPageDlg->CancelBtn->Cancel());
    EXPECT_EQ(MultPageDlg->CancelBtn->HelpContext(), 40);
    EXPECT_EQ(MultPageDlg->HelpBtn->Kind(), bkHelp);
    MultPageDlg->CancelBtn->Click();
    // Clicking Close ends the run, just as Escape does.
    EXPECT_TRUE(application.Terminated());
}

// ---- the keyboard alone ----------------------------------------------------

// A real key press on the focused control, or on the window when none has
// the focus.
void PressKeyOnIndex(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* window = MultPageDlg->ContainerWidget()->window();
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    // Unlike PressKey, this goes through QTest, which sends both a press and a release.
    QTest::keyClick(target, key, modifiers);
}

std::string FocusedName() {
    const TWinControl* focused = MultPageDlg->ActiveControl();
    // "(none)" stands for no active control, so a lost focus shows up readably in the visited
    // sequence.
    return focused ? focused->Name() : "(none)";
}

std::vector<std::string> TopicNamesOfPage(int page) {
    // The names are kept in Topics order, which is the order the Tab key is expected to follow on
    // the page.
    std::vector<std::string> names;
    for (const Topic& topic : Topics)
        if (topic.pageIndex == page)
            names.emplace_back(topic.labelName);
    return names;
}

TLabel* FirstTopicOf(int page) {
    // This is the first topic of the page in Topics order, the one that focus lands on first.
    return dynamic_cast<TLabel*>(MultPageDlg->FindComponent(TopicNamesOfPage(page).front()));
}

TEST_F(IndexWithLessonsTest, TabGoesFromTheButtonsThroughTheTopicsOfThePageShownAndRound) {
    for (int page = 0; page < int(PageNames.size()); ++page) {
        SCOPED_TRACE(PageNames[std::size_t(page)]);
        SelectTab(page);
        MultPageDlg->btnAbout->SetFocus();
        std::vector<std::string> expected = TopicNamesOfPage(page);
        // After the page's topics, focus goes to Close, then Help, then back to About. The number
        // of presses equals the length of this list, so the walk ends where it started, which
        // proves it wraps around.
        expected.insert(expected.end(), {"CancelBtn", "HelpBtn", "btnAbout"});
        std::vector<std::string> visited;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            PressKeyOnIndex(Qt::Key_Tab);
            visited.push_back(FocusedName());
        }
        EXPECT_EQ(visited, expected);
    }
}

TEST_F(IndexWithLessonsTest, ShiftTabGoesBackFromTheFirstTopicToAbout) {
    SelectTab(1);
    FirstTopicOf(1)->SetFocus();
    // Qt reports Shift+Tab as Key_Backtab, so that key is sent with the Shift modifier.
    PressKeyOnIndex(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedName(), "btnAbout");
}

class TopicKeyTest : public IndexWithLessonsTest, public testing::WithParamInterface<Qt::Key> {};

TEST_P(TopicKeyTest, TheKeyOpensTheFocusedTopic) {
    SelectTab(1);
    MultPageDlg->btnAbout->SetFocus();
    // From About, the first Tab reaches page 1's first topic and the second reaches the next one,
    // Label10, which opens section 8.
    PressKeyOnIndex(Qt::Key_Tab);
    PressKeyOnIndex(Qt::Key_Tab);
    ASSERT_EQ(FocusedName(), "Label10");
    PressKeyOnIndex(GetParam());
    EXPECT_EQ(SectionNumber, 8);
    EXPECT_TRUE(Tutor->Visible());
    EXPECT_EQ(Tutor->Caption(), TutorCaptionPrefix + "Variables");
    EXPECT_EQ(Tutor->LabTitle->Caption(), "Naming Variables");
    // A key on a focused topic opens the topic; it does not fire About, the default button.
    EXPECT_FALSE(aboutBox->Visible());
}

INSTANTIATE_TEST_SUITE_P(EnterAndSpace, TopicKeyTest,
                         testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space));

TEST_F(IndexWithLessonsTest, AFocusedTopicShowsItsFocus) {
    TLabel* topic = TopicLabel(Topics[0]);
    // The label is rendered before and after it takes the focus. The two images must differ, so a
    // focused topic draws something a user can see.
    const QImage unfocused = topic->Widget()->grab().toImage();
    topic->SetFocus();
    EXPECT_NE(topic->Widget()->grab().toImage(), unfocused);
}

// from and to are page indices. Both the notebook and the tab strip must end on to.
struct PageKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int from;
    int to;
};

class PageKeyTest : public IndexWithLessonsTest, public testing::WithParamInterface<PageKeyCase> {
};

TEST_P(PageKeyTest, TurnsThePageAndTheTabStripFollows) {
    const PageKeyCase& key = GetParam();
    // Each key is tried twice, once with About focused and once with the page's first topic
    // focused.
    for (const std::string focused : {"btnAbout", "topic"}) {
        SCOPED_TRACE(focused);
        SelectTab(key.from);
        if (focused == "topic")
            FirstTopicOf(key.from)->SetFocus();
        else
            MultPageDlg->btnAbout->SetFocus();
        PressKeyOnIndex(key.key, key.modifiers);
        EXPECT_EQ(MultPageDlg->Notebook->PageIndex(), key.to);
        EXPECT_EQ(MultPageDlg->TabSet->TabIndex(), key.to);
    }
}

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// With six pages, the keys wrap from 5 to 0 and from 0 to 5. Page Down without Ctrl, and
// Ctrl+Alt+Tab, must leave page 2 as it is.
INSTANTIATE_TEST_SUITE_P(
    Keys, PageKeyTest,
    testing::Values(PageKeyCase{"CtrlTab", Qt::Key_Tab, Ctrl, 0, 1},
                    PageKeyCase{"CtrlTabFromTheLastPage", Qt::Key_Tab, Ctrl, 5, 0},
                    PageKeyCase{"CtrlShiftTab", Qt::Key_Backtab, CtrlShift, 3, 2},
                    PageKeyCase{"CtrlShiftTabFromTheFirstPage", Qt::Key_Backtab, CtrlShift, 0, 5},
                    PageKeyCase{"CtrlPageDown", Qt::Key_PageDown, Ctrl, 2, 3},
                    PageKeyCase{"CtrlPageDownFromTheLastPage", Qt::Key_PageDown, Ctrl, 5, 0},
                    PageKeyCase{"CtrlPageUp", Qt::Key_PageUp, Ctrl, 2, 1},
                    PageKeyCase{"CtrlPageUpFromTheFirstPage", Qt::Key_PageUp, Ctrl, 0, 5},
                    PageKeyCase{"PageDownAlone", Qt::Key_PageDown, Qt::NoModifier, 2, 2},
                    PageKeyCase{"CtrlAltTab", Qt::Key_Tab, Ctrl | Qt::AltModifier, 2, 2}),
    [](const testing::TestParamInfo<PageKeyCase>& info) { return info.param.name; });

TEST_F(IndexWithLessonsTest, TurningThePageMovesTheFocusFromATopicToTheNewPagesFirstTopic) {
    SelectTab(1);
    TopicLabel(Topics[9])->SetFocus();
    // When the focused topic's page goes away, the focus moves to the first topic of the new page
    // instead of being lost.
    PressKeyOnIndex(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(FocusedName(), TopicNamesOfPage(2).front());
}

TEST_F(IndexWithLessonsTest, AfterTheTutorTurnedThePageTheKeysTurnOnFromThePageShown) {
    SelectTab(2);
    // The notebook is on 3 while the tab strip still shows 2. Ctrl+Tab counts from the page shown,
    // giving 4, and the tab strip follows.
    MultPageDlg->Notebook->SetPageIndex(3);
    PressKeyOnIndex(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(MultPageDlg->Notebook->PageIndex(), 4);
    EXPECT_EQ(MultPageDlg->TabSet->TabIndex(), 4);
}

// ---- layout ----------------------------------------------------------------

class TopicLayoutTest : public IndexDialogTest, public testing::WithParamInterface<Topic> {
  protected:
    // Made without FormCreate: the layout alone, no lessons loaded.
    TopicLayoutTest() { MultPageDlg = new TMultPageDlg(&application); }
};

TEST_P(TopicLayoutTest, TheLabelSitsInItsPagesGroupBoxAtItsPlace) {
    const Topic& topic = GetParam();
    TLabel* label = TopicLabel(topic);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), topic.caption);
    // Left and Top are relative to the label's group box, its parent.
    EXPECT_EQ(label->Left(), topic.left);
    EXPECT_EQ(label->Top(), topic.top);
    auto* groupBox = dynamic_cast<TGroupBox*>(label->Parent());
    ASSERT_NE(groupBox, nullptr);
    EXPECT_EQ(groupBox->Parent(), MultPageDlg->Notebook->Page(topic.pageIndex));
    EXPECT_EQ(groupBox->Caption(), PageNames[std::size_t(topic.pageIndex)]);
    // The accessible name equals the caption, so screen readers announce the topic's text.
    EXPECT_EQ(label->Widget()->accessibleName().toStdString(), topic.caption);
}

INSTANTIATE_TEST_SUITE_P(EveryTopic, TopicLayoutTest, testing::ValuesIn(Topics),
                         [](const testing::TestParamInfo<Topic>& info) {
                             return std::string(info.param.labelName);
                         });

// fontName, parentFont and look3D are the settings expected to differ from one page's group box to
// another.
struct GroupBoxCase {
    const char* name;
    int page;
    const char* fontName;
    bool parentFont;
    bool look3D;
};

class GroupBoxLayoutTest : public TopicLayoutTest {};

TEST_F(GroupBoxLayoutTest, EachPageHasItsGroupBoxCaptionedWithThePageName) {
    const GroupBoxCase cases[] = {
        {"GroupBox1", 0, "Arial", false, false},
        {"GroupBox3", 1, "MS Sans Serif", true, false},
        {"GroupBox5", 2, "MS Sans Serif", false, false},
        {"GroupBox11", 3, "MS Sans Serif", true, false},
        {"GroupBox4", 4, "MS Sans Serif", true, false},
        {"GroupBox6", 5, "MS Sans Serif", false, true},
    };
    for (const GroupBoxCase& expected : cases) {
        SCOPED_TRACE(expected.name);
        auto* box = dynamic_cast<TGroupBox*>(MultPageDlg->FindComponent(expected.name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Parent(), MultPageDlg->Notebook->Page(expected.page));
        EXPECT_EQ(box->Caption(), PageNames[std::size_t(expected.page)]);
        // A RECT holds left, top, right and bottom, so every box spans 273 by 289 pixels from (56,
        // 32).
        EXPECT_EQ(box->BoundsRect(), (RECT{56, 32, 56 + 273, 32 + 289}));
        EXPECT_EQ(box->Font()->Name(), expected.fontName);
        EXPECT_EQ(box->ParentFont(), expected.parentFont);
        EXPECT_EQ(box->Font()->PixelHeight(), 11);
        EXPECT_TRUE(box->Font()->Style().Contains(fsBold));
        // Of the six boxes, only page 5's has the 3D look.
        EXPECT_EQ(box->Ctl3D(), expected.look3D);
    }
}

TEST_F(GroupBoxLayoutTest, TheDialogItsColumnNotebookAndTabStrip) {
    TMultPageDlg& dialog = *MultPageDlg;
    EXPECT_EQ(dialog.ClientWidth(), 551);
    EXPECT_EQ(dialog.ClientHeight(), 377);
    EXPECT_EQ(dialog.Caption(), "Multipage Dialog");
    EXPECT_EQ(dialog.BorderStyle(), bsDialog);
    EXPECT_EQ(dialog.Position(), poScreenCenter);
    EXPECT_EQ(dialog.Font()->Name(), "Arial");
    EXPECT_EQ(dialog.Font()->PixelHeight(), 11);
    EXPECT_EQ(dialog.Font()->Color(), clBlack);

    // The button column fills x 466 to 551 above the tab strip, beside the notebook's 0 to 466,
    // and together they cover the 551-pixel client width.
    EXPECT_EQ(dialog.ButtonPanel->BoundsRect(), (RECT{466, 0, 551, 356}));
    EXPECT_EQ(dialog.ButtonPanel->Color(), clAqua);
    EXPECT_EQ(dialog.ButtonPanel->BevelOuter(), bvNone);
    EXPECT_EQ(dialog.ButtonPanel->BevelInner(), bvNone);
    const std::vector<std::pair<TBitBtn*, std::string>> buttons = {
        {dialog.CancelBtn, "&Close"}, {dialog.HelpBtn, "&Help"}, {dialog.btnAbout, "&About"}};
    const int tops[] = {14, 50, 84};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& [button, caption] = buttons[i];
        EXPECT_EQ(button->Parent(), dialog.ButtonPanel);
        // Each button is 77 by 27 pixels, at tops 14, 50 and 84.
        EXPECT_EQ(button->BoundsRect(), (RECT{1, tops[i], 78, tops[i] + 27}));
        EXPECT_EQ(button->Caption(), caption);
        EXPECT_EQ(button->Glyph()->Width(), 16);
    }

    EXPECT_EQ(dialog.Notebook->BoundsRect(), (RECT{0, 0, 466, 356}));
    EXPECT_EQ(dialog.Notebook->Color(), clAqua);
    EXPECT_EQ(dialog.Notebook->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(dialog.Notebook->Pages()->ToVector(), Lines(PageNames.begin(), PageNames.end()));

    // The tab strip is the bottom 21 pixels, from 356 to the client height of 377.
    EXPECT_EQ(dialog.TabSet->BoundsRect(), (RECT{0, 356, 551, 377}));
    EXPECT_EQ(dialog.TabSet->SelectedColor(), clAqua);
    EXPECT_EQ(dialog.TabSet->UnselectedColor(), clBtnFace);
    EXPECT_EQ(dialog.TabSet->Font()->Name(), "MS Sans Serif");
    // Because the tab strip never takes the focus, Tab moves only between topics and buttons.
    EXPECT_EQ(dialog.TabSet->Widget()->focusPolicy(), Qt::NoFocus);
}

} // namespace

// ---- progress beside the topics, and finding in the course -------------------

namespace {

// One exercise for the Variables topic, beside the program as the build puts it.
class IndexWithProgressTest : public IndexDialogTest {
  protected:
    IndexWithProgressTest() {
        // The exercise file is written before the windows are made so that creating them reads it.
        // It holds one exercise, with the id double, for the Variables lesson.
        std::ofstream(ExerciseFile()) << "exercise double\nlesson: Variables\ntitle: Double\ntask: Show 2.\n"
                                         "hint: MsgBox.\nsolution:\n    MsgBox 2\nwrong 1: MsgBox 3\ncase start\n"
                                         "    box 2\n";
        // Progress is installed before creation, so the marks are filled in from it.
        course::InstallProgress(&progress);
        CreateWindows();
        MultPageDlg->Show();
    }
    ~IndexWithProgressTest() override {
        // Progress is detached and the loaded exercises are dropped, and the file is deleted so
        // later tests find no exercises.
        course::InstallProgress(nullptr);
        course::ResetCourseExercises();
        DeleteFile(ExerciseFile());
    }

    static std::string ExerciseFile() { return LessonFileBesideProgram::Dir() + "Exercises.txt"; }
    // Topics[6] is assumed to be Variables; the first test asserts this.
    static const Topic& VariablesTopic() { return Topics[6]; }
    TLabel* Mark(const Topic& topic) {
        // A mark's name is "Mark" plus the label name without its first five characters; for
        // example, Label10 gives Mark10.
        return dynamic_cast<TLabel*>(MultPageDlg->FindComponent("Mark" + std::string(topic.labelName).substr(5)));
    }

    LessonFileBesideProgram lessonFile{ScriptOfTitles(int(Topics.size()))};
    course::Progress progress{""};
};

TEST_F(IndexWithProgressTest, MarksBesideEachTopicFollowReadingAndSolving) {
    ASSERT_EQ(VariablesTopic().caption, "Variables");
    TLabel* mark = Mark(VariablesTopic());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->Caption(), "0/1 solved");
    EXPECT_EQ(Mark(Topics[0])->Caption(), "") << "a topic without exercises, not read";
    EXPECT_EQ(TopicLabel(VariablesTopic())->Widget()->accessibleDescription(),
              "Not read to the end yet. 0 of 1 exercise solved.");

    OpenTopic(VariablesTopic());
    EXPECT_EQ(Tutor->ExerciseStatus->Caption(), "Exercises: 0 of 1 solved");
    // From the title, one Next reaches the following section's title. That counts as reading the
    // topic to the end.
    Tutor->BitBtnRightClick(nullptr);
    EXPECT_TRUE(progress.IsRead("Variables")) << "Next reached the following title";
    EXPECT_EQ(mark->Caption(), "read, 0/1 solved");

    // Marking the exercise solved updates the mark and the accessible description directly,
    // without reopening the topic.
    progress.MarkSolved("double");
    EXPECT_EQ(mark->Caption(), "read, 1/1 solved");
    EXPECT_EQ(TopicLabel(VariablesTopic())->Widget()->accessibleDescription(),
              "Read to the end. 1 of 1 exercise solved.");
}

TEST_F(IndexWithProgressTest, TheMarksStandRightOfTheGroupBoxesOnTheTopicsRows) {
    for (const Topic& topic : Topics) {
        TLabel* mark = Mark(topic);
        ASSERT_NE(mark, nullptr) << topic.labelName;
        TLabel* label = TopicLabel(topic);
        // A mark is on its topic's row: the group box's top plus the label's top within it.
        EXPECT_EQ(mark->Top(), label->Parent()->Top() + label->Top()) << topic.labelName;
        // The mark starts at or past the group box's right edge and ends inside the notebook.
        EXPECT_GE(mark->Left(), label->Parent()->Left() + label->Parent()->Width()) << topic.labelName;
        EXPECT_LE(mark->Left() + mark->Width(), MultPageDlg->Notebook->Width()) << topic.labelName;
    }
}

TEST_F(IndexWithProgressTest, StartingAfreshAsksFirst) {
    progress.MarkRead("Variables");
    // The first answer is No, which must keep what has been read. The second is Yes, which clears
    // it and brings the mark back to "0/1 solved".
    dialogs.expectMessage(mtConfirmation, "Confirm",
                          "Forget which lessons you have read and which exercises you have solved, and start the "
                          "course afresh?",
                          {mbYes, mbNo}, mrNo);
    Tutor->StartAfresh1Click(nullptr);
    EXPECT_TRUE(progress.IsRead("Variables"));
    dialogs.expectMessage(mtConfirmation, "Confirm",
                          "Forget which lessons you have read and which exercises you have solved, and start the "
                          "course afresh?",
                          {mbYes, mbNo}, mrYes);
    Tutor->StartAfresh1Click(nullptr);
    EXPECT_FALSE(progress.IsRead("Variables"));
    EXPECT_EQ(Mark(VariablesTopic())->Caption(), "0/1 solved");
}

TEST_F(IndexWithProgressTest, FindingAWordNobodyWroteSaysSo) {
    // The word is asked for in an input box, and a search that finds nothing reports so in an
    // information box.
    dialogs.expectInput("Find in the Course", "Find this word in every lesson:", "", std::string("zebra"));
    dialogs.expectInformation("No lesson holds \"zebra\".");
    FindInCourse();
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(IndexWithProgressTest, AFoundPlaceOpensItsTopicOnItsPage) {
    // Section 28 at its title line is on page 4, so both the notebook and the tab strip have to
    // turn there.
    MultPageDlg->OpenTopicAt(28, TitleLineOf(28));
    EXPECT_EQ(SectionNumber, 28);
    EXPECT_EQ(MultPageDlg->Notebook->PageIndex(), 4);
    EXPECT_EQ(MultPageDlg->TabSet->TabIndex(), 4);
    EXPECT_EQ(Tutor->Caption(), TutorCaptionPrefix + "Strings");
    EXPECT_EQ(MemoLines(*Tutor->MemTut), Lines{"Text of section 28"});
}

TEST_F(IndexWithProgressTest, TheFoundPlacesAreLinksThatChooseOnAClick) {
    // The match ignores case, since the script says "Text". "section 1" is also found in sections
    // 10 to 19, which makes 11 places.
    const std::vector<course::FoundPlace> places = course::FindInCourse(*LessonScript(), "text of section 1");
    ASSERT_EQ(places.size(), 11u) << "1 and 10 to 19";
    TFindResults results(nullptr, "text of section 1", places);
    EXPECT_EQ(int(results.Links.size()), 11);
    // Links[1] is the first match in section 10, labeled with that topic's caption and its screen
    // number.
    EXPECT_EQ(results.Links[1]->Caption(), "Variable Types, screen 1: Text of section 10");
    // No More link is made when every place fits.
    EXPECT_EQ(results.FindComponent("More"), nullptr);
    // A click on a link records its index as the choice and closes the dialog with OK.
    ClickWidget(results.Links[1]->Widget());
    EXPECT_EQ(results.Chosen, 1);
    EXPECT_EQ(results.ModalResult(), mrOk);
}

} // namespace
