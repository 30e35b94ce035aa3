// The Try-it window on the offscreen platform: opening with an example, the
// edit kept across a close and a reopen, errors marking their line, Stop
// ending an endless loop, a data directory that cannot be written, and the
// learner's program reaching its boxes and its form.

#include "tryit/TryIt.h"
#include "tests/tryit/TryItHomes.h"
#include "tryit/TryItLayout.h"

#include "basic/FormGraphics.h"
#include "basic/Stepper.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/FileDialogs.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Lets the event loop run until the condition holds: the program's worker
// reaches the windows through it. Gives up after ten seconds.
bool EventsUntil(const std::function<bool()>& condition) {
    // Each round waits up to 20 ms for events instead of spinning. After 10000 ms it returns
    // false, so a hung program fails the test instead of stalling it.
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// The output pane is read as it stands at the moment of the call, so callers call again to see
// lines added later.
std::vector<std::string> OutputLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < TryIt->Output->Lines()->Count(); ++i)
        lines.push_back(TryIt->Output->Lines()->Strings(i));
    return lines;
}

class TryItWindow : public TryItHomes {
  protected:
    // Closes the window and makes a new one, as a new run of Ostrel would.
    void Restart() {
        // Close runs before delete, as the learner's own close would, so the next OpenTryIt has to
        // find whatever the window kept in the data and settings directories.
        TryIt->Close();
        delete TryIt;
    }
};

const std::string Example = "Sub Form_Load()\n   MsgBox \"Hello\"\nEnd Sub\n";

TEST_F(TryItWindow, OpensWithTheExampleAndTheEditorHasTheKeys) {
    OpenTryIt(Example);
    ASSERT_NE(TryIt, nullptr);
    EXPECT_TRUE(TryIt->Visible());
    EXPECT_EQ(TryIt->Caption(), "Try It Yourself");
    EXPECT_EQ(TryIt->Editor->Code(), Example);
    // The focus reaches the editor through the event loop, so the check waits for it.
    EXPECT_TRUE(EventsUntil([] { return TryIt->Editor->Focused(); }));
    // Restore is enabled for an example, which has lesson code to go back to, and disabled for the
    // learner's own program.
    EXPECT_TRUE(TryIt->RestoreButton->Enabled());

    OpenTryIt("");
    EXPECT_EQ(TryIt->Editor->Code(), ProgramDocument::NewProgramText);
    EXPECT_FALSE(TryIt->RestoreButton->Enabled());
}

TEST_F(TryItWindow, KeepsTheEditOfEachExampleAcrossARestart) {
    OpenTryIt(Example);
    TryIt->Editor->SetCode("Sub Form_Load()\n   MsgBox \"Changed\"\nEnd Sub\n");
    // Opening another example leaves the first with its edit. The edit has to come back after a
    // restart.
    OpenTryIt("Sub Form_Load()\nEnd Sub\n");
    Restart();

    OpenTryIt(Example);
    EXPECT_EQ(TryIt->Editor->Code(), "Sub Form_Load()\n   MsgBox \"Changed\"\nEnd Sub\n");
    // The edit lies under XDG_DATA_HOME, which TryItHomes points at the test's own directory, in a
    // file named by EditStore::KeyOf of the example's text.
    EXPECT_TRUE(fs::exists(dataHome_ / "ostrel" / "edits" / (EditStore::KeyOf(Example) + ".bas")));

    ScriptedDialogs dialogs;
    dialogs.expectMessage(mtConfirmation, "Confirm",
                          "Put the lesson's code back in the editor? Your changes to it will be lost.", {mbYes, mbNo},
                          mrYes);
    TryIt->RestoreExample();
    EXPECT_EQ(TryIt->Editor->Code(), Example);
    // After the restore, a restart brings back the lesson's code, not the earlier change.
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
    // The later of the two edits is the one expected back when the example is opened again in the
    // same session.
    TryIt->Editor->SetCode("Sub Form_Load()\n   x = 1\nEnd Sub\n");
    // The notice stays on the status line, whatever the program does.
    EXPECT_THAT(TryIt->StatusLine->Caption(), HasSubstr("kept only until Ostrel closes"));
    TryIt->RunProgram();
    TryIt->StopProgram();
    EXPECT_THAT(TryIt->StatusLine->Caption(), HasSubstr("Stopped"));
    EXPECT_THAT(TryIt->StatusLine->Caption(), HasSubstr("kept only until Ostrel closes"));
    // Switching to the learner's program and back within the session still returns the edit, held
    // in memory alone.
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
    // A variable line is a mark ("* " if changed since the last pause, else two blanks), then the
    // name, the type in parentheses, and the value.
    EXPECT_THAT(VariableLines(), Contains("  n (Integer) = 0"));

    TryIt->RunProgram();
    ASSERT_TRUE(EventsUntil([] { return !TryIt->ProgramRunning(); }));
    EXPECT_EQ(TryIt->Editor->ErrorLine(), 3);
    EXPECT_EQ(TryIt->Editor->CaretLine(), 3);
    EXPECT_FALSE(TryIt->ProgramForm->Visible());
}

TEST_F(TryItWindow, ATextPlusANumberIsAdvisedToJoinWithAmpersand) {
    // + between text and an Integer is a type mismatch here, and the message advises & instead.
    OpenTryIt("Sub Form_Load()\n   Dim Total As Integer\n   Total = 5\n   MsgBox \"Total: \" + Total\nEnd Sub\n");
    TryIt->RunProgram();
    ASSERT_TRUE(EventsUntil([] { return TryIt->ProgramPaused(); }));
    ASSERT_GE(OutputLines().size(), 1u);
    EXPECT_THAT(OutputLines().front(), HasSubstr("Line 4: Type mismatch (error 13)."));
    EXPECT_THAT(OutputLines().front(), HasSubstr("& instead"));
    TryIt->StopProgram();
}

TEST_F(TryItWindow, AWarningIsToldAndTheProgramRunsAllTheSame) {
    ScriptedDialogs dialogs;
    // Scroe is never assigned, so the box shows empty text. The warning about the likely
    // misspelling goes to the output pane, and the run is not stopped.
    dialogs.expectMessage(mtInformation, "Information", "", {mbOK}, mrOk);
    OpenTryIt("Sub Form_Load()\n   Score = 5\n   MsgBox Scroe\nEnd Sub\n");
    TryIt->RunProgram();
    // The run only moves past the box once the scripted answer has been given.
    EXPECT_TRUE(EventsUntil([&dialogs] { return dialogs.pending() == 0; }));
    ASSERT_GE(OutputLines().size(), 1u);
    EXPECT_THAT(OutputLines().front(), HasSubstr("Did you mean Score?"));
    TryIt->StopProgram();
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
    // The For line has just set i to 1, so i is marked as changed. Total was never declared, so it
    // is an empty Variant.
    EXPECT_THAT(VariableLines(), Contains("* i (Integer) = 1"));
    EXPECT_THAT(VariableLines(), Contains("  Total (Variant (Empty)) = Empty"));
    TryIt->StepProgram(Mode::StepInto);
    ASSERT_TRUE(EventsUntil([] { return TryIt->Editor->CurrentLine() == 6; }));
    EXPECT_THAT(VariableLines(), Contains("* Total (Variant (Integer)) = 1"));

    ScriptedDialogs dialogs;
    // Running on finishes the loop: Total is 1 + 2 + 3 = 6, shown in one box.
    dialogs.expectMessage(mtInformation, "Information", "6", {mbOK}, mrOk);
    TryIt->RunProgram();
    EXPECT_TRUE(EventsUntil([&dialogs] { return dialogs.pending() == 0 && !TryIt->ProgramPaused(); }));
    // Once the program has finished, no line is current, and 0 stands for that.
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
    // Twenty rounds of events give the click every chance to run. While the program is paused its
    // event must not run.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(TryIt->ProgramForm->Command1->Caption(), "Command1");
    TryIt->RunProgram();
    EXPECT_TRUE(EventsUntil([] { return TryIt->ProgramForm->Command1->Caption() == "1"; }));
}

TEST_F(TryItWindow, ABreakpointInTheTimersEventPausesItAndTheTimerWaits) {
    // A 10 ms timer whose event counts its ticks in N, with a breakpoint on the counting line.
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
    // In pixels, the filled box covers (10,10) to (60,60). So (35,35) is red, and (61,35), one
    // pixel past the right edge, keeps the back colour.
    OpenTryIt("Sub Form_Load()\n   ScaleMode = vbPixels\n   Line (10, 10)-(60, 60), vbRed, BF\nEnd Sub\n");
    TryIt->RunProgram();
    TFormPicture& picture = TryIt->ProgramForm->Canvas->Picture();
    ASSERT_TRUE(EventsUntil([&picture] { return picture.PixelAt(35, 35) == clRed; }));
    EXPECT_EQ(picture.PixelAt(61, 35), TColor(basic::DefaultBackColor));
    EXPECT_EQ(picture.Width(), TryIt->ProgramForm->ClientWidth());
}

TEST_F(TryItWindow, ASyntaxErrorMarksItsLineAndNothingRuns) {
    // The If lacks its Then. "   If 1 = 1" is 11 characters long, so column 12 is just past its
    // end.
    OpenTryIt("Sub Form_Load()\n   MsgBox \"a\"\n   If 1 = 1\n   End If\nEnd Sub\n");
    TryIt->RunProgram();
    // A syntax error stops the run before it starts, so the program is not running even right
    // after RunProgram.
    EXPECT_FALSE(TryIt->ProgramRunning());
    EXPECT_EQ(TryIt->Editor->ErrorLine(), 3);
    EXPECT_EQ(TryIt->Editor->CaretLine(), 3);
    EXPECT_THAT(OutputLines().front(), HasSubstr("Line 3, column 12: Expected: Then"));
}

TEST_F(TryItWindow, StopEndsAnEndlessLoopAndClosesTheProgramsForm) {
    // RunProgram returns while the endless loop goes on, and StopProgram has ended it by the time
    // it returns. Both checks are made without waiting.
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
    // "Hello " & 6 * 7 gives "Hello 42". The input box's answer then feeds the Print.
    dialogs.expectMessage(mtInformation, "Information", "Hello 42", {mbOK}, mrOk);
    dialogs.expectInput("", "Name?", "", std::string("Tovak"));
    OpenTryIt("Sub Form_Load()\n   MsgBox \"Hello \" & 6 * 7\n   Print \"Hi \" & InputBox(\"Name?\")\n"
              "   Debug.Print \"ready\"\nEnd Sub\nSub Command1_Click()\n   n = Val(Command1.Caption) + 1\n"
              "   Command1.Caption = n\n   Me.Caption = \"Clicked\"\nEnd Sub\n");
    TryIt->RunProgram();
    // Print writes on the program's form. Debug.Print writes to the output pane.
    ASSERT_TRUE(EventsUntil([] { return TryIt->ProgramForm->PrintedLines().size() == 1; }));
    EXPECT_EQ(TryIt->ProgramForm->PrintedLines().at(0), "Hi Tovak");
    ASSERT_TRUE(EventsUntil([] { return !OutputLines().empty(); }));
    EXPECT_EQ(OutputLines().back(), "ready");
    // The first click reads Val("Command1"), which is 0, and sets the caption to 1. The second
    // click reads Val("1") and sets it to 2.
    TryIt->ProgramForm->Command1->Click();
    TryIt->ProgramForm->Command1->Click();
    EXPECT_TRUE(EventsUntil([] { return TryIt->ProgramForm->Command1->Caption() == "2"; }));
    EXPECT_EQ(TryIt->ProgramForm->Caption(), "Clicked");
    // After Form_Load, the program keeps running and waits for events. Only Stop or End ends it.
    EXPECT_TRUE(TryIt->ProgramRunning());
}

TEST_F(TryItWindow, EndEndsTheProgram) {
    OpenTryIt("Sub Form_Load()\n   End\nEnd Sub\n");
    TryIt->RunProgram();
    ASSERT_TRUE(EventsUntil([] { return !TryIt->ProgramRunning(); }));
    EXPECT_THAT(OutputLines(), Contains("The program reached End."));
}

void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A press alone, sent straight to the widget and handled before sendEvent returns. No release
    // is sent.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &press);
}

TEST_F(TryItWindow, EnterKeepsTheIndentAndTabIndentsTheLine) {
    OpenTryIt("");
    TryIt->Editor->SetCode("Sub Form_Load()");
    // Column 16 is just after "Sub Form_Load()", which is 15 characters. Enter after it indents by
    // three blanks, Tab adds three more, and Shift+Tab takes three away.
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

// Where the window holds a program file: Save As writes it whole, the
// caption names it and says when it has changed, and a changed file asks
// before it is replaced or the window closes.
class ScriptedFileDialogs : public FileDialogService {
  public:
    // The scripted service replaces the installed file dialog service for as long as it lives, and
    // puts the previous one back when destroyed.
    ScriptedFileDialogs() : previous_(InstallFileDialogService(this)) {}
    ~ScriptedFileDialogs() override { InstallFileDialogService(previous_); }
    std::optional<std::string> openFileName(const FileDialogRequest& request) override { return answer(request); }
    std::optional<std::string> saveFileName(const FileDialogRequest& request) override { return answer(request); }

    std::deque<std::optional<std::string>> answers;
    std::vector<FileDialogRequest> asked;

  private:
    // Every request is recorded and takes the next queued answer. A box with no answer left fails
    // the test and answers as if cancelled.
    std::optional<std::string> answer(const FileDialogRequest& request) {
        asked.push_back(request);
        if (answers.empty()) {
            ADD_FAILURE() << "an unexpected file box: " << request.title;
            return std::nullopt;
        }
        std::optional<std::string> next = answers.front();
        answers.pop_front();
        return next;
    }
    FileDialogService* previous_;
};

std::string FileText(const fs::path& path) {
    // The file is read in binary, so line ends and UTF-8 bytes are compared exactly as written.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(TryItWindow, SavesAProgramAsAFileAndOpensItAgain) {
    const fs::path file = dataHome_ / "guess.bas";
    ScriptedFileDialogs files;
    files.answers = {file.string()};
    OpenTryIt("");
    TryIt->Editor->SetCode("Sub Form_Load()\n   MsgBox \"Grüße\"\nEnd Sub");
    ASSERT_TRUE(TryIt->SaveProgram());
    // A program that has never been saved suggests program.bas as its name.
    EXPECT_EQ(files.asked.front().suggestedName, "program.bas");
    // The file is written with the final line feed the editor lacked. Its UTF-8 text is kept as
    // typed.
    EXPECT_EQ(FileText(file), "Sub Form_Load()\n   MsgBox \"Grüße\"\nEnd Sub\n");
    EXPECT_EQ(TryIt->Caption(), "Try It Yourself - guess.bas");

    TryIt->Editor->SetCode("Sub Form_Load()\nEnd Sub\n");
    EXPECT_EQ(TryIt->Caption(), "Try It Yourself - guess.bas (not saved)");
    ASSERT_TRUE(TryIt->SaveProgram());
    EXPECT_EQ(FileText(file), "Sub Form_Load()\nEnd Sub\n");
    EXPECT_EQ(TryIt->Caption(), "Try It Yourself - guess.bas");

    Restart();
    // Restart leaves no window behind, and the pointer is expected to be null.
    ASSERT_EQ(TryIt, nullptr);
    OpenTryItFile(file.string());
    EXPECT_EQ(TryIt->Editor->Code(), "Sub Form_Load()\nEnd Sub\n");
    EXPECT_EQ(TryIt->Document().path(), file.string());
}

TEST_F(TryItWindow, AChangedFileAsksBeforeItIsReplacedOrClosed) {
    const fs::path file = dataHome_ / "mine.bas";
    std::ofstream(file) << "MsgBox 1\n";
    // The comma operator opens the file first and then checks its kind. ASSERT ends the test if
    // the file did not open as a file.
    ASSERT_TRUE((OpenTryItFile(file.string()), TryIt->Document().kind() == ProgramDocument::Kind::File));
    TryIt->Editor->SetCode("MsgBox 2\n");

    ScriptedDialogs dialogs;
    // Cancel keeps both the document and its changed text in place of a new program.
    dialogs.expectMessage(mtConfirmation, "Confirm", "Save the changes to mine.bas first?", {mbYes, mbNo, mbCancel},
                          mrCancel);
    TryIt->NewProgram();
    EXPECT_EQ(TryIt->Editor->Code(), "MsgBox 2\n");

    dialogs.expectMessage(mtConfirmation, "Confirm", "Save the changes to mine.bas first?", {mbYes, mbNo, mbCancel},
                          mrCancel);
    // Cancel also keeps the window open instead of closing it.
    TryIt->Close();
    EXPECT_TRUE(TryIt->Visible());

    dialogs.expectMessage(mtConfirmation, "Confirm", "Save the changes to mine.bas first?", {mbYes, mbNo, mbCancel},
                          mrYes);
    // Yes writes the change into mine.bas before the example replaces it.
    OpenTryIt(Example);
    EXPECT_EQ(FileText(file), "MsgBox 2\n");
    EXPECT_EQ(TryIt->Editor->Code(), Example);

    // A new program of one's own with work in it asks too; No throws it away.
    OpenTryIt("");
    // The first NewProgram, from an empty own program, asks nothing, because there is no work in
    // it to lose.
    TryIt->NewProgram();
    TryIt->Editor->SetCode("MsgBox 3\n");
    dialogs.expectMessage(mtConfirmation, "Confirm", "Save the changes to your new program first?",
                          {mbYes, mbNo, mbCancel}, mrNo);
    TryIt->NewProgram();
    EXPECT_EQ(TryIt->Editor->Code(), ProgramDocument::NewProgramText);
    // Every scripted box was shown, and each exactly once.
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(TryItWindow, FilesThatCannotBeReadOrWrittenSaySoAndLoseNothing) {
    ScriptedDialogs dialogs;
    const fs::path missing = dataHome_ / "missing.bas";
    // The second line of the message is the system's text for the failure.
    dialogs.expectMessage(mtError, "Error", "Cannot open file " + missing.string() + "\nNo such file or directory.",
                          {mbOK}, mrOk);
    OpenTryItFile(missing.string());
    // A file that cannot be opened leaves the window unopened.
    EXPECT_FALSE(TryIt->Visible());

    const fs::path binary = dataHome_ / "picture.bas";
    // A zero byte among these bytes makes the file read as not being text.
    std::ofstream(binary) << std::string("\x89PNG\0\0", 6);
    dialogs.expectMessage(mtError, "Error", "Cannot open file " + binary.string() + "\nIt is not a text file.",
                          {mbOK}, mrOk);
    TryIt->OpenProgramFile(binary.string());

    OpenTryIt("");
    TryIt->Editor->SetCode("MsgBox 1\n");
    const fs::path nowhere = dataHome_ / "no-such-folder" / "a.bas";
    ScriptedFileDialogs files;
    files.answers = {nowhere.string()};
    dialogs.expectMessage(mtError, "Error", "Cannot create file " + nowhere.string() + "\nNo such file or directory.",
                          {mbOK}, mrOk);
    // A failed Save As returns false and changes nothing: the document stays unsaved, the text
    // stays as it was, and no file is made.
    EXPECT_FALSE(TryIt->SaveProgramAs());
    EXPECT_EQ(TryIt->Document().kind(), ProgramDocument::Kind::Unsaved);
    EXPECT_EQ(TryIt->Editor->Code(), "MsgBox 1\n");
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST_F(TryItWindow, TheStatusLineFollowsTheProgram) {
    OpenTryIt(Loop);
    // The status line follows each state: Ready on opening, then Paused with the line, Stopped,
    // Running, and Ended.
    EXPECT_THAT(TryIt->StatusLine->Caption(), HasSubstr("Ready"));
    TryIt->StepProgram(basic::Stepper::Mode::StepInto);
    ASSERT_TRUE(EventsUntil([] { return TryIt->ProgramPaused(); }));
    EXPECT_THAT(TryIt->StatusLine->Caption(), HasSubstr("Paused at line 4"));
    TryIt->StopProgram();
    EXPECT_THAT(TryIt->StatusLine->Caption(), HasSubstr("Stopped"));

    OpenTryIt("Sub Form_Load()\n   Do\n   Loop\nEnd Sub\n");
    TryIt->RunProgram();
    EXPECT_THAT(TryIt->StatusLine->Caption(), HasSubstr("Running"));
    TryIt->StopProgram();

    OpenTryIt("Sub Form_Load()\n   End\nEnd Sub\n");
    TryIt->RunProgram();
    ASSERT_TRUE(EventsUntil([] { return !TryIt->ProgramRunning(); }));
    EXPECT_THAT(TryIt->StatusLine->Caption(), HasSubstr("Ended"));
}

TEST_F(TryItWindow, TheProgramsKeysWorkFromItsFormToo) {
    OpenTryIt(Loop);
    TryIt->StepProgram(basic::Stepper::Mode::StepInto);
    ASSERT_TRUE(EventsUntil([] { return TryIt->Editor->CurrentLine() == 4; }));
    // The keys go to whatever has the focus in the program's form.
    QWidget* form = TryIt->ProgramForm->Canvas->Widget()->window()->focusWidget();
    ASSERT_NE(form, nullptr);
    // From the program's form, F8 takes one step and Escape stops the program.
    PressKey(form, Qt::Key_F8);
    ASSERT_TRUE(EventsUntil([] { return TryIt->Editor->CurrentLine() == 5; }));
    PressKey(form, Qt::Key_Escape);
    EXPECT_FALSE(TryIt->ProgramRunning());
    EXPECT_FALSE(TryIt->ProgramForm->Visible());
}

// The real boxes, on the offscreen platform: the program's box is modal to its
// form alone, and Stop, pressed while it is open, closes it at once.
TEST_F(TryItWindow, StopClosesAnOpenBoxAndNothingMoreOfTheProgramRuns) {
    // Removing the scripted dialog service while RealBoxes lives makes the program show real
    // message boxes. The previous service comes back when the test ends.
    struct RealBoxes {
        DialogService* scripted = InstallDialogService(nullptr);
        ~RealBoxes() { InstallDialogService(scripted); }
    } realBoxes;
    OpenTryIt("Sub Form_Load()\n   Dim i As Integer\n   For i = 1 To 100\n      MsgBox i\n   Next\nEnd Sub\n");
    int boxesSeen = 0;
    bool tryItTookInput = false;
    // formTookInput starts as true, so the check against it fails if no box is ever seen.
    bool formTookInput = true;
    QTimer watch;
    // Every 10 ms, the first visible message box is counted. The watch records whether each window
    // takes input at that moment, then presses Stop.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) {
                ++boxesSeen;
                tryItTookInput = IsWindowEnabled(TryIt->Handle());
                formTookInput = IsWindowEnabled(TryIt->ProgramForm->Handle());
                TryIt->StopProgram();
                return;
            }
        }
    });
    watch.start(10);
    TryIt->RunProgram();
    EXPECT_TRUE(EventsUntil([&] { return boxesSeen > 0 && !TryIt->ProgramRunning(); }));
    // More rounds of events give the loop a chance to show another box if Stop had not ended it.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The loop would show 100 boxes. Seeing only one means Stop ended it at the first box.
    EXPECT_EQ(boxesSeen, 1);
    EXPECT_TRUE(tryItTookInput);
    EXPECT_FALSE(formTookInput);
    EXPECT_FALSE(TryIt->ProgramForm->Visible());
    EXPECT_THAT(OutputLines(), Contains("The program was stopped."));
}

TEST_F(TryItWindow, ZoomGrowsTheEditorAndThePanesTogetherAndIsRemembered) {
    OpenTryIt(Example);
    const int first = TryIt->TextPointSize();
    EXPECT_EQ(TryIt->Editor->PointSize(), first);
    PressKey(TryIt->Editor->Widget(), Qt::Key_Plus, Qt::ControlModifier);
    const int larger = TryIt->TextPointSize();
    // One press, one step.
    EXPECT_EQ(larger, first + std::max(1, first / 10));
    EXPECT_EQ(TryIt->Editor->PointSize(), larger);
    EXPECT_EQ(TryIt->Output->Font()->Size(), larger);
    EXPECT_EQ(TryIt->Variables->Font()->Size(), larger);
    // Zooming from the output pane changes the one size shared by the editor and both panes.
    TryIt->Output->OnZoom(1);
    EXPECT_GT(TryIt->TextPointSize(), larger);
    const int kept = TryIt->TextPointSize();

    Restart();
    OpenTryIt(Example);
    EXPECT_EQ(TryIt->TextPointSize(), kept);
    // Ctrl+0 returns to the starting size, and Ctrl+Minus goes below it.
    PressKey(TryIt->Editor->Widget(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(TryIt->TextPointSize(), first);
    PressKey(TryIt->Editor->Widget(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(TryIt->TextPointSize(), first);
}

TEST_F(TryItWindow, AResizedWindowGrowsItsEditorAndKeepsItsPlace) {
    OpenTryIt("");
    const int editorWidth = TryIt->Editor->Width();
    const int editorHeight = TryIt->Editor->Height();
    // The offscreen screen is 800 x 600.
    TryIt->SetBounds(20, 30, TryIt->Width() + 100, TryIt->Height() + 80);
    // All 100 of the added width goes to the editor. The 80 of added height is shared with the
    // panes.
    EXPECT_EQ(TryIt->Editor->Width(), editorWidth + 100);
    EXPECT_GT(TryIt->Editor->Height(), editorHeight);
    EXPECT_EQ(TryIt->Variables->BoundsRect().right, TryIt->ClientWidth() - 6);
    const RECT bounds = TryIt->BoundsRect();

    Restart();
    OpenTryIt(Example);
    // The place and size the window had are restored after a restart.
    EXPECT_EQ(TryIt->BoundsRect(), bounds);
}

TEST_F(TryItWindow, OpenedFromALessonItTakesTheRightHalfOfTheScreen) {
    OpenTryIt(Example, TryItPlace::BesideLesson);
    const RECT area = Screen->WorkAreaRect();
    const RECT bounds = TryIt->BoundsRect();
    EXPECT_EQ(bounds.right, area.right);
    EXPECT_EQ(bounds.top, area.top);
    EXPECT_EQ(bounds.bottom, area.bottom);
    // Half the screen, or as much more as the window needs at the least.
    EXPECT_GE(bounds.left, area.left + area.width() / 4);
    EXPECT_LE(bounds.left, area.left + area.width() / 2);
    EXPECT_GE(TryIt->ClientWidth(), TryItMinClientWidth);
}

TEST_F(TryItWindow, BesideAMaximisedLessonItKeepsToTheLessonsArea) {
    // A desktop's panel along the top that the window system does not report.
    const RECT lesson{0, 32, 800, 600};
    OpenTryIt(Example, TryItPlace::BesideLesson, "", lesson);
    const RECT bounds = TryIt->BoundsRect();
    EXPECT_EQ(bounds.top, lesson.top);
    EXPECT_EQ(bounds.bottom, lesson.bottom);
    EXPECT_EQ(bounds.right, lesson.right);
}

TEST_F(TryItWindow, Command1ShowsItsWholeCaption) {
    ScriptedDialogs dialogs;
    dialogs.expectInput("", "Which times table?", "", std::string("7"));
    OpenTryIt(
        "Sub Form_Load()\n   Dim n As Integer\n   Dim i As Integer\n   n = Val(InputBox(\"Which times table?\"))\n"
        "   Command1.Caption = \"\"\n   For i = 1 To 10\n      Command1.Caption = Command1.Caption & \" \" & i * n\n"
        "   Next i\nEnd Sub\n");
    TryIt->RunProgram();
    // The caption is only read once the loop has built it all. For 7 it holds ten products, each
    // after a blank.
    ASSERT_TRUE(EventsUntil([] { return TryIt->ProgramForm->Command1->Caption() == " 7 14 21 28 35 42 49 56 63 70"; }));
    TProgramForm& form = *TryIt->ProgramForm;
    // The button is wide enough for its whole caption and still lies within the form's client
    // area.
    EXPECT_GE(form.Command1->Width(), TextWidth(*form.Command1->Font(), form.Command1->Caption()));
    EXPECT_GE(form.Command1->Left(), 0);
    EXPECT_LE(form.Command1->BoundsRect().right, form.ClientWidth());
    TryIt->StopProgram();
}

// The six challenges of the course, each solved and run in the window: what
// the learner types, and what a correct program shows.
struct Challenge {
    const char* name;
    const char* program;
    // Each answer pairs an input box's prompt with the text typed into it.
    std::vector<std::pair<std::string, std::string>> answers;  // prompt, typed answer
    std::vector<std::string> boxes;
    // The caption Command1 is left with. Null means the caption is not checked.
    const char* command1;  // the caption the program leaves, or null
};

void PrintTo(const Challenge& challenge, std::ostream* os) {
    *os << challenge.name;
}

class CourseChallenges : public TryItWindow, public ::testing::WithParamInterface<Challenge> {};

TEST_P(CourseChallenges, ShowWhatTheCourseSaysACorrectProgramShows) {
    const Challenge& challenge = GetParam();
    ScriptedDialogs dialogs;
    // Input and message boxes are expected in the order listed, and each gets its scripted answer
    // in turn.
    for (const auto& [prompt, answer] : challenge.answers)
        dialogs.expectInput("", prompt, "", answer);
    for (const std::string& box : challenge.boxes)
        dialogs.expectMessage(mtInformation, "Information", box, {mbOK}, mrOk);
    OpenTryIt(challenge.program);
    TryIt->RunProgram();
    // Every scripted box has to be shown before the caption is checked and the program stopped.
    EXPECT_TRUE(EventsUntil([&dialogs] { return dialogs.pending() == 0; }));
    if (challenge.command1) {
        EXPECT_TRUE(EventsUntil([&] { return TryIt->ProgramForm->Command1->Caption() == challenge.command1; }));
    }
    TryIt->StopProgram();
}

// A score of 75 fails the first two tests and passes >= 70, giving "B". A score of 101 is caught
// by the range test before any grade.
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

// ShowDivided traps the error: 10 / 4 shows 2.5, and 10 / 0 jumps to Problem and shows the error's
// description.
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

// Worked values: 2.5 × 4 tickets gives 10, the 3 times table runs from 3 to 30, and "excellence"
// has e at positions 1, 4, 7 and 10, giving 4.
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

// Each challenge is named after its name field, so a failing case is easy to find.
INSTANTIATE_TEST_SUITE_P(Course, CourseChallenges, ::testing::ValuesIn(Challenges),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
