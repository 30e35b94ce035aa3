// The sentence of advice that the Try-it window shows beside an error: every
// run-time error of the language has its own, and the problems found before a
// program runs get theirs from their kind, with the closest known name where
// one was misspelt.

#include "tryit/ErrorAdvice.h"

#include "basic/Compiler.h"
#include "basic/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace {

using ::testing::HasSubstr;

// The run-time errors that the language raises by itself.
constexpr int LanguageErrors[] = {
    basic::ErrInvalidCall, basic::ErrOverflow,       basic::ErrOutOfMemory,
    basic::ErrSubscript,   basic::ErrArrayLocked,    basic::ErrDivisionByZero,
    basic::ErrTypeMismatch, basic::ErrResumeWithoutError, basic::ErrOutOfStack, basic::ErrForNotInitialized,
};

// Error 1000 is taken as one the language never raises, giving the general sentence to compare
// against.
TEST(RunTimeAdvice, EveryErrorOfTheLanguageHasASentenceOfItsOwn) {
    const std::string general = RunTimeAdvice(1000);
    ASSERT_FALSE(general.empty());
    std::set<std::string> seen;
    // Each sentence must be its own: not empty, not the general one, ending in a full stop, and
    // not shared, since std::set::insert returns second false on a duplicate.
    for (int number : LanguageErrors) {
        SCOPED_TRACE("error " + std::to_string(number));
        const std::string advice = RunTimeAdvice(number);
        EXPECT_FALSE(advice.empty());
        EXPECT_NE(advice, general);
        EXPECT_EQ(advice.back(), '.');
        EXPECT_TRUE(seen.insert(advice).second) << "the same sentence as another error";
    }
}

// 0, 513 and a large negative number all share the general sentence, which points to Err.Raise.
TEST(RunTimeAdvice, NumbersTheLanguageDoesNotRaiseGetTheGeneralSentence) {
    EXPECT_EQ(RunTimeAdvice(0), RunTimeAdvice(513));
    EXPECT_EQ(RunTimeAdvice(-2147221504), RunTimeAdvice(513));
    EXPECT_THAT(RunTimeAdvice(513), HasSubstr("Err.Raise"));
}

TEST(RunTimeAdvice, OverflowNamesTheRangesAndTheWiderTypes) {
    const std::string advice = RunTimeAdvice(basic::ErrOverflow);
    // 32,767 is the top of the Integer range; the advice must also offer the wider Long and
    // Double.
    EXPECT_THAT(advice, HasSubstr("32,767"));
    EXPECT_THAT(advice, HasSubstr("As Long"));
    EXPECT_THAT(advice, HasSubstr("As Double"));
}

// what appears only in failure messages; advice is looked for in the whole line ProblemLine gives,
// not in CompileAdvice alone.
struct Problem {
    const char* what;
    const char* program;
    const char* advice;  // a piece of the sentence the first problem gets
};

// The misspelt Score program appears twice, once for the Dim advice and once for the closest name;
// a misspelt language word such as Too must be matched to To.
const Problem Problems[] = {
    {"a misspelt name under Option Explicit",
     "Option Explicit\nSub Form_Load()\n   Dim Score As Long\n   Scroe = 1\nEnd Sub\n", "Dim"},
    {"a value stored into a Const", "Sub Form_Load()\n   Const Pi = 3.14\n   Pi = 3\nEnd Sub\n", "declare it with Dim"},
    {"a block If without End If", "Sub Form_Load()\n   If 1 = 1 Then\n      MsgBox 1\nEnd Sub\n", "End If"},
    {"a For without Next", "Sub Form_Load()\n   Dim i As Integer\n   For i = 1 To 3\nEnd Sub\n", "Next line"},
    {"a Do without Loop", "Sub Form_Load()\n   Do\nEnd Sub\n", "Loop line"},
    {"a Select Case without End Select", "Sub Form_Load()\n   Select Case 1\n   Case 1\nEnd Sub\n", "End Select"},
    {"a Sub without End Sub", "Sub Form_Load()\n   MsgBox 1\n", "End Sub"},
    {"a call of a Sub that is not there", "Sub Form_Load()\n   SayHelo\nEnd Sub\n", "spelling of the name"},
    {"too many arguments",
     "Sub AddOne(Number As Integer)\nEnd Sub\nSub Form_Load()\n   AddOne 1, 2\nEnd Sub\n", "as many values"},
    {"a Long handed to an Integer parameter",
     "Sub AddOne(Number As Integer)\nEnd Sub\nSub Form_Load()\n   Dim n As Long\n   AddOne n\nEnd Sub\n", "ByVal"},
    {"a name declared twice", "Sub Form_Load()\n   Dim A As Integer\n   Dim A As Integer\nEnd Sub\n",
     "declared only once"},
    {"GoTo a label that is not there", "Sub Form_Load()\n   On Error GoTo Problem\nEnd Sub\n", "colon"},
    {"a text without its closing quote", "Sub Form_Load()\n   MsgBox \"Kazowie!\nEnd Sub\n", "quote mark"},
    {"two texts with nothing between them", "Sub Form_Load()\n   MsgBox \"Two\" \"Some\"\nEnd Sub\n", "&"},
    {"a Sub called with two arguments in brackets",
     "Sub ShowRange(A As Integer, B As Integer)\nEnd Sub\nSub Form_Load()\n   ShowRange(5, 10)\nEnd Sub\n",
     "Call ShowRange(x, y)"},
    {"a Sub of the learner's own called with brackets",
     "Sub Greet(Who As String, Times As Integer)\nEnd Sub\nSub Form_Load()\n   Greet(\"Ann\", 2)\nEnd Sub\n",
     "Call Greet(x, y)"},
    {"a misspelt variable under Option Explicit",
     "Option Explicit\nSub Form_Load()\n   Dim Score As Long\n   Scroe = 1\nEnd Sub\n", "Did you mean Score?"},
    {"a misspelt type", "Sub Form_Load()\n   Dim n As Integr\nEnd Sub\n", "Did you mean Integer?"},
    {"a misspelt built-in", "Sub Form_Load()\n   MsgBx \"Hi\"\nEnd Sub\n", "Did you mean MsgBox?"},
    {"a misspelt Sub of the program",
     "Sub ShowTotal()\nEnd Sub\nSub Form_Load()\n   ShowTotl\nEnd Sub\n", "Did you mean ShowTotal?"},
    {"a misspelt word of the language", "Sub Form_Load()\n   Dim i As Integer\n   For i = 1 Too 3\n   Next\nEnd Sub\n",
     "Did you mean To?"},
    {"a statement outside every Sub", "MsgBox \"Hi\"\n", "between a Sub's first line and its End Sub"},
    {"Option Explicit below a Sub", "Sub Form_Load()\nEnd Sub\nOption Explicit\n", "very first line"},
    {"a sum with nothing after its sign", "Sub Form_Load()\n   MsgBox 2 +\nEnd Sub\n", "value is missing"},
};

class CompileAdviceFor : public ::testing::TestWithParam<Problem> {};

TEST_P(CompileAdviceFor, TheFirstProblemOfTheProgram) {
    const Problem& p = GetParam();
    const basic::CompileResult compiled = basic::Compile(p.program);
    // Only the first problem is checked; a program that compiles without problems stops the case
    // here.
    ASSERT_FALSE(compiled.problems.empty()) << p.what << " compiles";
    const basic::Diagnostic& problem = compiled.problems.front();
    EXPECT_THAT(ProblemLine(problem), HasSubstr(p.advice)) << "the message: " << problem.message;
}

// No name generator, so cases are numbered and the failure messages carry what was tried.
INSTANTIATE_TEST_SUITE_P(Programs, CompileAdviceFor, ::testing::ValuesIn(Problems));

TEST(CompileAdvice, IsEmptyWhereTheMessageSaysItAll) {
    // 1E+999 is beyond the range of a double and its message needs no advice; an empty Diagnostic
    // gets none either.
    const basic::CompileResult compiled = basic::Compile("Sub Form_Load()\n   MsgBox 1E+999\nEnd Sub\n");
    ASSERT_FALSE(compiled.problems.empty());
    EXPECT_EQ(CompileAdvice(compiled.problems.front()), "");
    EXPECT_EQ(CompileAdvice(basic::Diagnostic{}), "");
}

// The advice follows the kind of the problem, whatever its message says.
TEST(CompileAdvice, IsChosenByTheKindNotByTheWords) {
    // The message belongs to another problem; only the kind, ElseIfAfterElse, may choose the
    // sentence.
    basic::Diagnostic problem;
    problem.message = "Variable not defined";
    problem.kind = basic::ProblemKind::ElseIfAfterElse;
    EXPECT_THAT(CompileAdvice(problem), HasSubstr("move the ElseIf parts above it"));
}

TEST(WarningLine, AVariableReadButNeverGivenAValueIsWarnedOfAndTheProgramRuns) {
    const basic::CompileResult compiled =
        basic::Compile("Sub Form_Load()\n   Total = 5\n   MsgBox Totl\nEnd Sub\n");
    ASSERT_TRUE(compiled.program);
    ASSERT_EQ(compiled.warnings.size(), 1u);
    const std::string line = WarningLine(compiled.warnings.front());
    EXPECT_THAT(line, ::testing::StartsWith("Line 3, column "));
    EXPECT_THAT(line, HasSubstr("Warning: Totl"));
    EXPECT_THAT(line, HasSubstr("Did you mean Total?"));
    EXPECT_THAT(line, HasSubstr("Option Explicit"));
}

TEST(RunTimeAdvice, APlusBetweenATextAndANumberAdvisesTheAmpersand) {
    // The same error number gets other advice when the cause is a text added to a number: the
    // ampersand, and no Val, which the plain Type mismatch advice mentions.
    const std::string advice = RunTimeAdvice(basic::ErrTypeMismatch, basic::RunTimeCause::TextPlusNumber);
    EXPECT_THAT(advice, HasSubstr("& instead"));
    EXPECT_THAT(advice, ::testing::Not(HasSubstr("Val")));
    EXPECT_THAT(RunTimeAdvice(basic::ErrTypeMismatch), HasSubstr("Val"));
}

TEST(CompileAdvice, TheListOfClosingWordsIsNotTakenForAMissingEndIf) {
    // End Loop draws a message listing the closing words it expected, beginning with End If; the
    // advice must not take that for a missing End If.
    const basic::CompileResult compiled = basic::Compile("Sub Form_Load()\n   End Loop\nEnd Sub\n");
    ASSERT_FALSE(compiled.problems.empty());
    EXPECT_THAT(compiled.problems.front().message, ::testing::StartsWith("Expected: End If,"));
    EXPECT_THAT(CompileAdvice(compiled.problems.front()), ::testing::Not(HasSubstr("block If")));
}

} // namespace
