// Stepping through a program: the lines a step visits, stepping over and out
// of calls, breakpoints, the variables shown at a pause, and a pause at an
// error that no handler takes.

#include "basic/Inspect.h"
#include "basic/Stepper.h"
#include "tests/basic/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Mode = basic::Stepper::Mode;

struct Pause {
    int line;
    std::vector<basic::VariableView> variables;
    std::vector<std::string> stack;
};

// Runs a program's Form_Load and one click under a stepper that answers each
// pause from a list of commands (then steps in), keeping every pause.
struct SteppedRun {
    std::vector<Pause> pauses;
    std::vector<std::string> effects;
    // Outcome of the click when Form_Load finished Done, otherwise of Form_Load.
    basic::Outcome outcome;
};

// Compiles the source as it stands, without AsProgram, so programs must spell out their Subs. Each
// pause takes the next command. Once the list is used up, every pause answers StepInto, so an
// empty list stops on every line. first is the mode before the first pause: with Run, the first
// stop is the first breakpoint. The callback captures run and next by reference, and both live
// until Step returns.
SteppedRun Step(const std::string& source, std::vector<Mode> commands, Mode first = Mode::StepInto,
                std::set<int> breakpoints = {}) {
    SteppedRun run;
    const basic::CompileResult compiled = basic::Compile(source);
    EXPECT_TRUE(compiled.program) << compiled.problems.front().message;
    if (!compiled.program)
        return run;
    // Index into commands of the answer for the next pause.
    std::size_t next = 0;
    basic::Stepper stepper(
        [&](int line, basic::Machine& machine) {
            run.pauses.push_back({line, basic::VisibleVariables(machine), basic::CallStackLines(machine)});
            return next < commands.size() ? commands[next++] : Mode::StepInto;
        },
        first);
    // Requested line numbers are mapped to lines that can stop before the stepper gets them.
    stepper.SetBreakpoints(basic::PlaceBreakpoints(breakpoints, *compiled.program));
    RecordingHost host;
    basic::Machine machine(compiled.program, host);
    // The watcher is set before Start, so the first line of Form_Load already pauses.
    machine.SetWatcher(&stepper);
    run.outcome = machine.Start();
    if (run.outcome.kind == basic::Outcome::Done)
        run.outcome = machine.ClickCommand1();
    run.effects = host.effects;
    return run;
}

std::vector<int> Lines(const SteppedRun& run) {
    std::vector<int> lines;
    for (const Pause& pause : run.pauses)
        lines.push_back(pause.line);
    return lines;
}

struct Visit {
    const char* name;
    const char* program;
    std::vector<int> lines;
};

void PrintTo(const Visit& visit, std::ostream* os) {
    *os << visit.name;
}

class StepInto : public ::testing::TestWithParam<Visit> {};

// With no commands, every pause steps into.
TEST_P(StepInto, VisitsTheLinesInTheOrderTheyRun) {
    EXPECT_THAT(Lines(Step(GetParam().program, {})), ElementsAreArray(GetParam().lines));
}

const Visit Visits[] = {
    {"ForLoop",
     "Sub Form_Load()\n  Dim i As Integer\n  For i = 1 To 3\n    n = n + i\n  Next\n  MsgBox n\nEnd Sub\n",
     {3, 4, 5, 4, 5, 4, 5, 6}},
    {"DoLoopUntil", "Sub Form_Load()\n  Do\n    n = n + 1\n  Loop Until n = 2\n  MsgBox n\nEnd Sub\n",
     {3, 4, 3, 4, 5}},
    {"IfElseIfTakesTheSecondBranch",
     "Sub Form_Load()\n  x = 2\n  If x = 1 Then\n    MsgBox \"one\"\n  ElseIf x = 2 Then\n    MsgBox \"two\"\n"
     "  Else\n    MsgBox \"other\"\n  End If\nEnd Sub\n",
     {2, 3, 5, 6}},
    {"SelectCaseTriesEachCase",
     "Sub Form_Load()\n  x = 5\n  Select Case x\n    Case 1\n      MsgBox \"1\"\n    Case 4 To 6\n"
     "      MsgBox \"4-6\"\n    Case Else\n      MsgBox \"else\"\n  End Select\nEnd Sub\n",
     {2, 3, 4, 6, 7}},
    {"CallsGoIntoTheSub",
     "Sub Form_Load()\n  AddOne 5\n  MsgBox \"done\"\nEnd Sub\nSub AddOne(n)\n  n = n + 1\nEnd Sub\n", {2, 6, 3}},
    {"FunctionsToo",
     "Function Twice(n)\n  Twice = n * 2\nEnd Function\nSub Form_Load()\n  MsgBox Twice(2)\nEnd Sub\n", {5, 2}},
    {"OnErrorResumeNext",
     "Sub Form_Load()\n  On Error Resume Next\n  x = 1 / 0\n  MsgBox Err.Number\nEnd Sub\n", {2, 3, 4}},
    {"OnErrorGoToTheHandler",
     "Sub Form_Load()\n  On Error GoTo Oops\n  x = 1 / 0\n  Exit Sub\nOops:\n  MsgBox \"caught\"\nEnd Sub\n",
     {2, 3, 6}},
    {"ClickRunsAfterFormLoad",
     "Sub Form_Load()\n  Dim a As Integer\n  a = 1\nEnd Sub\nSub Command1_Click()\n  MsgBox \"click\"\nEnd Sub\n",
     {3, 6}},
    {"SeveralStatementsOnALineAreOneStep", "Sub Form_Load()\n  a = 1: b = 2\n  MsgBox a + b\nEnd Sub\n", {2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Programs, StepInto, ::testing::ValuesIn(Visits),
                         [](const auto& info) { return std::string(info.param.name); });

// The trailing numbers are the program lines the Stepping tests below expect.
const char* const Calls = "Sub Form_Load()\n"         // 1
                          "  AddOne 5\n"              // 2
                          "  MsgBox \"done\"\n"       // 3
                          "End Sub\n"                 // 4
                          "Sub AddOne(n)\n"           // 5
                          "  n = n + 1\n"             // 6
                          "  MsgBox n\n"              // 7
                          "End Sub\n";                // 8

TEST(Stepping, StepOverRunsACallAsOneStep) {
    EXPECT_THAT(Lines(Step(Calls, {Mode::StepOver, Mode::StepOver})), ElementsAre(2, 3));
}

TEST(Stepping, StepOutFinishesTheProcedure) {
    EXPECT_THAT(Lines(Step(Calls, {Mode::StepInto, Mode::StepOut})), ElementsAre(2, 6, 3));
}

TEST(Stepping, RunGoesOnToTheNextBreakpoint) {
    const char* loop = "Sub Form_Load()\n  For i = 1 To 3\n    n = n + i\n  Next\n  MsgBox n\nEnd Sub\n";
    const SteppedRun run = Step(loop, {Mode::Run, Mode::Run, Mode::Run, Mode::Run}, Mode::Run, {3});
    EXPECT_THAT(Lines(run), ElementsAre(3, 3, 3));
    EXPECT_THAT(run.effects, ElementsAre("MsgBox: 6"));
}

TEST(Stepping, BreakpointsOnLinesThatCannotStopMoveToTheNextThatCan) {
    const basic::CompileResult compiled =
        basic::Compile("Sub Form_Load()\n\n  ' a comment\n  Dim a As Integer\n  a = 1\nEnd Sub\nSub Other()\n"
                       "  b = 2\nEnd Sub\n");
    ASSERT_TRUE(compiled.program);
    EXPECT_THAT(basic::PlaceBreakpoints({1, 2, 3, 4, 5}, *compiled.program), ElementsAre(5));
    EXPECT_THAT(basic::PlaceBreakpoints({6}, *compiled.program), ElementsAre(8));
    EXPECT_TRUE(basic::PlaceBreakpoints({9}, *compiled.program).empty());
}

// Exact-name linear search. It returns null when the name is absent.
const basic::VariableView* Find(const Pause& pause, const std::string& name) {
    for (const basic::VariableView& v : pause.variables)
        if (v.name == name)
            return &v;
    return nullptr;
}

TEST(Stepping, ShowsTheVariablesInScopeTheLanguagesWay) {
    const char* program = "Dim Total As Long\n"               // 1
                          "Sub Form_Load()\n"                 // 2
                          "  Dim s As String\n"               // 3
                          "  Dim b As Boolean\n"              // 4
                          "  Dim Marks(1 To 3) As Integer\n"  // 5
                          "  s = \"hi\"\n"                    // 6
                          "  b = True\n"                      // 7
                          "  Marks(2) = 7\n"                  // 8
                          "  Show 3\n"                        // 9
                          "End Sub\n"                         // 10
                          "Sub Show(k As Integer)\n"          // 11
                          "  Static Count As Integer\n"       // 12
                          "  Count = Count + 1\n"             // 13
                          "  Total = v\n"                     // 14
                          "End Sub\n";                        // 15
    const SteppedRun run = Step(program, {});
    ASSERT_THAT(Lines(run), ElementsAre(6, 7, 8, 9, 13, 14));
    const Pause& beforeTrue = run.pauses[1];
    ASSERT_NE(Find(beforeTrue, "s"), nullptr);
    EXPECT_EQ(Find(beforeTrue, "s")->value, "\"hi\"");
    EXPECT_EQ(Find(beforeTrue, "s")->type, "String");
    EXPECT_EQ(Find(beforeTrue, "b")->value, "False");
    EXPECT_EQ(Find(beforeTrue, "Total")->scope, "Form");
    EXPECT_EQ(Find(run.pauses[2], "b")->value, "True");
    EXPECT_EQ(Find(run.pauses[3], "Marks")->value, "(1 To 3): 0, 7, 0");
    EXPECT_EQ(Find(run.pauses[3], "Marks")->type, "Integer()");

    const Pause& inShow = run.pauses[5];
    EXPECT_EQ(Find(inShow, "k")->value, "3");
    EXPECT_EQ(Find(inShow, "Count")->value, "1");
    EXPECT_EQ(Find(inShow, "Count")->scope, "Show");
    EXPECT_EQ(Find(inShow, "v")->value, "Empty");
    EXPECT_EQ(Find(inShow, "v")->type, "Variant (Empty)");
    EXPECT_EQ(Find(inShow, "s"), nullptr) << "Form_Load's variables are out of scope in Show";
    EXPECT_THAT(inShow.stack, ElementsAre("Show, line 14", "Form_Load, line 9"));
}

// Records what a failure watcher is shown.
class FailureRecorder : public basic::LineWatcher {
  public:
    // Line events are ignored. A failure records its number and line, and overwrites variables, so
    // only the latest failure's view is kept.
    void BeforeLine(int, basic::Machine&) override {}
    void BeforeFailing(const basic::RuntimeError& e, basic::Machine& machine) override {
        errors.push_back(e.number);
        lines.push_back(e.line);
        variables = basic::VisibleVariables(machine);
    }
    std::vector<int> errors, lines;
    std::vector<basic::VariableView> variables;
};

// Runs a program's Form_Load with a failure recorder watching.
basic::Outcome RunWatchingFailures(const std::string& source, FailureRecorder& recorder) {
    const basic::CompileResult compiled = basic::Compile(source);
    EXPECT_TRUE(compiled.program);
    if (!compiled.program)
        return {};
    RecordingHost host;
    basic::Machine machine(compiled.program, host);
    machine.SetFailureWatcher(&recorder);
    return machine.Start();
}

TEST(Stepping, AnErrorNoHandlerTakesIsShownOnItsLineWithItsVariables) {
    FailureRecorder recorder;
    const basic::Outcome outcome = RunWatchingFailures(
        "Sub Form_Load()\n  Grow 30000\nEnd Sub\nSub Grow(ByVal n As Integer)\n  n = n * 2\nEnd Sub\n", recorder);
    EXPECT_EQ(outcome.kind, basic::Outcome::Failed);
    EXPECT_THAT(recorder.errors, ElementsAre(6));
    EXPECT_THAT(recorder.lines, ElementsAre(5));
    ASSERT_EQ(recorder.variables.size(), 1u);
    EXPECT_EQ(recorder.variables[0].name, "n");
    EXPECT_EQ(recorder.variables[0].value, "30000");
}

// Risky has no handler of its own, so Form_Load's Resume Next takes the division error. The
// failure watcher is never called, and Form_Load ends Done.
TEST(Stepping, AnErrorAHandlerTakesIsNotShown) {
    FailureRecorder recorder;
    const basic::Outcome outcome = RunWatchingFailures(
        "Sub Form_Load()\n  On Error Resume Next\n  Risky\nEnd Sub\nSub Risky()\n  x = 1 / 0\nEnd Sub\n", recorder);
    EXPECT_EQ(outcome.kind, basic::Outcome::Done);
    EXPECT_TRUE(recorder.errors.empty());
}

} // namespace
