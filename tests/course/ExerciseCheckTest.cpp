// Checking a learner's program against an exercise: the scripted answers,
// clicks and expectations of each case, the reason given for the first wrong
// case, and programs that fail, never end or do not compile.

#include "course/ExerciseCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A test fails if the text has any reported problem. at(0) throws if no exercise was read.
course::Exercise Parse(const std::string& text) {
    std::istringstream in(text);
    course::ExerciseBook book = course::ReadExercises(in);
    EXPECT_THAT(book.problems, testing::IsEmpty());
    return book.exercises.at(0);
}

const course::Exercise& GradeExercise() {
    static const course::Exercise exercise = Parse(R"(exercise grade
lesson: Else If Then
title: Grade
task: A from 70, C from 50, Fail below.
hint: Strictest test first.
solution:
    Sub Form_Load()
       Dim Mark As Integer
       Mark = Val(InputBox("Mark?"))
       If Mark >= 70 Then
          MsgBox "A"
       ElseIf Mark >= 50 Then
          MsgBox "C"
       Else
          MsgBox "Fail"
       End If
    End Sub
wrong 6:    ElseIf Mark >= 49 Then
case 70
    type 70
    box A
case 49
    type 49
    box Fail
)");
    return exercise;
}

// right holds one flag per case, in case order. reason is empty when every case is right.
struct Verdict {
    const char* program;
    std::vector<bool> right;
    const char* reason; // of the first wrong case
};

class GradeCheck : public testing::TestWithParam<Verdict> {};

// Gathers each case's flag and keeps only the reason of the first wrong case, so later reasons
// cannot change the verdict.
TEST_P(GradeCheck, SaysWhichCasesAreRightAndWhyTheFirstWrongOneIsNot) {
    const course::CheckReport report = course::CheckProgram(GradeExercise(), GetParam().program);
    ASSERT_THAT(report.problems, testing::IsEmpty());
    std::vector<bool> right;
    std::string reason;
    for (const course::CaseResult& c : report.cases) {
        right.push_back(c.right);
        if (!c.right && reason.empty())
            reason = c.reason;
    }
    EXPECT_EQ(right, GetParam().right);
    EXPECT_EQ(reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, GradeCheck,
    testing::Values(
        Verdict{"Sub Form_Load()\nDim M As Integer\nM = Val(InputBox(\"?\"))\nIf M >= 70 Then\nMsgBox \"A\"\n"
                "ElseIf M >= 50 Then\nMsgBox \"C\"\nElse\nMsgBox \"Fail\"\nEnd If\nEnd Sub\n",
                {true, true}, ""},
        Verdict{"Sub Form_Load()\nIf Val(InputBox(\"?\")) > 48 Then MsgBox \"C\" Else MsgBox \"A\"\nEnd Sub\n",
                {false, false}, "For 70 your program showed C; the exercise wants A."},
        Verdict{"Sub Form_Load()\nIf Val(InputBox(\"?\")) >= 70 Then MsgBox \"A\" Else MsgBox \"C\"\nEnd Sub\n",
                {true, false}, "For 49 your program showed C; the exercise wants Fail."},
        Verdict{"Sub Form_Load()\nMsgBox \"Hello\"\nEnd Sub\n", {false, false},
                "For 70 your program showed Hello; the exercise wants it to ask for an answer here (the case "
                "answers 70)."},
        Verdict{"Sub Form_Load()\nDim M As Integer\nM = Val(InputBox(\"?\"))\nEnd Sub\n", {false, false},
                "For 70 your program did nothing more; the exercise wants A."},
        Verdict{"Sub Form_Load()\nDim M As Integer\nM = Val(InputBox(\"?\"))\nMsgBox \"A\"\nM = "
                "Val(InputBox(\"Again?\"))\nEnd Sub\n",
                {false, false}, "For 70 your program asked for an answer (Again?); the exercise wants nothing more."},
        Verdict{"Sub Form_Load()\nDim M As Integer\nM = Val(InputBox(\"?\"))\nMsgBox \"A \"\nEnd Sub\n",
                {false, false}, "For 70 your program showed \"A \"; the exercise wants A."},
        Verdict{"Sub Form_Load()\nDim M As Integer\nM = Val(InputBox(\"?\"))\nMsgBox 10 / (M - 70)\nEnd Sub\n",
                {false, false}, "For 70 your program stopped on line 4: Division by zero (error 11)."},
        Verdict{"Sub Form_Load()\nDebug.Print \"looking\"\nIf Val(InputBox(\"?\")) < 50 Then MsgBox \"Fail\" "
                "Else MsgBox \"A\"\nEnd Sub\n",
                {true, true}, ""}));

// Both cases are run and reported separately. Each names a loop that never ends instead of the
// check hanging on the first.
TEST(ExerciseCheck, AnEndlessLoopFailsEveryCaseQuickly) {
    const auto started = std::chrono::steady_clock::now();
    const course::CheckReport report = course::CheckProgram(GradeExercise(), "Sub Form_Load()\nDo\nLoop\nEnd Sub\n");
    // Held to the step budget, not to a clock: this bound only guards against a hang.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    ASSERT_EQ(report.cases.size(), 2u);
    for (const course::CaseResult& c : report.cases) {
        EXPECT_FALSE(c.right);
        EXPECT_THAT(c.reason, HasSubstr("your program was still running after"));
        EXPECT_THAT(c.reason, HasSubstr("does a loop never end?"));
    }
}

// Both cases still report being stopped, so a case cut short by the time limit does not prevent
// the next one from running.
TEST(ExerciseCheck, SlowStatementsAreStoppedAtTheTimeLimitLongBeforeTheirStepBudget) {
    // Each turn builds a text of 20 MB: three million of them would take hours.
    const course::CheckReport report =
        course::CheckProgram(GradeExercise(), "Sub Form_Load()\nDim s As String\nDo\ns = Space(20000000)\nLoop\nEnd Sub\n");
    ASSERT_EQ(report.cases.size(), 2u);
    for (const course::CaseResult& c : report.cases)
        EXPECT_THAT(c.reason, HasSubstr("your program was still running after"));
}

// The program shows the typed 70 where A is wanted. Checking stops at that first mismatching box,
// although the program would ask forever.
TEST(ExerciseCheck, AProgramThatAsksForeverStopsAtTheFirstUnwantedBox) {
    const course::CheckReport report =
        course::CheckProgram(GradeExercise(), "Sub Form_Load()\nDo\nMsgBox InputBox(\"?\")\nLoop\nEnd Sub\n");
    EXPECT_EQ(report.cases.at(0).reason, "For 70 your program showed 70; the exercise wants A.");
}

TEST(ExerciseCheck, AProgramThatDoesNotCompileRunsNoCase) {
    const course::CheckReport report = course::CheckProgram(GradeExercise(), "Sub Form_Load()\nMsgBox \"A\" \"B\"\nEnd Sub\n");
    EXPECT_THAT(report.cases, testing::IsEmpty());
    ASSERT_FALSE(report.problems.empty());
    EXPECT_FALSE(report.AllRight());
    EXPECT_EQ(report.Lines().front().rfind("Line 2, column", 0), 0u);
    EXPECT_EQ(report.Summary(), "the program does not start, so no case could run");
    EXPECT_EQ(report.Lines().back(), "The program does not start, so no case could run.");
}

// Every case gets a "Case <label>: right/wrong" line. A reason line follows only the first wrong
// case, and a count line ends the list.
TEST(ExerciseCheck, ReportsOneLinePerCaseAndExplainsOnlyTheFirstWrongOne) {
    const course::CheckReport wrong = course::CheckProgram(GradeExercise(), "Sub Form_Load()\nMsgBox \"B\"\nEnd Sub\n");
    EXPECT_THAT(wrong.Lines(),
                ElementsAre("Case 70: wrong", HasSubstr("For 70 your program showed B"), "Case 49: wrong",
                            "0 of 2 cases right."));
    EXPECT_EQ(wrong.Summary(), "0 of 2 cases right");
    // The exercise's own solution must pass, or the exercise could never be solved.
    const course::CheckReport right = course::CheckProgram(GradeExercise(), GradeExercise().solution);
    EXPECT_TRUE(right.AllRight());
    EXPECT_THAT(right.Lines(), ElementsAre("Case 70: right", "Case 49: right", "All cases right (2 of 2)."));
    EXPECT_EQ(right.Summary(), "all cases right (2 of 2)");
}

// Static keeps Clicks between clicks. The second case answers the box with yes and expects a
// fourth click to show 4, so the program must go on after the box.
const course::Exercise& ClickExercise() {
    static const course::Exercise exercise = Parse(R"(exercise clicks
lesson: Variable Lifetime
title: Count the clicks
task: Count clicks on Command1; after three, say Enough.
hint: Static.
solution:
    Sub Form_Load()
       Form1.Caption = "Counter"
    End Sub
    Sub Command1_Click()
       Static Clicks As Integer
       Clicks = Clicks + 1
       Command1.Caption = Clicks
       If Clicks = 3 Then
          Print "Enough"
          If MsgBox("Again?", vbYesNo, "Game") = vbNo Then End
       End If
    End Sub
wrong 6:    Dim Clicks As Integer
case three clicks
    title Counter
    click
    caption 1
    click
    click
    caption 3
    print Enough
    box Again? (title Game) -> no
case playing on
    click
    click
    click
    box Again? -> yes
    click
    caption 4
)");
    return exercise;
}

// wrongCase is the index in report.cases of the case expected to be wrong.
struct ClickVerdict {
    const char* from; // the start of the solution's line that is replaced
    const char* to;
    std::size_t wrongCase;
    const char* reason;
};

class ClickCheck : public testing::TestWithParam<ClickVerdict> {};

// Only the first line that starts with start after its leading blanks is replaced. The new line is
// written without indentation, and every other line is kept as it was. The EXPECT flags a prefix
// that matched nothing.
std::string Changed(const std::string& program, const std::string& start, const std::string& line) {
    std::istringstream in(program);
    std::string result;
    bool done = false;
    for (std::string text; std::getline(in, text);) {
        const std::string trimmed = text.substr(text.find_first_not_of(' '));
        if (!done && trimmed.rfind(start, 0) == 0) {
            result += line + "\n";
            done = true;
        } else {
            result += text + "\n";
        }
    }
    EXPECT_TRUE(done) << line;
    return result;
}

// Both cases must run, so that a row can name either one as wrong.
TEST_P(ClickCheck, ComparesCaptionsPrintsAndAnsweredBoxesInOrder) {
    const course::CheckReport report =
        course::CheckProgram(ClickExercise(), Changed(ClickExercise().solution, GetParam().from, GetParam().to));
    ASSERT_EQ(report.cases.size(), 2u);
    EXPECT_FALSE(report.cases[GetParam().wrongCase].right);
    EXPECT_EQ(report.cases[GetParam().wrongCase].reason, GetParam().reason);
}

// Worked rows: with "+ 2" the first click shows 2 where 1 is wanted. vbOKOnly gives no Yes/No
// answer to match "-> no". Ending on vbYes ends the second case before its fourth click. "= 2"
// shows the box one click too early in the second case.
INSTANTIATE_TEST_SUITE_P(
    Changes, ClickCheck,
    testing::Values(
        ClickVerdict{"Form1", "Form1.Caption = \"Count\"", 0,
                     "For three clicks the form's caption is Count; the exercise wants Counter."},
        ClickVerdict{"Clicks =", "Clicks = Clicks + 2", 0, "For three clicks Command1 shows 2; the exercise wants 1."},
        ClickVerdict{"Print", "Print \"Enough!\"", 0,
                     "For three clicks your program printed Enough! on the form; the exercise wants Enough."},
        ClickVerdict{"If MsgBox", "If MsgBox(\"Again?\", vbYesNo, \"Play\") = vbNo Then End", 0,
                     "For three clicks your program showed Again? with the title Play; the exercise wants the "
                     "title Game."},
        ClickVerdict{"If MsgBox", "If MsgBox(\"Again?\", vbOKOnly, \"Game\") = vbNo Then End", 0,
                     "For three clicks your program showed Again? without Yes and No buttons; the exercise wants "
                     "to answer it with Yes or No."},
        ClickVerdict{"If MsgBox", "If MsgBox(\"Again?\", vbYesNo, \"Game\") = vbYes Then End", 1,
                     "For playing on your program had ended before the click on Command1 that the exercise "
                     "makes."},
        ClickVerdict{"If Clicks", "If Clicks = 2 Then", 1,
                     "For playing on your program showed Again?; the exercise wants nothing more before Command1 is "
                     "clicked."}));

// Both reasons are streamed, so a failure shows why each case went wrong.
TEST(ExerciseCheck, TheModelSolutionOfTheClickExerciseIsRight) {
    const course::CheckReport report = course::CheckProgram(ClickExercise(), ClickExercise().solution);
    EXPECT_TRUE(report.AllRight()) << report.cases[0].reason << report.cases[1].reason;
}

} // namespace
