// The screen stepper on a recording output, with no window: what each kind of
// line does, the two-press stops, the history behind Previous, the guard on
// Next, the section-end questions and moving on to the next index page.

#include "tests/tutor/ExampleLessons.h"
#include "tests/tutor/StepperFixture.h"

#include "platform/vcl/Dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Each wait is recorded with the title colour in view while it lasts, so the two entries give the
// flash order; navy is what remains once both waits are over.
TEST_F(StepperTest, FlashesEachTitleRedThenYellowFor200MillisecondsAndRestsInNavy) {
    Load(TwoPageLesson);
    Open(1);
    // Asserted first so that a missing wait ends the test before the indexes below read past the
    // vector.
    ASSERT_EQ(clock.waits.size(), 2u);
    EXPECT_EQ(clock.waits[0].titleColour, clRed);
    EXPECT_EQ(clock.waits[1].titleColour, clYellow);
    // A wait lasts until the counter is past its end: 201 ticks for 200 ms.
    EXPECT_EQ(clock.waits[0].milliseconds, 201u);
    EXPECT_EQ(clock.waits[1].milliseconds, 201u);
    EXPECT_EQ(output.titleColour, clNavy);
}

TEST_F(StepperTest, RevealsOneCodeLineEvery300Milliseconds) {
    Load(TwoPageLesson);
    Open(1);
    // The first press only stops on TwoPageLesson's code header; its waits are dropped so that
    // only those of the second press, which reveals the block's two lines, are counted.
    Next();
    clock.waits.clear();
    Next();
    ASSERT_EQ(clock.waits.size(), 2u);
    // Each line is on show for a whole wait before the next one comes.
    EXPECT_EQ(clock.waits[0].codeLines, 1);
    EXPECT_EQ(clock.waits[1].codeLines, 2);
    EXPECT_EQ(clock.waits[0].milliseconds, 301u);
    EXPECT_EQ(clock.waits[1].milliseconds, 301u);
}

// ---- every kind of line ----------------------------------------------------

struct LineCase {
    const char* what;
    Texts script;
    int presses; // of Next, after opening section 1
    Texts text;
    Texts code;
    std::string title;
    // Index, from 0, of the script line to be read next: a pause is passed, while a title, code
    // header or section end that halts the reading is left unread.
    int line;
    // Screen starts pushed so far, oldest first, each the index of a script line.
    std::vector<int> history;
    std::string codeId;
    // Whether the next code header met stops on itself before its block is revealed; stopping on
    // one clears it.
    bool stopAtCode;
};

// googletest finds this overload by argument-dependent lookup when it prints a parameter, so a
// failing case is named by its label alone.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.what;
}

class LineKindTest : public StepperTest, public testing::WithParamInterface<LineCase> {};

TEST_P(LineKindTest, ActsOnTheLine) {
    const LineCase& c = GetParam();
    Load(c.script);
    Open(1);
    for (int press = 0; press < c.presses; ++press)
        Next();
    EXPECT_EQ(LessonText(), c.text);
    EXPECT_EQ(Code(), c.code);
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(CurrentLine(), c.line);
    EXPECT_EQ(History(), c.history);
    EXPECT_EQ(CodeId(), c.codeId);
    EXPECT_EQ(StopAtCode(), c.stopAtCode);
}

// Tracing the third case: opening stops on ~tB at index 2, since a title after text ends the
// screen, so line is 2 and the title's index is already pushed, giving {0, 2}; in the fourth case
// one press clears the text, flashes B and reads "b" to the script's end at 4. Lines under two
// characters, a tilde before any other letter and a capital after the tilde are all shown as text.
const LineCase LineCases[] = {
    {"text and short lines are shown, up to the pause",
     {"~tA", "text", "", "x", "~", "~p", "after"},
     0,
     {"text", "", "x", "~"},
     {},
     "A",
     6,
     {0},
     "",
     true},
    {"a tilde before any other letter, or a capital, is text",
     {"~tA", "~T not a title", "~x", "~P"},
     0,
     {"~T not a title", "~x", "~P"},
     {},
     "A",
     4,
     {0},
     "",
     true},
    {"a title after text ends the screen on itself",
     {"~tA", "a", "~tB", "b"},
     0,
     {"a"},
     {},
     "A",
     2,
     {0, 2},
     "",
     true},
    {"the next press clears the text and flashes that title",
     {"~tA", "a", "~tB", "b"},
     1,
     {"b"},
     {},
     "B",
     4,
     {0, 2},
     "",
     true},
    {"a title after a pause costs a press that changes nothing in view",
     {"~tA", "a", "~p", "~tB", "b"},
     1,
     {"a"},
     {},
     "A",
     3,
     {0, 3},
     "",
     true},
    {"the press after that flashes the title",
     {"~tA", "a", "~p", "~tB", "b"},
     2,
     {"b"},
     {},
     "B",
     5,
     {0, 3},
     "",
     true},
    {"a break ends the screen, and the title after it begins the next at once",
     {"~tA", "a", "~b", "~tB", "b"},
     1,
     {"b"},
     {},
     "B",
     5,
     {0, 3},
     "",
     true},
    {"a code header stops on itself first",
     {"~tA", "a", "~c05", "x", "~p"},
     0,
     {"a"},
     {},
     "A",
     2,
     {0},
     "",
     false},
    {"its block's closing line is passed over, a title included",
     {"~tA", "~c05", "x", "~tB", "y", "~p"},
     1,
     {},
     {"x"},
     "A",
     4,
     {0},
     "05",
     true},
    {"the line after a closing title is read as part of the same screen",
     {"~tA", "~c05", "x", "~tB", "y", "~p"},
     2,
     {"y"},
     {"x"},
     "A",
     6,
     {0},
     "05",
     true},
    {"a closing section end is passed over as well",
     {"~tA", "~c05", "x", "~s", "y", "~p"},
     1,
     {},
     {"x"},
     "A",
     4,
     {0},
     "05",
     true},
    {"a block running to the end of the script is revealed to its last line",
     {"~tA", "~c07", "x", "", "y"},
     1,
     {},
     {"x", "", "y"},
     "A",
     5,
     {0},
     "07",
     true},
    {"an empty block empties the code pane and sets the demo number",
     {"~tA", "~c05", "x", "~p", "~c12", "~p", "z", "~p"},
     3,
     {},
     {},
     "A",
     6,
     {0},
     "12",
     true},
    {"after an empty block a break clears the text and goes on without a stop",
     {"~tA", "a", "~c12", "~p", "~b", "b", "~p"},
     2,
     {"b"},
     {},
     "A",
     7,
     {0, 5},
     "12",
     true},
    {"after an empty block a break and a title push the title's line twice",
     {"~tA", "~c03", "~b", "~b", "~tB", "b"},
     2,
     {"b"},
     {},
     "B",
     6,
     {0, 4, 4},
     "03",
     true},
    {"a block of short lines counts as empty, a title after it clears and flashes",
     {"~tA", "~c04", "", "x", "~p", "~tB", "b"},
     2,
     {"b"},
     {"", "x"},
     "B",
     7,
     {0, 5},
     "04",
     true},
    {"a code header of two characters is its own demo number",
     {"~tA", "~c", "x"},
     1,
     {},
     {"x"},
     "A",
     3,
     {0},
     "~c",
     true},
    {"a title of two characters flashes an empty title",
     {"~tA", "a", "~b", "~t", "b"},
     1,
     {"b"},
     {},
     "",
     5,
     {0, 3},
     "",
     true},
    {"Next at the end of the script changes nothing",
     {"~tA", "a", "~p", "b"},
     3,
     {"a", "b"},
     {},
     "A",
     4,
     {0},
     "",
     true},
    {"a break as the last line empties the text on the next press",
     {"~tA", "a", "~b"},
     1,
     {},
     {},
     "A",
     3,
     {0, 3},
     "",
     true},
    {"a section end stops on itself first",
     {"~tA", "a", "~s", "~tB"},
     0,
     {"a"},
     {},
     "A",
     2,
     {0},
     "",
     true},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, LineKindTest, testing::ValuesIn(LineCases));

// ---- looking back for a code header ----------------------------------------

struct LookBackCase {
    const char* what;
    Texts script;
    // Index the backward scan starts from; it may lie outside the script.
    int start;
    bool expected;
};

void PrintTo(const LookBackCase& c, std::ostream* out) {
    *out << c.what;
}

class CodeHeaderBeforeTest : public StepperTest,
                             public testing::WithParamInterface<LookBackCase> {};

TEST_P(CodeHeaderBeforeTest, LooksBackPastMarkersOnly) {
    Load(GetParam().script);
    EXPECT_EQ(CodeHeaderBefore(GetParam().start), GetParam().expected);
}

// Tracing the fifth case from index 7: "x" and "" are shorter than two characters, ~tB, ~s, ~p and
// ~b are markers, and the scan reaches the ~c01 header at index 1, so the result is true; a line
// of text such as "code" ends it with false instead.
const LookBackCase LookBackCases[] = {
    {"started below line 0 it examines nothing", {"~c01", "~b"}, -1, false},
    {"started on line 0 it examines line 0", {"~c01", "~b"}, 0, true},
    {"line 0 is examined only when the scan starts there", {"~c01", "~b"}, 1, false},
    {"the header itself", {"~tA", "~c01"}, 1, true},
    {"breaks, pauses, section ends, titles and short lines are passed over",
     {"~tA", "~c01", "~b", "~p", "~s", "~tB", "", "x"},
     7,
     true},
    {"text ends the scan", {"~tA", "~c01", "code", "~b"}, 3, false},
    {"text on the line itself ends it", {"~tA", "~c01", "code"}, 2, false},
    {"no header before", {"~tA", "~b", "~p"}, 2, false},
    {"past the end of the script", {"~tA", "~c01"}, 5, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, CodeHeaderBeforeTest, testing::ValuesIn(LookBackCases));

// ---- Previous --------------------------------------------------------------

TEST_F(StepperTest, PreviousWithOneEntryRebuildsTheFirstScreenFromItsStart) {
    Load({"~tA", "a", "~p", "b", "~p"});
    Open(1);
    Next();
    ASSERT_EQ(LessonText(), (Texts{"a", "b"}));
    Previous();
    EXPECT_EQ(LessonText(), (Texts{"a"}));
    EXPECT_EQ(CurrentLine(), 3);
    EXPECT_EQ(History(), (std::vector<int>{0}));
}

TEST_F(StepperTest, PreviousWithTwoEntriesShowsTheFirstScreen) {
    Load(ThreeScreens);
    Open(1);
    ASSERT_EQ(History(), (std::vector<int>{0, 3}));
    // Previous rebuilds from 0, and the break ending that screen pushes 3 once more, so the
    // history is left as it was.
    Previous();
    EXPECT_EQ(LessonText(), (Texts{"a"}));
    EXPECT_EQ(History(), (std::vector<int>{0, 3})) << "the break pushes its screen again";
    EXPECT_EQ(CurrentLine(), 3);
}

TEST_F(StepperTest, PreviousAfterAnEndedScreenShowsTheScreenBefore) {
    Load(ThreeScreens);
    Open(1);
    Next();
    ASSERT_EQ(LessonText(), (Texts{"b"}));
    ASSERT_EQ(History(), (std::vector<int>{0, 3, 5}));
    // From {0, 3, 5} Previous ends with {0, 3}: the screen at 0 is rebuilt and its break restores
    // 3.
    Previous();
    EXPECT_EQ(LessonText(), (Texts{"a"}));
    EXPECT_EQ(History(), (std::vector<int>{0, 3}));
}

TEST_F(StepperTest, PreviousOnAScreenNotYetEndedSkipsTheScreenBefore) {
    Load(ThreeScreens);
    Open(1);
    Next();
    Next();
    ASSERT_EQ(LessonText(), (Texts{"c"}));
    ASSERT_EQ(CurrentLine(), 7) << "stopped after the pause";
    // Screen c began at 5 and no break has ended it yet; Previous still lands on the screen at 0,
    // not on b.
    Previous();
    EXPECT_EQ(LessonText(), (Texts{"a"}));
    EXPECT_EQ(History(), (std::vector<int>{0, 3}));
}

TEST_F(StepperTest, AfterPreviousACodeHeaderWhoseToggleIsClearIsRevealedAtOnce) {
    Load({"~tA", "a", "~p", "~c02", "x", "~p"});
    Open(1);
    Next();
    ASSERT_EQ(CurrentLine(), 3) << "stopped on the code header";
    Previous();
    ASSERT_EQ(CurrentLine(), 3) << "stopped at the pause";
    // The rebuild stopped at the pause without meeting a break, so the code toggle is still clear
    // and this press reveals the block straight away.
    Next();
    EXPECT_EQ(Code(), (Texts{"x"}));
    EXPECT_EQ(CurrentLine(), 6);
}

TEST_F(StepperTest, ABreakMetAfterPreviousArmsTheCodeStopAgain) {
    Load({"~tA", "a", "~b", "b", "~c02", "x", "~p"});
    Open(1);
    Next();
    ASSERT_EQ(CurrentLine(), 4) << "stopped on the code header";
    ASSERT_FALSE(StopAtCode());
    Previous();
    // Rebuilding from 0 passes the break at index 2, which sets the toggle again, so the next
    // press stops on the header at 4.
    EXPECT_TRUE(StopAtCode());
    Next();
    EXPECT_EQ(CurrentLine(), 4);
    EXPECT_EQ(Code(), Texts{});
}

// ---- the guard on Next -----------------------------------------------------

TEST_F(StepperTest, NextDoesNothingOnTheOpenedSectionsFirstLine) {
    Load({"intro", "~tA", "a", "~s", "~tB", "b", "~s!"});
    Open(1);
    ExpectMoveOnQuestion(mrCancel);
    Next();
    ASSERT_EQ(CurrentLine(), 1) << "back at the start of the screen";
    const Texts inView = LessonText();
    // A press while the reading sits on the opened section's first line is ignored.
    Next();
    EXPECT_EQ(CurrentLine(), 1);
    EXPECT_EQ(LessonText(), inView) << "the screen's text stays in view";
    // Previous is not held back: it rebuilds from the history and stops on the section end at 3.
    Previous();
    EXPECT_EQ(LessonText(), (Texts{"a"}));
    EXPECT_EQ(CurrentLine(), 3) << "rebuilt up to the section end, stopping on it";
}

// ---- the section-end questions ---------------------------------------------

TEST_F(StepperTest, MoveOnYesTurnsTheIndexAndReadsOn) {
    Load(SectionEnds);
    Open(1);
    ExpectMoveOnQuestion(mrYes);
    // Yes turns the index to the next page, makes section 1 the chosen one there and reads on from
    // the title after the section end.
    Next();
    EXPECT_EQ(LessonText(), (Texts{"b"}));
    EXPECT_EQ(Title(), "B");
    EXPECT_EQ(CurrentLine(), 5);
    EXPECT_EQ(output.page, 1);
    EXPECT_EQ(output.caption, "Zeror Uvidozuvuz - Variables");
    EXPECT_EQ(History(), (std::vector<int>{0, 3}));
    EXPECT_EQ(output.chosenSection, 1);
}

TEST_F(StepperTest, MoveOnCancelGoesBackToTheScreenStartAndAsksAgainTwoPressesLater) {
    Load({"intro", "~tA", "a", "~b", "b", "~s", "~tB"});
    Open(1);
    Next();
    ExpectMoveOnQuestion(mrCancel);
    Next();
    EXPECT_EQ(CurrentLine(), 4);
    EXPECT_EQ(LessonText(), (Texts{"b"}));
    // The first press afterwards only stops on the section end again, without a question.
    Next();
    EXPECT_EQ(CurrentLine(), 5) << "stopped on the section end again";
    ExpectMoveOnQuestion(mrCancel);
    Next();
    // With no answer left queued, the second question was asked.
    EXPECT_EQ(output.PendingQuestions(), 0);
}

TEST_F(StepperTest, ReturnNoGoesBackToTheScreenStart) {
    Load(SectionEnds);
    Open(2, 1);
    ExpectReturnQuestion(mrNo);
    Next();
    EXPECT_TRUE(output.shown);
    EXPECT_EQ(CurrentLine(), 3);
    EXPECT_EQ(LessonText(), (Texts{"b"}));
}

TEST_F(StepperTest, ReturnClosedOtherwiseStopsAfterTheSectionEnd) {
    Load(SectionEnds);
    Open(2, 1);
    ExpectReturnQuestion(mrCancel);
    // Closing the box answers neither way: the reading goes on past the section end and stops at
    // 6.
    Next();
    EXPECT_EQ(CurrentLine(), 6);
    Next();
    EXPECT_EQ(CurrentLine(), 6) << "the title after the text ends the screen";
    Next();
    EXPECT_EQ(LessonText(), (Texts{"c"}));
    EXPECT_EQ(Title(), "C");
    EXPECT_EQ(output.page, 1);
    EXPECT_EQ(output.caption, "Zeror Uvidozuvuz - Variables");
}

TEST_F(StepperTest, SectionEndsWithoutAnExclamationMarkAskToMoveOn) {
    // Each round reloads and reopens, so nothing carries between the three endings, and each must
    // bring up the move-on question.
    for (const char* end : {"~s", "~sx", "~s?"}) {
        SCOPED_TRACE(end);
        Load({"~tA", "a", end, "~tB"});
        Open(1);
        ExpectMoveOnQuestion(mrCancel);
        Next();
        EXPECT_EQ(output.PendingQuestions(), 0);
    }
}

TEST_F(StepperTest, MovingOnFromTheLastPageStaysThereAndNamesItAgain) {
    Load(SectionEnds);
    Open(1, 5);
    // Page 5 is the last here, so Yes leaves the index on it and sets its caption again.
    ExpectMoveOnQuestion(mrYes);
    Next();
    EXPECT_EQ(output.page, 5);
    EXPECT_EQ(output.caption, "Zeror Uvidozuvuz - Good Programming");
    EXPECT_EQ(LessonText(), (Texts{"b"}));
}

TEST_F(StepperTest, PreviousAfterMovingOnLeadsBackIntoTheFinishedPage) {
    Load({"~tA", "a", "~b", "a2", "~s", "~tB", "b", "~b", "b2", "~p"});
    Open(1);
    Next();
    ExpectMoveOnQuestion(mrYes);
    Next();
    // 0 and 3 are the finished page's two screens, 5 is the title ~tB pushed on moving on and 8
    // the start after B's break.
    ASSERT_EQ(History(), (std::vector<int>{0, 3, 5, 8}));
    ASSERT_EQ(LessonText(), (Texts{"b"}));
    // Previous steps back across the page boundary to the screen at 3, while the caption stays
    // that of the page moved on to.
    Previous();
    EXPECT_EQ(LessonText(), (Texts{"a2"}));
    EXPECT_EQ(output.caption, "Zeror Uvidozuvuz - Variables");
}

// ---- the history's bound ---------------------------------------------------

TEST_F(StepperTest, HistoryKeepsTheLatestHundredScreensAndPreviousStillWorks) {
    Texts script = {"~tA"};
    for (int screen = 0; screen < 151; ++screen) {
        script.push_back("screen " + std::to_string(screen));
        script.push_back("~b");
    }
    Load(script);
    Open(1);
    for (int press = 0; press < 150; ++press)
        Next();
    // 151 breaks have pushed the starts 3, 5, ... 303 after the title's 0.
    ASSERT_EQ(HistoryTop(), ScreenHistorySize);
    EXPECT_EQ(ScreenHistoryAt(ScreenHistorySize), 303);
    // Slots count from 1 with the newest, 303, on top; 100 slots back in steps of 2 gives 303 -
    // 198 = 105, so 0 and the starts 3 to 103 have been dropped.
    EXPECT_EQ(ScreenHistoryAt(1), 303 - 2 * 99);
    EXPECT_EQ(LessonText(), (Texts{"screen 150"}));
    Previous();
    EXPECT_EQ(LessonText(), (Texts{"screen 149"}));
    EXPECT_EQ(HistoryTop(), ScreenHistorySize - 1);
}

// ---- the starting state ----------------------------------------------------

TEST_F(StepperTest, OpeningASectionResetsTheReadingState) {
    Load({"~tA", "~c05", "xx", "~p", "~b", "~tB", "b", "~c06", "y", "~p"});
    Open(1);
    // The first press stops on the header ~c05, the second reveals its block.
    Next();
    Next();
    ASSERT_EQ(CodeId(), "05");
    // Opening section 2 starts at ~tB, index 5, clears the code pane, demo number and history, and
    // reads to the header ~c06 at 7, clearing the code toggle by stopping on it.
    Open(2);
    EXPECT_EQ(CodeId(), "");
    EXPECT_EQ(Code(), Texts{});
    EXPECT_EQ(History(), (std::vector<int>{5}));
    EXPECT_EQ(LessonText(), (Texts{"b"}));
    EXPECT_EQ(CurrentLine(), 7);
    EXPECT_FALSE(StopAtCode()) << "stopped on its code header";
    EXPECT_TRUE(StopAtEnd());
}

} // namespace

// ---- what the reading tells of progress -------------------------------------

TEST_F(StepperTest, ASectionIsReadToItsEndWhenTheNextTitleOrItsSectionEndIsReached) {
    Load({"intro", "~tA", "a", "~b", "~tB", "b", "~b", "b2", "~s", "~tC", "c", "~s!"});
    Open(2);
    EXPECT_THAT(output.sectionsRead, testing::IsEmpty()) << "opening B says nothing of A";
    // The press stops on the ~s at 8 that closes section 2, which reports section 2 read.
    Next();
    EXPECT_EQ(output.sectionsRead, (std::vector<int>{2})) << "stopped on B's section end";
    output.sectionsRead.clear();
    Open(1);
    // From section 1 the press stops on the title ~tB at 4 and reports section 1 read.
    Next();
    EXPECT_EQ(output.sectionsRead, (std::vector<int>{1})) << "stopped on B's title";
}

TEST_F(StepperTest, AnExerciseBlockNamesItsExerciseUntilTheNextBlock) {
    // The exercise name comes from the Exercise header; the later Example header names none, so
    // reading it clears the name, and reopening a section clears it too.
    Load({"intro", "~tA", "~cExercise grades 00", "Sub Form_Load()", "End Sub", "~p", "x", "~cExample 00", "y", "~p",
          "~s!"});
    Open(1);
    Next();
    EXPECT_EQ(CodeExercise(), "grades");
    EXPECT_EQ(CodeId(), "00");
    Next();
    Next();
    EXPECT_EQ(CodeExercise(), "");
    Open(1);
    EXPECT_EQ(CodeExercise(), "");
}

TEST_F(StepperTest, ATopicOpenedAtAScreenStartsThereWithItsOwnSection) {
    Load(ThreeScreens);
    output.OpenTopicAt(1, 3);
    EXPECT_EQ(LessonText(), (Texts{"b"}));
    EXPECT_EQ(output.chosenSection, 1);
    EXPECT_EQ(History(), (std::vector<int>{3, 5})) << "the screen starts the history, and its break pushes the next";
}
