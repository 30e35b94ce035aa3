// The Try-it window on the offscreen platform: opening with an example, the
// edit kept across a close and a reopen, errors marking their line, Stop
// ending an endless loop, a data directory that cannot be written, and the
// learner's program reaching its boxes and its form.

#include "tryit/TryIt.h"

#include "basic/FormGraphics.h"
#include "basic/Stepper.h"

#include "platform/vcl/Application.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Lets the event loop run until the condition holds: the program's worker
// reaches the windows through it. Gives up after ten seconds.
bool EventsUntil(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

std::vector<std::string> OutputLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < TryIt->Output->Lines()->Count(); ++i)
        lines.push_back(TryIt->Output->Lines()->Strings(i));
    return lines;
}

class TryItWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        dataHome_ = fs::temp_directory_path() / ("ostrel-tryit-" + std::to_string(::getpid()));
        fs::remove_all(dataHome_);
        fs::create_directories(dataHome_);
        setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
    }
    void TearDown() override {
        delete TryIt;
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(dataHome_);
    }

    // Closes the window and makes a new one, as a new run of Ostrel would.
    void Restart() {
        TryIt->Close();
        delete TryIt;
    }

    fs::path dataHome_;
};

const std::string Example = "Sub Form_Load()\n   MsgBox \"Hello\"\nEnd Sub\n";

TEST_F(TryItWindow, OpensWithTheExampleAndTheEditorHasTheKeys) {
    OpenTryIt(Example);
    ASSERT_NE(TryIt, nullptr);
    EXPECT_TRUE(TryIt->Visible());
    EXPECT_EQ(TryIt->Caption(), "Try It Yourself");
    EXPECT_EQ(TryIt->Editor->Code(), Example);
    EXPECT_TRUE(EventsUntil([] { return TryIt->Editor->Focused(); }));
    EXPECT_TRUE(TryIt->RestoreButton->Enabled());

    OpenTryIt("");
    EXPECT_EQ(TryIt->Editor->Code(), "");
    EXPECT_FALSE(TryIt->RestoreButton->Enabled());
}

TEST_F(TryItWindow, KeepsTheEditOfEachExampleAcrossARestart) {
    OpenTryIt(Example);
    TryIt->Editor->SetCode("Sub Form_Load()\n   MsgBox \"Changed\"\nEnd Sub\n");
    OpenTryIt("Sub Form_Load()\nEnd Sub\n");
    Restart();

    OpenTryIt(Example);
    EXPECT_EQ(TryIt->Editor->Code(), "Sub Form_Load()\n   MsgBox \"Changed\"\nEnd Sub\n");
    EXPECT_TRUE(fs::exists(dataHome_ / "ostrel" / "edits" / (EditStore::KeyOf(Example) + ".bas")));

    ScriptedDialogs dialogs;
    dialogs.expectMessage(mtConfirmation, "Confirm",
                          "Put the lesson's code back in the editor? Your changes to it will be lost.", {mbYes, mbNo},
                          mrYes);
    TryIt->RestoreExample();
    EXPECT_EQ(TryIt->Editor->Code(), Example);
    Restart();
    OpenTryIt(Example);
    EXPECT_EQ(TryIt->Editor->Code(), Example);
}

TEST_F(TryItWindow, EditsStayForTheSessionWhereTheyCannotBeSaved) {
    // A data directory under a plain file cannot be made, even by root.
    const fs::path blocker = dataHome_ / "not-a-directory";
    std::ofstream(blocker) << "x";
    setenv("XDG_DATA_HOME", blocker.c_str(), 1);
    OpenTryIt(Example);
    TryIt->Editor->SetCode("Sub Form_Load()\nEnd Sub\n");
    TryIt->Editor->SetCode("Sub Form_Load()\n   x = 1\nEnd Sub\n");
    const std::vector<std::string> lines = OutputLines();
    const auto saying = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("cannot be saved") != std::string::npos;
    });
    EXPECT_EQ(saying, 1);
    OpenTryIt("");
    OpenTryIt(Example);
    EXPECT_EQ(TryIt->Editor->Code(), "Sub Form_Load()\n   x = 1\nEnd Sub\n");
}

std::vector<std::string> VariableLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < TryIt->Variables->Lines()->Count(); ++i)
        lines.push_back(TryIt->Variables->Lines()->Strings(i));
    return lines;
}

TEST_F(TryItWindow, ARunTimeErrorPausesOnItsLineThenEnds) {
    OpenTryIt("Sub Form_Load()\n   Dim n As Integer\n   n = 40000\nEnd Sub\n");
    TryIt->RunProgram();
    ASSERT_TRUE(EventsUntil([] { return TryIt->ProgramPaused(); }));
    EXPECT_EQ(TryIt->Editor->ErrorLine(), 3);
    EXPECT_EQ(TryIt->Editor->CurrentLine(), 3);
    ASSERT_GE(OutputLines().size(), 1u);
    EXPECT_THAT(OutputLines().front(), HasSubstr("Line 3: Overflow (error 6)."));
    EXPECT_THAT(OutputLines().front(), HasSubstr("As Long"));
    EXPECT_THAT(VariableLines(), Contains("  n (Integer) = 0"));

    TryIt->RunProgram();
    ASSERT_TRUE(EventsUntil([] { return !TryIt->ProgramRunning(); }));
    EXPECT_EQ(TryIt->Editor->ErrorLine(), 3);
    EXPECT_EQ(TryIt->Editor->CaretLine(), 3);
    EXPECT_FALSE(TryIt->ProgramForm->Visible());
}

const std::string Loop = "Sub Form_Load()\n"     // 1
                         "   ' count to three\n"  // 2
                         "   Dim i As Integer\n"  // 3
                         "   For i = 1 To 3\n"    // 4
                         "      Total = Total + i\n"  // 5
                         "   Next\n"               // 6
                         "   MsgBox Total\n"       // 7
                         "End Sub\n";              // 8

TEST_F(TryItWindow, StepsLineByLineShowingWhatChanged) {
    OpenTryIt(Loop);
    using Mode = basic::Stepper::Mode;
    TryIt->StepProgram(Mode::StepInto);
    ASSERT_TRUE(EventsUntil([] { return TryIt->Editor->CurrentLine() == 4; }));
    EXPECT_THAT(VariableLines(), Contains("  i (Integer) = 0"));
    TryIt->StepProgram(Mode::StepInto);
    ASSERT_TRUE(EventsUntil([] { return TryIt->Editor->CurrentLine() == 5; }));
    EXPECT_THAT(VariableLines(), Contains("* i (Integer) = 1"));
    EXPECT_THAT(VariableLines(), Contains("  Total (Variant (Empty)) = Empty"));
    TryIt->StepProgram(Mode::StepInto);
    ASSERT_TRUE(EventsUntil([] { return TryIt->Editor->CurrentLine() == 6; }));
    EXPECT_THAT(VariableLines(), Contains("* Total (Variant (Integer)) = 1"));

    ScriptedDialogs dialogs;
    dialogs.expectMessage(mtInformation, "Information", "6", {mbOK}, mrOk);
    TryIt->RunProgram();
    EXPECT_TRUE(EventsUntil([&dialogs] { return dialogs.pending() == 0 && !TryIt->ProgramPaused(); }));
    EXPECT_EQ(TryIt->Editor->CurrentLine(), 0);
}

TEST_F(TryItWindow, RunsToABreakpointMovedToALineThatCanStop) {
    OpenTryIt(Loop);
    TryIt->ToggleBreakpoint(2);
    EXPECT_THAT(TryIt->Editor->Breakpoints(), ::testing::ElementsAre(4));
    TryIt->ToggleBreakpoint(5);
    TryIt->ToggleBreakpoint(4);
    EXPECT_THAT(TryIt->Editor->Breakpoints(), ::testing::ElementsAre(5));
    TryIt->RunProgram();
    ASSERT_TRUE(EventsUntil([] { return TryIt->ProgramPaused(); }));
    EXPECT_EQ(TryIt->Editor->CurrentLine(), 5);
    TryIt->RunProgram();
    ASSERT_TRUE(EventsUntil([] { return TryIt->ProgramPaused(); }));
    EXPECT_THAT(VariableLines(), Contains("* i (Integer) = 2"));
    TryIt->StopProgram();
    EXPECT_FALSE(TryIt->ProgramRunning());

    // Breakpoints are kept with the edit.
    Restart();
    OpenTryIt(Loop);
    EXPECT_THAT(TryIt->Editor->Breakpoints(), ::testing::ElementsAre(5));
}

TEST_F(TryItWindow, AClickWhilePausedWaitsUntilTheProgramGoesOn) {
    OpenTryIt("Sub Form_Load()\n   Command1.Caption = \"0\"\nEnd Sub\nSub Command1_Click()\n"
              "   Command1.Caption = Val(Command1.Caption) + 1\nEnd Sub\n");
    TryIt->StepProgram(basic::Stepper::Mode::StepInto);
    ASSERT_TRUE(EventsUntil([] { return TryIt->ProgramPaused(); }));
    TryIt->ProgramForm->Command1->Click();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(TryIt->ProgramForm->Command1->Caption(), "Command1");
    TryIt->RunProgram();
    EXPECT_TRUE(EventsUntil([] { return TryIt->ProgramForm->Command1->Caption() == "1"; }));
}

TEST_F(TryItWindow, ABreakpointInTheTimersEventPausesItAndTheTimerWaits) {
    OpenTryIt("Dim N As Integer\nSub Form_Load()\n   Timer1.Interval = 10\nEnd Sub\nSub Timer1_Timer()\n"
              "   N = N + 1\n   Command1.Caption = N\nEnd Sub\n");
    TryIt->ToggleBreakpoint(6);
    TryIt->RunProgram();
    ASSERT_TRUE(EventsUntil([] { return TryIt->ProgramPaused(); }));
    EXPECT_EQ(TryIt->Editor->CurrentLine(), 6);
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(TryIt->ProgramForm->Command1->Caption(), "Command1");
    // Going on finishes this tick; the next one pauses again, one tick later.
    TryIt->RunProgram();
    ASSERT_TRUE(EventsUntil([] { return TryIt->ProgramForm->Command1->Caption() == "1"; }));
    ASSERT_TRUE(EventsUntil([] { return TryIt->ProgramPaused(); }));
    EXPECT_THAT(VariableLines(), Contains("* N (Integer) = 1"));
    TryIt->StopProgram();
    EXPECT_FALSE(TryIt->ProgramRunning());
    EXPECT_FALSE(TryIt->ProgramForm->Visible());
}

TEST_F(TryItWindow, TheFormsPictureShowsWhatFormLoadDrew) {
    OpenTryIt("Sub Form_Load()\n   ScaleMode = vbPixels\n   Line (10, 10)-(60, 60), vbRed, BF\nEnd Sub\n");
    TryIt->RunProgram();
    TFormPicture& picture = TryIt->ProgramForm->Canvas->Picture();
    ASSERT_TRUE(EventsUntil([&picture] { return picture.PixelAt(35, 35) == clRed; }));
    EXPECT_EQ(picture.PixelAt(61, 35), TColor(basic::DefaultBackColor));
    EXPECT_EQ(picture.Width(), TryIt->ProgramForm->ClientWidth());
}

TEST_F(TryItWindow, ASyntaxErrorMarksItsLineAndNothingRuns) {
    OpenTryIt("Sub Form_Load()\n   MsgBox \"a\"\n   If 1 = 1\n   End If\nEnd Sub\n");
    TryIt->RunProgram();
    EXPECT_FALSE(TryIt->ProgramRunning());
    EXPECT_EQ(TryIt->Editor->ErrorLine(), 3);
    EXPECT_EQ(TryIt->Editor->CaretLine(), 3);
    EXPECT_THAT(OutputLines().front(), HasSubstr("Line 3, column 12: Expected: Then"));
}

TEST_F(TryItWindow, StopEndsAnEndlessLoopAndClosesTheProgramsForm) {
    OpenTryIt("Sub Form_Load()\n   Do\n   Loop\nEnd Sub\n");
    TryIt->RunProgram();
    EXPECT_TRUE(TryIt->ProgramRunning());
    EXPECT_TRUE(TryIt->ProgramForm->Visible());
    TryIt->StopProgram();
    EXPECT_FALSE(TryIt->ProgramRunning());
    EXPECT_FALSE(TryIt->ProgramForm->Visible());
    EXPECT_THAT(OutputLines(), Contains("The program was stopped."));
}

TEST_F(TryItWindow, TheProgramShowsItsBoxesPrintsOnItsFormAndAnswersClicks) {
    ScriptedDialogs dialogs;
    dialogs.expectMessage(mtInformation, "Information", "Hello 42", {mbOK}, mrOk);
    dialogs.expectInput("", "Name?", "", std::string("Tovak"));
    OpenTryIt("Sub Form_Load()\n   MsgBox \"Hello \" & 6 * 7\n   Print \"Hi \" & InputBox(\"Name?\")\n"
              "   Debug.Print \"ready\"\nEnd Sub\nSub Command1_Click()\n   n = Val(Command1.Caption) + 1\n"
              "   Command1.Caption = n\n   Me.Caption = \"Clicked\"\nEnd Sub\n");
    TryIt->RunProgram();
    ASSERT_TRUE(EventsUntil([] { return TryIt->ProgramForm->PrintedLines().size() == 1; }));
    EXPECT_EQ(TryIt->ProgramForm->PrintedLines().at(0), "Hi Tovak");
    ASSERT_TRUE(EventsUntil([] { return !OutputLines().empty(); }));
    EXPECT_EQ(OutputLines().back(), "ready");
    TryIt->ProgramForm->Command1->Click();
    TryIt->ProgramForm->Command1->Click();
    EXPECT_TRUE(EventsUntil([] { return TryIt->ProgramForm->Command1->Caption() == "2"; }));
    EXPECT_EQ(TryIt->ProgramForm->Caption(), "Clicked");
    EXPECT_TRUE(TryIt->ProgramRunning());
}

TEST_F(TryItWindow, EndEndsTheProgram) {
    OpenTryIt("Sub Form_Load()\n   End\nEnd Sub\n");
    TryIt->RunProgram();
    ASSERT_TRUE(EventsUntil([] { return !TryIt->ProgramRunning(); }));
    EXPECT_THAT(OutputLines(), Contains("The program reached End."));
}

void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &press);
}

TEST_F(TryItWindow, EnterKeepsTheIndentAndTabIndentsTheLine) {
    OpenTryIt("");
    TryIt->Editor->SetCode("Sub Form_Load()");
    TryIt->Editor->PutCaret(1, 16);
    QWidget* editor = TryIt->Editor->Widget();
    PressKey(editor, Qt::Key_Return);
    EXPECT_EQ(TryIt->Editor->Code(), "Sub Form_Load()\n   ");
    PressKey(editor, Qt::Key_Tab);
    EXPECT_EQ(TryIt->Editor->Code(), "Sub Form_Load()\n      ");
    PressKey(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(TryIt->Editor->Code(), "Sub Form_Load()\n   ");
}

TEST_F(TryItWindow, F5RunsAndEscapeStops) {
    OpenTryIt("Sub Form_Load()\n   Do\n   Loop\nEnd Sub\n");
    QWidget* editor = TryIt->Editor->Widget();
    PressKey(editor, Qt::Key_F5);
    EXPECT_TRUE(TryIt->ProgramRunning());
    PressKey(editor, Qt::Key_Escape);
    EXPECT_FALSE(TryIt->ProgramRunning());
}

// The six challenges of the course, each solved and run in the window: what
// the learner types, and what a correct program shows.
struct Challenge {
    const char* name;
    const char* program;
    std::vector<std::pair<std::string, std::string>> answers;  // prompt, typed answer
    std::vector<std::string> boxes;
    const char* command1;  // the caption the program leaves, or null
};

void PrintTo(const Challenge& challenge, std::ostream* os) {
    *os << challenge.name;
}

class CourseChallenges : public TryItWindow, public ::testing::WithParamInterface<Challenge> {};

TEST_P(CourseChallenges, ShowWhatTheCourseSaysACorrectProgramShows) {
    const Challenge& challenge = GetParam();
    ScriptedDialogs dialogs;
    for (const auto& [prompt, answer] : challenge.answers)
        dialogs.expectInput("", prompt, "", answer);
    for (const std::string& box : challenge.boxes)
        dialogs.expectMessage(mtInformation, "Information", box, {mbOK}, mrOk);
    OpenTryIt(challenge.program);
    TryIt->RunProgram();
    EXPECT_TRUE(EventsUntil([&dialogs] { return dialogs.pending() == 0; }));
    if (challenge.command1) {
        EXPECT_TRUE(EventsUntil([&] { return TryIt->ProgramForm->Command1->Caption() == challenge.command1; }));
    }
    TryIt->StopProgram();
}

const char* const GradesProgram =
    "Sub Form_Load()\n"
    "   Dim Score As Integer\n"
    "   Score = Val(InputBox(\"Test score from 0 to 100?\"))\n"
    "   If Score < 0 Or Score > 100 Then\n"
    "      MsgBox \"Not a score\"\n"
    "   ElseIf Score >= 90 Then\n"
    "      MsgBox \"A\"\n"
    "   ElseIf Score >= 70 Then\n"
    "      MsgBox \"B\"\n"
    "   ElseIf Score >= 50 Then\n"
    "      MsgBox \"C\"\n"
    "   Else\n"
    "      MsgBox \"Fail\"\n"
    "   End If\n"
    "End Sub\n";

const char* const DividingProgram =
    "Sub Form_Load()\n"
    "   Dim a As Double\n"
    "   Dim b As Double\n"
    "   a = Val(InputBox(\"First number?\"))\n"
    "   b = Val(InputBox(\"Second number?\"))\n"
    "   ShowDivided a, b\n"
    "End Sub\n"
    "\n"
    "Sub ShowDivided(ByVal First As Double, ByVal Second As Double)\n"
    "   On Error GoTo Problem\n"
    "   MsgBox First / Second\n"
    "   Exit Sub\n"
    "Problem:\n"
    "   MsgBox \"You cannot divide by 0: \" & Err.Description\n"
    "End Sub\n";

const Challenge Challenges[] = {
    {"ThreeBoxes", "Sub Form_Load()\n"
     "   MsgBox \"Tovak\"\n"
     "   MsgBox \"Pelko\"\n"
     "   MsgBox \"Apple pie\"\n"
     "End Sub\n",
     {}, {"Tovak", "Pelko", "Apple pie"}, nullptr},
    {"TicketPrice", "Sub Form_Load()\n"
     "   Dim Price As Double\n"
     "   Dim Tickets As Integer\n"
     "   Price = Val(InputBox(\"Price of one ticket?\"))\n"
     "   Tickets = Val(InputBox(\"How many tickets?\"))\n"
     "   MsgBox Price * Tickets\n"
     "End Sub\n",
     {{"Price of one ticket?", "2.5"}, {"How many tickets?", "4"}}, {"10"}, nullptr},
    {"Grades", GradesProgram,
     {{"Test score from 0 to 100?", "75"}}, {"B"}, nullptr},
    {"NotAScore", GradesProgram,
     {{"Test score from 0 to 100?", "101"}}, {"Not a score"}, nullptr},
    {"TimesTable", "Sub Form_Load()\n"
     "   Dim n As Integer\n"
     "   Dim i As Integer\n"
     "   n = Val(InputBox(\"Which times table?\"))\n"
     "   Command1.Caption = \"\"\n"
     "   For i = 1 To 10\n"
     "      Command1.Caption = Command1.Caption & \" \" & i * n\n"
     "   Next i\n"
     "End Sub\n",
     {{"Which times table?", "3"}}, {}, " 3 6 9 12 15 18 21 24 27 30"},
    {"LetterE", "Sub Form_Load()\n"
     "   Dim Word As String\n"
     "   Dim i As Integer\n"
     "   Dim Count As Integer\n"
     "   Word = InputBox(\"Type a word\")\n"
     "   For i = 1 To Len(Word)\n"
     "      If LCase(Mid(Word, i, 1)) = \"e\" Then Count = Count + 1\n"
     "   Next i\n"
     "   MsgBox Count\n"
     "End Sub\n",
     {{"Type a word", "excellence"}}, {"4"}, nullptr},
    {"DivideInASub", DividingProgram,
     {{"First number?", "10"}, {"Second number?", "4"}}, {"2.5"}, nullptr},
    {"DivideByZeroTrapped", DividingProgram,
     {{"First number?", "10"}, {"Second number?", "0"}},
     {"You cannot divide by 0: Division by zero"}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Course, CourseChallenges, ::testing::ValuesIn(Challenges),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
