// What a reader of the problems learns beside the message: the kind of each
// problem, the name at fault and the closest known name; the warnings of a
// program that runs all the same; and the cause of a run-time error where its
// number alone does not tell it.

#include "tests/basic/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using basic::ProblemKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One row of the table: the name becomes the test's suffix, the program is passed through
// AsProgram, and kind, subject and suggestion are what the first problem must carry; an empty
// subject or suggestion means the problem must carry an empty one.
struct KindCase {
    const char* name;
    const char* program;
    ProblemKind kind;
    const char* subject;
    const char* suggestion;
};

// Googletest finds this overload by argument-dependent lookup, so a failing case is printed by its
// name alone rather than as raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class ProblemKinds : public ::testing::TestWithParam<KindCase> {};

// Only the front problem is checked, so a case may raise further problems after it without
// failing. The ASSERT ends the test before front() would be called on an empty vector, and each
// EXPECT streams the compiler's message so a mismatch shows what was actually said.
TEST_P(ProblemKinds, TheFirstProblemSaysItsKindItsNameAndTheClosestKnownName) {
    const KindCase& c = GetParam();
    const basic::CompileResult compiled = basic::Compile(AsProgram(c.program));
    ASSERT_FALSE(compiled.problems.empty());
    const basic::Diagnostic& first = compiled.problems.front();
    EXPECT_EQ(first.kind, c.kind) << first.message;
    EXPECT_EQ(first.subject, c.subject) << first.message;
    EXPECT_EQ(first.suggestion, c.suggestion) << first.message;
}

// Cases whose text has no "Sub ", "Function " or "Option " are wrapped as the body of Form_Load,
// so "MsgBx \"hi\"" and "Set x = Nothing" run inside a Sub. "StatementOutsideASub" contains "Sub "
// and is kept as it stands, which leaves its MsgBox at module level. In
// "UndefinedVariableSuggestsAVariableInScope", Count is also in scope, yet Total is expected as
// the suggestion for Totl.
const KindCase KindCases[] = {
    {"UndefinedVariableSuggestsAVariableInScope",
     "Option Explicit\nDim Total As Integer\nSub Form_Load()\n  Dim Count As Integer\n  Totl = 1\nEnd Sub\n",
     ProblemKind::UndefinedVariable, "Totl", "Total"},
    {"UndefinedVariableFarFromAnyName", "Option Explicit\nSub Form_Load()\n  Dim Count As Integer\n  Zebra = 1\nEnd Sub\n",
     ProblemKind::UndefinedVariable, "Zebra", ""},
    {"AOneLetterNameIsNotTakenForAnother", "Option Explicit\nSub Form_Load()\n  Dim i As Integer\n  j = 1\nEnd Sub\n",
     ProblemKind::UndefinedVariable, "j", ""},
    {"UnknownStatementSuggestsABuiltIn", "MsgBx \"hi\"", ProblemKind::UnknownProcedure, "MsgBx", "MsgBox"},
    {"UnknownStatementSuggestsTheLearnersSub",
     "Sub Form_Load()\n  ShowScor\nEnd Sub\nSub ShowScore()\nEnd Sub\n", ProblemKind::UnknownProcedure, "ShowScor",
     "ShowScore"},
    {"UnknownStatementSuggestsAWordOfTheLanguage", "For i = 1 To 3\nNxt", ProblemKind::UnknownProcedure, "Nxt", "Next"},
    {"UnknownFunctionInAValueSuggestsABuiltIn", "x = Lenn(\"abc\")", ProblemKind::UnknownProcedure, "Lenn", "Len"},
    {"UnknownType", "Dim n As Integr", ProblemKind::UnknownType, "Integr", "Integer"},
    {"UnknownTypeFarFromAny", "Dim n As Currency", ProblemKind::UnknownType, "Currency", ""},
    {"MisspeltThen", "If x = 1 Thn MsgBox x", ProblemKind::UnknownKeyword, "Thn", "Then"},
    {"MissingThenIsSyntax", "If x = 1\nEnd If", ProblemKind::Syntax, "", ""},
    {"UnknownObject", "Comand1.Caption = \"x\"", ProblemKind::UnknownObject, "Comand1", "Command1"},
    {"UnknownProperty", "Command1.Captoin = \"x\"", ProblemKind::UnknownMember, "Captoin", "Caption"},
    {"UndefinedLabelSuggestsALabel", "GoTo Finsh\nFinish:\nMsgBox 1", ProblemKind::UndefinedLabel, "Finsh", "Finish"},
    {"SubCalledWithBracketsNamesTheLearnersSub",
     "Sub Form_Load()\n  PaintWall(5, 10)\nEnd Sub\nSub PaintWall(a, b)\nEnd Sub\n", ProblemKind::SubCalledWithBrackets,
     "PaintWall", ""},
    {"MissingEndIf", "If x = 1 Then\n  MsgBox x", ProblemKind::BlockNotClosed, "End If", ""},
    {"MissingEndSub", "Sub Form_Load()\n  MsgBox 1\n", ProblemKind::BlockNotClosed, "End Sub", ""},
    {"NextWithoutFor", "Next", ProblemKind::BlockNotOpened, "Next", ""},
    {"AssignmentToConstant", "Const Rate = 5\nSub Form_Load()\n  Rate = 6\nEnd Sub\n", ProblemKind::ConstAssignment,
     "Rate", ""},
    {"WrongNumberOfArgumentsToASub", "Sub Form_Load()\n  Greet 1, 2\nEnd Sub\nSub Greet(a)\nEnd Sub\n",
     ProblemKind::ArgumentCount, "Greet", ""},
    {"WrongNumberOfArgumentsToABuiltIn", "x = Left(\"abc\")", ProblemKind::ArgumentCount, "Left", ""},
    {"ByRefMismatch", "Sub Form_Load()\n  Dim n As Long\n  AddOne n\nEnd Sub\nSub AddOne(x As Integer)\nEnd Sub\n",
     ProblemKind::ByRefMismatch, "AddOne", ""},
    {"DuplicateDeclaration", "Dim a As Integer\nDim a As String", ProblemKind::DuplicateDeclaration, "a", ""},
    {"StatementOutsideASub", "MsgBox 1\nSub Form_Load()\nEnd Sub\n", ProblemKind::StatementOutsideProcedure, "", ""},
    {"LeftOverAfterAStatement", "x = 1 2", ProblemKind::ExtraAfterStatement, "", ""},
    {"MissingValue", "x = 1 +", ProblemKind::ValueExpected, "", ""},
    {"VariableAloneOnALine", "Dim n As Integer\nn", ProblemKind::VariableAsStatement, "n", ""},
    {"UnclosedText", "MsgBox \"hi", ProblemKind::UnclosedText, "", ""},
    {"NotInTheLanguage", "Set x = Nothing", ProblemKind::NotInLanguage, "", ""},
};

// The generator uses each case's name as its test name, so the names must be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ProblemKinds, ::testing::ValuesIn(KindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProblemKindsAll, AMissingEndSubBeforeTheNextSubIsTheOnlyProblem) {
    const basic::CompileResult compiled =
        basic::Compile("Sub Form_Load()\n  x = 1\n  MsgBox x\nSub Other()\n  MsgBox 2\nEnd Sub\nSub Third()\n  Other\nEnd Sub\n");
    ASSERT_EQ(compiled.problems.size(), 1u) << compiled.problems.back().message;
    EXPECT_EQ(compiled.problems.front().line, 4);
    EXPECT_EQ(compiled.problems.front().kind, ProblemKind::BlockNotClosed);
}

// Warnings of a program that runs.

struct WarningCase {
    const char* name;
    const char* program;
    // Tuples hold line, column, subject and suggestion, in the same order in which the test builds
    // them from each warning, so whole vectors compare directly.
    std::vector<std::tuple<int, int, std::string, std::string>> warnings;  // line, column, name, suggestion
};

void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << c.name;
}

class UnassignedWarnings : public ::testing::TestWithParam<WarningCase> {};

// A program with warnings must still compile, so the ASSERT checks the program first. Every
// warning must be UnassignedVariable, and comparing the whole vector checks order and count as
// well as content.
TEST_P(UnassignedWarnings, NameEachVariableReadButNeverGivenAValue) {
    const WarningCase& c = GetParam();
    const basic::CompileResult compiled = basic::Compile(AsProgram(c.program));
    ASSERT_TRUE(compiled.program) << compiled.problems.front().message;
    std::vector<std::tuple<int, int, std::string, std::string>> found;
    for (const basic::Diagnostic& w : compiled.warnings) {
        EXPECT_EQ(w.kind, ProblemKind::UnassignedVariable);
        found.emplace_back(w.line, w.column, w.subject, w.suggestion);
    }
    EXPECT_EQ(found, c.warnings);
}

const WarningCase WarningCases[] = {
    {"AMisspeltNameSuggestsTheOneGivenAValue", "Total = 5\nMsgBox Totl", {{3, 8, "Totl", "Total"}}},
    {"TheFirstReadIsNamed", "MsgBox x\nMsgBox x + 1", {{2, 8, "x", ""}}},
    {"GivenAValueLaterStillCounts", "MsgBox n\nn = 2", {}},
    {"AForCounterIsGiven", "For i = 1 To 2\nNext\nMsgBox i", {}},
    {"AVariablePassedToASubMayBeGivenThere",
     "Sub Form_Load()\n  Fill n\n  MsgBox n\nEnd Sub\nSub Fill(v)\n  v = 1\nEnd Sub\n", {}},
    {"ParametersAndFunctionResultsAreGiven",
     "Function Twice(n)\n  Twice = n * 2\nEnd Function\nSub Form_Load()\n  MsgBox Twice(2)\nEnd Sub\n", {}},
    {"AFormVariableGivenInAnotherSub",
     "Dim Score\nSub Form_Load()\n  MsgBox Score\nEnd Sub\nSub Command1_Click()\n  Score = 1\nEnd Sub\n", {}},
    {"AFormVariableNeverGiven", "Dim Score\nSub Form_Load()\n  MsgBox Score\nEnd Sub\n", {{3, 10, "Score", ""}}},
    {"OneInEachSub",
     "Sub Form_Load()\n  MsgBox a\nEnd Sub\nSub Command1_Click()\n  MsgBox b\nEnd Sub\n",
     {{2, 10, "a", ""}, {5, 10, "b", ""}}},
    {"NoneUnderOptionExplicit", "Option Explicit\nSub Form_Load()\n  Dim x\n  MsgBox x\nEnd Sub\n", {}},
};

INSTANTIATE_TEST_SUITE_P(Warnings, UnassignedWarnings, ::testing::ValuesIn(WarningCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nme is never given a value, so it reads as empty and the box shows "[]". The warning lives in
// compiled.warnings, and RunSource copies only compiled.problems, so run.problems stays empty.
TEST(UnassignedWarningsRun, AProgramWithWarningsStillRuns) {
    const ProgramRun run = RunProgram("MsgBox \"[\" & Nme & \"]\"");
    EXPECT_THAT(run.problems, IsEmpty());
    EXPECT_THAT(run.effects, ElementsAre("MsgBox: []"));
}

// Causes of run-time errors.

struct CauseCase {
    const char* name;
    const char* program;
    // The run-time error number that outcome.number must hold.
    int error;
    // Tells apart failures that share a number. For example, error 13 may carry TextPlusNumber or
    // None.
    basic::RunTimeCause cause;
};

void PrintTo(const CauseCase& c, std::ostream* os) {
    *os << c.name;
}

class RunTimeCauses : public ::testing::TestWithParam<CauseCase> {};

// The ASSERT stops the test when the run did not fail, so number and cause are compared only for a
// failure.
TEST_P(RunTimeCauses, TellWhatLedToTheError) {
    const CauseCase& c = GetParam();
    const ProgramRun run = RunProgram(c.program);
    ASSERT_EQ(run.outcome.kind, basic::Outcome::Failed);
    EXPECT_EQ(run.outcome.number, c.error);
    EXPECT_EQ(run.outcome.cause, c.cause);
}

// Using + between text and a number gives error 13 with cause TextPlusNumber in either order, with
// Variant or typed operands alike. Using * with text, or assigning text to an Integer, gives the
// same 13 with no cause. 32767 + 1 into an Integer gives 6 with no cause.
const CauseCase CauseCases[] = {
    {"TextPlusNumber", "MsgBox \"Score: \" + 5", 13, basic::RunTimeCause::TextPlusNumber},
    {"NumberPlusText", "n = 5\nMsgBox n + \" points\"", 13, basic::RunTimeCause::TextPlusNumber},
    {"TypedTextPlusTypedNumber", "Dim s As String\nDim n As Integer\ns = \"a\"\nMsgBox s + n", 13,
     basic::RunTimeCause::TextPlusNumber},
    {"TextTimesNumberHasNoCause", "MsgBox \"a\" * 2", 13, basic::RunTimeCause::None},
    {"TextIntoAnIntegerHasNoCause", "Dim i As Integer\ni = \"a\"", 13, basic::RunTimeCause::None},
    {"OverflowHasNoCause", "Dim i As Integer\ni = 32767 + 1", 6, basic::RunTimeCause::None},
};

// Named by case name, like the other two suites.
INSTANTIATE_TEST_SUITE_P(Causes, RunTimeCauses, ::testing::ValuesIn(CauseCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
