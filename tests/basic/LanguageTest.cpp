// The language's claims, one row each: a program, what it shows, or the error
// it stops with and where.

#include "tests/basic/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <pthread.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// One claim about the language: a program, either a body for Form_Load or whole procedures, the
// lines it must show, and the run-time error it must stop with. The name becomes the test's own
// name.
struct Claim {
    const char* name;
    const char* program;
    // Each entry names where the text went (MsgBox, Form, Debug, or a control or form by name),
    // then a colon and a blank, then the text exactly, with Print's spacing and vbCrLf kept.
    std::vector<std::string> effects;  // what it shows, in order
    // With an error the effects still hold what was shown before the stop, as the "MsgBox: a" of
    // UnhandledErrorStopsWithItsLine does.
    int error = 0;                     // the run-time error it stops with, if any
    int errorLine = 0;
};

// gtest calls this overload when it prints a failing parameter, so a failure names the claim
// instead of dumping its bytes.
void PrintTo(const Claim& claim, std::ostream* os) {
    *os << claim.name;
}

class LanguageClaims : public ::testing::TestWithParam<Claim> {};

// Every row goes through the same run and check with only its text, so what a row expects lies
// wholly in its fields.
TEST_P(LanguageClaims, ShowsWhatTheLanguageSays) {
    const Claim& claim = GetParam();
    const ProgramRun run = RunProgram(claim.program);
    ExpectShows(run, claim.effects, claim.error, claim.errorLine);
}

// Lines of a body count from 2: line 1 is the Sub Form_Load() around it.
const Claim Claims[] = {
    // Types and their ranges.
    {"IntegerOverflows", "Dim i As Integer\ni = 32767\ni = i + 1", {}, 6, 4},
    {"LongOverflows", "Dim n As Long\nn = 2147483647\nn = n + 1", {}, 6, 4},
    {"IntegerTimesIntegerOverflowsEvenIntoLong", "Dim n As Long\nn = 200 * 200\nMsgBox n", {}, 6, 3},
    {"VariantGrowsIntoLong", "Score = 10000\nScore = Score * 4\nMsgBox Score", {"MsgBox: 40000"}},
    {"LongArithmeticGoesPast32767", "Dim n As Long\nn = 200\nn = n * 200\nMsgBox n", {"MsgBox: 40000"}},
    {"DimWithoutTypeIsVariant", "Dim A, B As Integer\nA = 30000\nA = A * 2\nMsgBox A", {"MsgBox: 60000"}},
    {"IntegerRoundsHalvesToEven",
     "Dim i As Integer\ni = 2.5\nMsgBox i\ni = 3.5\nMsgBox i\ni = 2.75\nMsgBox i",
     {"MsgBox: 2", "MsgBox: 4", "MsgBox: 3"}},
    {"LongRoundsToo", "Dim n As Long\nn = -2.5\nMsgBox n", {"MsgBox: -2"}},
    {"DoubleKeepsDecimals", "Dim d As Double\nd = 7 / 2\nMsgBox d", {"MsgBox: 3.5"}},
    {"BooleanShowsItsWord", "Dim b As Boolean\nb = 5 > 3\nMsgBox b\nMsgBox Not b", {"MsgBox: True", "MsgBox: False"}},
    // Joining and adding.
    {"PlusJoinsTwoTexts", "MsgBox \"4\" + \"2\"", {"MsgBox: 42"}},
    {"PlusAddsWhenOneSideIsANumber", "MsgBox 4 + \"2\"", {"MsgBox: 6"}},
    {"AmpersandAlwaysJoins", "MsgBox 4 & \"2\"", {"MsgBox: 42"}},
    {"TextTimesNumberIsANumber", "MsgBox \"42\" * 2", {"MsgBox: 84"}},
    {"WordWhereANumberBelongsIsTypeMismatch", "x = \"twelve\" * 2", {}, 13, 2},
    {"WordIntoIntegerIsTypeMismatch", "Dim Age As Integer\nAge = \"twelve\"", {}, 13, 3},
    // Division.
    {"BackslashRoundsBothSidesFirst", "MsgBox 7.6 \\ 2\nMsgBox 9 \\ 2.5", {"MsgBox: 4", "MsgBox: 4"}},
    {"ModIsTheRemainder", "MsgBox 10 Mod 3\nMsgBox -7 Mod 3", {"MsgBox: 1", "MsgBox: -1"}},
    {"SlashAlwaysGivesADouble", "MsgBox 6 / 4", {"MsgBox: 1.5"}},
    {"DivisionByZero", "MsgBox 1 / 0", {}, 11, 2},
    {"WholeDivisionByZero", "MsgBox 1 \\ 0", {}, 11, 2},
    {"ModByZero", "MsgBox 1 Mod 0", {}, 11, 2},
    // Comparisons and logic.
    {"TextsCompareByCharacterCodes", "MsgBox \"a\" < \"B\"\nMsgBox \"Apple\" < \"apple\"",
     {"MsgBox: False", "MsgBox: True"}},
    {"ANumberVariantIsLessThanATextVariant",
     "a = 5\nb = \"abc\"\nMsgBox a < b\nb = \"10\"\nMsgBox (a < b) & \" \" & (b > a) & \" \" & (a = b)",
     {"MsgBox: True", "MsgBox: True True False"}},
    {"AStringWithAVariantComparesAsText",
     "Dim s As String\ns = \"10\"\nv = 9\nMsgBox (s < v) & \" \" & (v > s) & \" \" & (s < 9)",
     {"MsgBox: True True False"}},
    {"ANumberWithATextVariantComparesAsNumbers", "Dim n As Integer\nn = 9\nv = \"10\"\nMsgBox n < v",
     {"MsgBox: True"}},
    {"TrueIsMinusOneFalseIsZero", "MsgBox CInt(True)\nMsgBox CInt(False)", {"MsgBox: -1", "MsgBox: 0"}},
    {"LogicWorksBitByBit", "MsgBox 6 And 3\nMsgBox 6 Or 3\nMsgBox Not 5", {"MsgBox: 2", "MsgBox: 7", "MsgBox: -6"}},
    // Str, CStr and Val.
    {"StrPutsABlankBeforeAPositiveNumber", "MsgBox \"[\" & Str(12) & \"]\" & Str(-3)", {"MsgBox: [ 12]-3"}},
    {"CStrPutsNone", "MsgBox \"[\" & CStr(12) & \"]\"", {"MsgBox: [12]"}},
    {"ValReadsFromTheStart", "MsgBox Val(\"  12abc\")\nMsgBox Val(\" 1 2 3\")\nMsgBox Val(\"3.5e2x\")",
     {"MsgBox: 12", "MsgBox: 123", "MsgBox: 350"}},
    {"ValReadsHexadecimal", "MsgBox Val(\"&HFF\")", {"MsgBox: 255"}},
    {"HexadecimalIsABitPattern", "MsgBox &HFFFF & \" \" & &H10000 & \" \" & Val(\"&HFFFF\") & \" \" & &O17",
     {"MsgBox: -1 65536 -1 15"}},
    {"HexadecimalPastALongOverflows", "x = Val(\"&H1FFFFFFFF\")", {}, 6, 2},
    {"ValOfNoNumberIsZero", "MsgBox Val(\"abc\")\nMsgBox Val(\"\")", {"MsgBox: 0", "MsgBox: 0"}},
    {"ValGivesADouble", "Dim i As Integer\ni = Val(\"2.7\")\nMsgBox Val(\"2.7\") & \" \" & i", {"MsgBox: 2.7 3"}},
    // Texts.
    {"MidLeftRightCountFromOne", "s = \"Two Three One\"\nMsgBox Right(s, 3) & Left(s, 3) & Mid(s, 5, 5)",
     {"MsgBox: OneTwoThree"}},
    {"MidWithTwoArguments", "MsgBox Mid(\"Hello\", 3)", {"MsgBox: llo"}},
    {"MidStartBelowOneIsInvalid", "MsgBox Mid(\"Hello\", 0, 1)", {}, 5, 2},
    {"NegativeLengthIsInvalid", "MsgBox Left(\"Hello\", -1)", {}, 5, 2},
    {"AscOfEmptyIsInvalid", "MsgBox Asc(\"\")", {}, 5, 2},
    {"AscAndChr", "MsgBox Asc(\"x\") & Chr(65)", {"MsgBox: 120A"}},
    {"InStrFindsFromOne", "MsgBox InStr(\"banana\", \"an\")\nMsgBox InStr(3, \"banana\", \"an\")",
     {"MsgBox: 2", "MsgBox: 4"}},
    {"UCaseLCase", "MsgBox UCase(\"Tovak\") & LCase(\"ABC\")", {"MsgBox: TOVAKabc"}},
    // Texts are letters: every built-in counts characters, whatever the script.
    {"LenCountsCharacters", "MsgBox Len(\"Grüße\") & \" \" & Len(\"日本語\") & \" \" & Len(\"héllo\")",
     {"MsgBox: 5 3 5"}},
    {"LeftRightMidCountCharacters",
     "MsgBox Mid(\"日本語\", 2, 1) & Left(\"Öl\", 1) & Right(\"café\", 2) & Mid(\"Grüße\", 3)",
     {"MsgBox: 本Öféüße"}},
    {"InStrCountsCharacters", "MsgBox InStr(\"Grüße aus Köln\", \"Köln\") & \" \" & InStr(3, \"ééaéé\", \"é\")",
     {"MsgBox: 11 4"}},
    {"UCaseLCaseChangeEveryLetterWithASimpleCase",
     "MsgBox UCase(\"grüße\") & \" \" & UCase(\"héllo\") & \" \" & LCase(\"ÀÉÎ ΣΑΣ Ωmega\")",
     {"MsgBox: GRÜßE HÉLLO àéî σασ ωmega"}},
    {"AscAndChrTakeEveryCharacter", "MsgBox Asc(\"é\") & \" \" & Chr(233) & Chr(26085) & \" \" & Asc(Chr(&H1F600))",
     {"MsgBox: 233 é日 128512"}},
    {"ChrOfACodeThatIsNoCharacterIsInvalid",
     "On Error Resume Next\nx = Chr(55296)\nMsgBox Err.Number\nErr.Clear\nx = Chr(&H110000)\nMsgBox Err.Number\n"
     "Err.Clear\nx = Chr(65534)\nMsgBox Err.Number\nErr.Clear\nx = Chr(-1)\nMsgBox Err.Number",
     {"MsgBox: 5", "MsgBox: 5", "MsgBox: 5", "MsgBox: 5"}},
    {"StrReverseKeepsEachCharacterWhole", "MsgBox StrReverse(\"Grüße\") & \" \" & StrReverse(\"café\")",
     {"MsgBox: eßürG éfac"}},
    {"ReplaceTrimStringAndSpaceCountCharacters",
     "MsgBox \"[\" & Replace(\"für für\", \"ü\", \"ue\") & \"|\" & Trim(\"  ß  \") & \"|\" & String(3, \"éa\") & \"|\" & "
     "String(2, 233) & \"|\" & Len(Space(3)) & \"]\"",
     {"MsgBox: [fuer fuer|ß|ééé|éé|3]"}},
    // Empty.
    {"EmptyShowsAsNothingAndCountsAsZero", "MsgBox \"[\" & x & \"]\"\nMsgBox x + 1", {"MsgBox: []", "MsgBox: 1"}},
    {"NewNumbersStartAtZeroTextsEmpty", "Dim c As Integer\nDim w As String\nMsgBox c\nMsgBox \"[\" & w & \"]\"",
     {"MsgBox: 0", "MsgBox: []"}},
    // Operators and their order.
    {"PowerWorksLeftToRight", "MsgBox 2 ^ 3 ^ 2", {"MsgBox: 64"}},
    {"MinusBindsLooserThanPower", "MsgBox -2 ^ 2", {"MsgBox: -4"}},
    {"TimesBeforePlus", "MsgBox 2 + 3 * 4\nMsgBox 10 - 4 - 3\nMsgBox 2 * 3 & \"x\"",
     {"MsgBox: 14", "MsgBox: 3", "MsgBox: 6x"}},
    {"ComparisonsBeforeAnd", "MsgBox 1 < 2 And 3 > 4 Or 5 = 5", {"MsgBox: True"}},
    // Rnd and Int.
    {"IntCutsTowardMinusInfinityFixTowardZero", "MsgBox Int(-2.5) & \" \" & Fix(-2.5) & \" \" & Int(2.9)",
     {"MsgBox: -3 -2 2"}},
    {"RndStaysBelowOne",
     "Randomize\nFor i = 1 To 1000\n  r = Rnd\n  If r < 0 Or r >= 1 Then MsgBox r\nNext\nMsgBox \"done\"",
     {"MsgBox: done"}},
    // Lexical.
    {"NamesIgnoreCase", "Dim Count As Integer\ncount = 3\nMSGBOX COUNT", {"MsgBox: 3"}},
    {"AByteOrderMarkIsNoPartOfTheProgram", "\xEF\xBB\xBFSub Form_Load()\n  MsgBox \"ok\"\nEnd Sub\n", {"MsgBox: ok"}},
    {"CommentsAndRem", "' a comment\nRem another\nx = 1 ' after\nMsgBox x: Rem and more", {"MsgBox: 1"}},
    {"LineContinuation", "MsgBox \"a\" & _\n   \"b\" & _\n   \"c\"", {"MsgBox: abc"}},
    {"ContinuationInsideBrackets", "MsgBox Mid(_\n\"Hello\", 2,_\n 3)", {"MsgBox: ell"}},
    {"DoubledQuoteIsAQuote", "MsgBox \"Say \"\"hi\"\"\"", {"MsgBox: Say \"hi\""}},
    {"ColonSeparatesStatements", "a = 1: b = 2: MsgBox a + b", {"MsgBox: 3"}},
    {"LineBreaksInText", "MsgBox \"hi\" & vbCrLf & \"there\"", {"MsgBox: hi\r\nthere"}},
    // Control flow.
    {"ForCountsWithStep", "For i = 10 To 1 Step -3\n  s = s & i & \" \"\nNext i\nMsgBox s", {"MsgBox: 10 7 4 1 "}},
    {"VariantCounterGrowsPastInteger", "For i = 32766 To 32768\n  n = n + 1\nNext\nMsgBox n & \" \" & i",
     {"MsgBox: 3 32769"}},
    {"IntegerCounterOverflowsPastItsRange", "Dim i As Integer\nFor i = 32766 To 32767\nNext", {}, 6, 4},
    {"ForThatNeverStarts", "For i = 5 To 1\n  MsgBox \"in\"\nNext\nMsgBox i", {"MsgBox: 5"}},
    {"DoLoopUntil", "Do\n  n = n + 1\nLoop Until n = 3\nMsgBox n", {"MsgBox: 3"}},
    {"DoWhileTestsFirst", "Do While n > 0\n  MsgBox \"never\"\nLoop\nMsgBox \"after\"", {"MsgBox: after"}},
    {"WhileWend", "While n < 4\n  n = n + 2\nWend\nMsgBox n", {"MsgBox: 4"}},
    {"ExitForAndExitDo",
     "For i = 1 To 10\n  If i = 3 Then Exit For\nNext\nDo\n  j = j + 1\n  If j = 4 Then Exit Do\nLoop\nMsgBox i & j",
     {"MsgBox: 34"}},
    {"IfElseIfElse",
     "For n = 1 To 3\n  If n = 1 Then\n    MsgBox \"one\"\n  ElseIf n = 2 Then\n    MsgBox \"two\"\n  Else\n"
     "    MsgBox \"many\"\n  End If\nNext",
     {"MsgBox: one", "MsgBox: two", "MsgBox: many"}},
    {"OneLineIfWithElse", "x = 5\nIf x > 3 Then MsgBox \"big\": MsgBox \"yes\" Else MsgBox \"small\"",
     {"MsgBox: big", "MsgBox: yes"}},
    {"OneLineIfInsideOneLineIf",
     "For a = 0 To 1\n  For b = 0 To 1\n    c = \"-\"\n    If a Then If b Then c = \"both\" Else c = \"a\"\n    MsgBox c\n"
     "  Next\nNext",
     {"MsgBox: -", "MsgBox: -", "MsgBox: a", "MsgBox: both"}},
    {"ElseIfOnOneLine",
     "For x = 1 To 3\n  If x = 1 Then y = \"one\" Else If x = 2 Then y = \"two\" Else y = \"many\"\n  MsgBox y\nNext",
     {"MsgBox: one", "MsgBox: two", "MsgBox: many"}},
    {"SelectCase",
     "For Age = 5 To 25 Step 10\n  Select Case Age\n    Case Is < 13\n      MsgBox \"Child\"\n    Case 13 To 19\n"
     "      MsgBox \"Teenager\"\n    Case 20, 21, 25\n      MsgBox \"Adult\"\n    Case Else\n      MsgBox \"?\"\n"
     "  End Select\nNext",
     {"MsgBox: Child", "MsgBox: Teenager", "MsgBox: Adult"}},
    {"GoToJumps", "GoTo Skip\nMsgBox \"never\"\nSkip:\nMsgBox \"landed\"", {"MsgBox: landed"}},
    {"GoToIntoAForThatHasNotStarted", "GoTo Inside\nFor i = 1 To 3\nInside:\n  MsgBox i\nNext", {"MsgBox: "}, 92, 6},
    // Errors and their handlers.
    {"ErrorGoesToTheLabel",
     "On Error GoTo Oops\nx = 1 / 0\nMsgBox \"never\"\nExit Sub\nOops:\nMsgBox Err.Number & \": \" & Err.Description",
     {"MsgBox: 11: Division by zero"}},
    {"ResumeNextGoesOnAfter",
     "On Error GoTo Oops\nx = 1 / 0\nMsgBox \"after\"\nExit Sub\nOops:\nResume Next", {"MsgBox: after"}},
    {"ResumeRetries",
     "On Error GoTo Oops\nd = 0\nMsgBox 6 / d\nExit Sub\nOops:\nd = 2\nResume", {"MsgBox: 3"}},
    {"ResumeWithoutErrorIsError20",
     "On Error GoTo Problem\nMsgBox Err.Number & \":\"\nResume\nExit Sub\nProblem:\n"
     "MsgBox Err.Number & \": \" & Err.Description",
     {"MsgBox: 0:", "MsgBox: 20: Resume without error"}},
    {"OnErrorResumeNextSkips", "On Error Resume Next\nx = 1 / 0\nMsgBox Err.Number", {"MsgBox: 11"}},
    {"UnhandledErrorStopsWithItsLine", "MsgBox \"a\"\nx = Asc(\"\")\nMsgBox \"b\"", {"MsgBox: a"}, 5, 3},
    {"ErrorInAProcedureReachesTheCallersHandler",
     "Sub Form_Load()\n  On Error GoTo Oops\n  Risky\n  Exit Sub\nOops:\n  MsgBox \"caught \" & Err.Number\nEnd Sub\n"
     "Sub Risky()\n  x = 1 / 0\nEnd Sub\n",
     {"MsgBox: caught 11"}},
    {"UnhandledErrorNamesTheLineWhereItHappened",
     "Sub Form_Load()\n  Risky\nEnd Sub\nSub Risky()\n  x = 1 / 0\nEnd Sub\n", {}, 11, 5},
    {"ErrRaise", "On Error Resume Next\nErr.Raise 1000, , \"mine\"\nMsgBox Err.Number & Err.Description",
     {"MsgBox: 1000mine"}},
    {"EveryOnErrorClearsErr",
     "On Error Resume Next\nx = 1 / 0\nMsgBox Err.Number\nOn Error GoTo 0\nMsgBox Err.Number\nOn Error Resume Next\n"
     "x = 1 / 0\nOn Error Resume Next\nMsgBox Err.Number\nx = 1 / 0\nOn Error GoTo Later\nMsgBox Err.Number\nLater:",
     {"MsgBox: 11", "MsgBox: 0", "MsgBox: 0", "MsgBox: 0"}},
    // Procedures and arguments.
    {"AConstPassedByReferenceIsACopy",
     "Const Limit = 5\nConst Wide As Long = 7\nSub Form_Load()\n  AddOne Limit\n  Twice Wide\n  MsgBox Limit & \" \" & Wide\n"
     "End Sub\nSub AddOne(n)\n  n = n + 1\n  MsgBox n\nEnd Sub\nSub Twice(n As Integer)\n  n = n * 2\n  MsgBox n\nEnd Sub\n",
     {"MsgBox: 6", "MsgBox: 14", "MsgBox: 5 7"}},
    {"ArgumentsGoByReference",
     "Sub Form_Load()\n  Dim Count As Integer\n  Count = 5\n  AddOne Count\n  MsgBox Count\nEnd Sub\n"
     "Sub AddOne(n As Integer)\n  n = n + 1\nEnd Sub\n",
     {"MsgBox: 6"}},
    {"ByValPassesACopy",
     "Sub Form_Load()\n  Dim Count As Integer\n  Count = 5\n  AddOne Count\n  MsgBox Count\nEnd Sub\n"
     "Sub AddOne(ByVal n As Integer)\n  n = n + 1\nEnd Sub\n",
     {"MsgBox: 5"}},
    {"BracketsAroundOneArgumentPassACopy",
     "Sub Form_Load()\n  Count = 5\n  AddOne(Count)\n  Call AddOne(Count)\n  MsgBox Count\nEnd Sub\n"
     "Sub AddOne(n)\n  n = n + 1\nEnd Sub\n",
     {"MsgBox: 6"}},
    {"AnExpressionPassesACopy",
     "Sub Form_Load()\n  Count = 5\n  AddOne Count + 0\n  MsgBox Count\nEnd Sub\nSub AddOne(n)\n  n = n + 1\nEnd Sub\n",
     {"MsgBox: 5"}},
    {"ArrayElementsGoByReference",
     "Sub Form_Load()\n  Dim a(1 To 3) As Integer\n  AddOne a(2)\n  MsgBox a(2)\nEnd Sub\n"
     "Sub AddOne(n As Integer)\n  n = n + 1\nEnd Sub\n",
     {"MsgBox: 1"}},
    {"VariantArgumentOfATypedVariableComesBackConverted",
     "Sub Form_Load()\n  Dim i As Integer\n  Twice i\n  MsgBox i\nEnd Sub\nSub Twice(v)\n  v = 2.5\nEnd Sub\n",
     {"MsgBox: 2"}},
    {"StaticKeepsItsValueDimStartsAfresh",
     "Sub Form_Load()\n  Tick\n  Tick\n  Tick\nEnd Sub\nSub Tick()\n  Static Kept As Integer\n  Dim Fresh As Integer\n"
     "  Kept = Kept + 1\n  Fresh = Fresh + 1\n  MsgBox Kept & Fresh\nEnd Sub\n",
     {"MsgBox: 11", "MsgBox: 21", "MsgBox: 31"}},
    {"FormLevelDimIsShared",
     "Dim Total As Integer\nSub Form_Load()\n  Total = 2\n  Show\nEnd Sub\nSub Show()\n  MsgBox Total\nEnd Sub\n",
     {"MsgBox: 2"}},
    {"FunctionsReturnValues",
     "Function Twice(n As Integer) As Integer\n  Twice = n * 2\nEnd Function\nSub Form_Load()\n  MsgBox Twice(21)\nEnd Sub\n",
     {"MsgBox: 42"}},
    {"RecursiveFunction",
     "Function Fact(n As Long) As Long\n  If n <= 1 Then\n    Fact = 1\n  Else\n    Fact = n * Fact(n - 1)\n  End If\n"
     "End Function\nSub Form_Load()\n  MsgBox Fact(10)\nEnd Sub\n",
     {"MsgBox: 3628800"}},
    {"ExitFunctionKeepsTheValueSoFar",
     "Function F() As Integer\n  F = 7\n  Exit Function\n  F = 8\nEnd Function\nSub Form_Load()\n  MsgBox F()\nEnd Sub\n",
     {"MsgBox: 7"}},
    // Arrays.
    {"ArraysWithBounds",
     "Dim Marks(1 To 3) As Integer\nFor i = 1 To 3\n  Marks(i) = i * 10\nNext\n"
     "MsgBox Marks(1) + Marks(2) + Marks(3) & \" \" & LBound(Marks) & UBound(Marks)",
     {"MsgBox: 60 13"}},
    {"ArrayFromZero", "Dim a(2) As String\na(0) = \"x\"\na(2) = \"z\"\nMsgBox a(0) & a(1) & a(2) & UBound(a)",
     {"MsgBox: xz2"}},
    {"BadIndexIsSubscriptOutOfRange", "Dim a(1 To 3) As Integer\na(4) = 1", {}, 9, 3},
    {"ReDimPreserveKeepsValues",
     "Dim a() As Integer\nReDim a(1 To 2)\na(1) = 5: a(2) = 6\nReDim Preserve a(1 To 3)\na(3) = 7\n"
     "MsgBox a(1) & a(2) & a(3)\nReDim a(1 To 2)\nMsgBox a(1)",
     {"MsgBox: 567", "MsgBox: 0"}},
    {"TwoDimensions",
     "Dim g(1 To 2, 1 To 3) As Integer\nFor r = 1 To 2\n  For c = 1 To 3\n    g(r, c) = r * 10 + c\n  Next\nNext\n"
     "MsgBox g(2, 3) & \" \" & UBound(g, 2)",
     {"MsgBox: 23 3"}},
    {"ArraysPassedWhole",
     "Sub Form_Load()\n  Dim a(1 To 3) As Integer\n  Fill a\n  MsgBox a(3)\nEnd Sub\nSub Fill(x() As Integer)\n"
     "  For i = LBound(x) To UBound(x)\n    x(i) = i * 2\n  Next\nEnd Sub\n",
     {"MsgBox: 6"}},
    // The form, printing and Debug.
    {"Command1CaptionReadAndWritten",
     "Command1.Caption = \"\"\nFor i = 1 To 3\n  Command1.Caption = Command1.Caption & i\nNext",
     {"Command1: ", "Command1: 1", "Command1: 12", "Command1: 123"}},
    {"FormCaption", "Me.Caption = \"Hello\"\nMsgBox Form1.Caption", {"Form1: Hello", "MsgBox: Hello"}},
    {"PrintOnTheForm", "Print \"a\"; \"b\"\nPrint 5; -3\nPrint \"x\",\"y\"\nPrint",
     {"Form: ab", "Form:  5 -3 ", "Form: x             y", "Form: "}},
    {"PrintWithASemicolonWaitsForTheRest", "Print \"a\";\nPrint \"b\"", {"Form: ab"}},
    {"DebugPrint", "Debug.Print \"n =\"; 3", {"Debug: n = 3 "}},
    // More of what learners reach for.
    {"FormatWithAPattern",
     "MsgBox Format(3.14159, \"0.00\")\nMsgBox Format(1234567.891, \"#,##0.00\")\nMsgBox Format(0.5, \"0%\")\n"
     "MsgBox Format(7, \"000\")",
     {"MsgBox: 3.14", "MsgBox: 1,234,567.89", "MsgBox: 50%", "MsgBox: 007"}},
    {"FormatRoundsHalvesAwayFromZero",
     "MsgBox Format(2.5, \"0\") & \" \" & Format(3.5, \"0\") & \" \" & Format(-2.5, \"0\") & \" \" & "
     "Format(1.005, \"0.00\") & \" \" & Format(0.125, \"0.00\")\nMsgBox CInt(2.5) & \" \" & Round(2.5)",
     {"MsgBox: 3 4 -3 1.01 0.13", "MsgBox: 2 2"}},
    {"NumberFunctions",
     "MsgBox Abs(-3) & \" \" & Sqr(16) & \" \" & Sgn(-2) & \" \" & Round(2.5) & \" \" & Round(3.14159, 2)",
     {"MsgBox: 3 4 -1 2 3.14"}},
    {"TextFunctions",
     "MsgBox \"[\" & Trim(\"  a  \") & LTrim(\" b \") & RTrim(\" c \") & Space(2) & String(3, \"z\") & \"]\"\n"
     "MsgBox Replace(\"banana\", \"an\", \"AN\") & StrReverse(\"abc\")",
     {"MsgBox: [ab  c  zzz]", "MsgBox: bANANacba"}},
    {"Conversions", "MsgBox IsNumeric(\"12\") & IsNumeric(\"x\") & CInt(\"7\") + CLng(2.5) & CDbl(\"1.5\")",
     {"MsgBox: TrueFalse91.5"}},
    {"CIntOverflows", "x = CInt(40000)", {}, 6, 2},
    {"HugeNumbersAreDoubles", "Debug.Print 1E+30\nMsgBox 1E+30 * 10", {"Debug:  1E+30 ", "MsgBox: 1E+31"}},
    {"HugeNumberWhereAWholeOneBelongs", "MsgBox 1E+30 \\ 2", {}, 6, 2},
    {"ABadSizeFailsOnItsDimLine", "x = 1\nDim a(\"x\")", {}, 13, 3},
    {"DatesFromTheClock",
     "MsgBox Day(Now) & \"/\" & Month(Now) & \"/\" & Year(Now) & \" \" & Hour(Now) & \":\" & Minute(Now) & \":\" & "
     "Second(Now)\nMsgBox Weekday(Date) & \" \" & Timer",
     {"MsgBox: 17/12/2026 15:43:7", "MsgBox: 5 56587"}},
    {"DateAndTimeAsText", "MsgBox Date & \" \" & Time", {"MsgBox: 2026-12-17 15:43:07"}},
    {"MsgBoxAnswersAndConstants", "If MsgBox(\"Go?\", vbYesNo) = vbOK Then MsgBox \"ok\"" , {"MsgBox: Go? <4>", "MsgBox: ok"}},
    {"TabAndNewLine", "MsgBox \"a\" & vbTab & \"b\" & vbNewLine", {"MsgBox: a\tb\r\n"}},
    {"EndStopsTheProgram", "MsgBox \"a\"\nEnd\nMsgBox \"b\"", {"MsgBox: a"}},
};

// The generator makes each row's name its test name, so the names in Claims must differ from one
// another and use only letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Claims, LanguageClaims, ::testing::ValuesIn(Claims),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageInput, InputBoxGivesTheTextOrEmptyOnCancel) {
    RecordingHost host;
    // The first InputBox gets "Tovak"; std::nullopt is a cancelled box, which the program sees as
    // empty text, shown here as "[]".
    host.inputs = {std::string("Tovak"), std::nullopt};
    const ProgramRun run = RunProgram(
        "a = InputBox(\"Name?\", \"Who\", \"x\")\nb = InputBox(\"Again?\")\nMsgBox \"[\" & a & \"][\" & b & \"]\"", host);
    // The effect line shows the prompt, then the title in square brackets and the default in
    // braces when they are given.
    EXPECT_THAT(run.effects, ElementsAre("InputBox: Name? [Who] {x}", "InputBox: Again?", "MsgBox: [Tovak][]"));
}

TEST(LanguageInput, MsgBoxGivesTheAnswerClicked) {
    RecordingHost host;
    // The queued answer is what the program's MsgBox returns, so the comparison with vbNo holds
    // and the second box appears.
    host.answers = {basic::vbNo};
    const ProgramRun run = RunProgram("If MsgBox(\"Go?\", vbYesNo + vbQuestion, \"Ask\") = vbNo Then MsgBox \"no\"", host);
    // The angle brackets show the buttons argument as one number: 36 for vbYesNo + vbQuestion
    // here, and 4 for vbYesNo alone in MsgBoxAnswersAndConstants.
    EXPECT_THAT(run.effects, ElementsAre("MsgBox: Go? <36> [Ask]", "MsgBox: no"));
}

TEST(LanguageRandom, TheSameSeedGivesTheSameDraws) {
    // Five dice throws joined into one text, so any change in one draw changes the shown line.
    const char* program = "Randomize\nFor i = 1 To 5\n  s = s & Int(Rnd * 6) + 1\nNext\nMsgBox s";
    RecordingHost first, second, other;
    // Only the seed differs between the hosts, so the test expects Randomize to take its seed from
    // the host.
    other.seed = 99;
    EXPECT_EQ(RunProgram(program, first).effects, RunProgram(program, second).effects);
    // The first host runs a second time and must give the same digits again, so the seed must not
    // wear off after one run.
    EXPECT_NE(RunProgram(program, first).effects, RunProgram(program, other).effects);
}

TEST(LanguageEvents, ClicksRunCommand1ClickEachTime) {
    // The trailing 2 is the number of Command1 clicks after Form_Load: the first caption comes
    // from Form_Load and one more from each click, counted in the form-level Clicks that keeps its
    // value between events.
    const ProgramRun run = RunProgram(
        "Dim Clicks As Integer\nSub Form_Load()\n  Command1.Caption = \"Click me\"\nEnd Sub\n"
        "Sub Command1_Click()\n  Clicks = Clicks + 1\n  Command1.Caption = \"Clicked \" & Clicks\nEnd Sub\n",
        2);
    EXPECT_THAT(run.effects, ElementsAre("Command1: Click me", "Command1: Clicked 1", "Command1: Clicked 2"));
    // Once the clicks are used up the program ends normally, so the outcome is Done rather than
    // Ended.
    EXPECT_EQ(run.outcome.kind, basic::Outcome::Done);
}

TEST(LanguageEvents, NothingRunsAfterEnd) {
    // Three clicks are offered, but End in the first handler ends the whole program, so the
    // remaining two never run and the outcome is Ended.
    const ProgramRun run = RunProgram("Sub Command1_Click()\n  MsgBox \"click\"\n  End\nEnd Sub\n", 3);
    EXPECT_THAT(run.effects, ElementsAre("MsgBox: click"));
    EXPECT_EQ(run.outcome.kind, basic::Outcome::Ended);
}

// Problems found before anything runs.

struct Problem {
    // One program that must fail to compile, with where the first problem is reported and a part
    // of its text.
    const char* name;
    const char* program;
    int line;
    // Columns count from 1: in ByRefTypeMismatch "  AddOne n" has two blanks, AddOne at columns 3
    // to 8 and a blank at 9, so the argument n is at 10.
    int column;
    const char* message;  // a part of the message
};

void PrintTo(const Problem& problem, std::ostream* os) {
    *os << problem.name;
}

class CompileProblems : public ::testing::TestWithParam<Problem> {};

// Problems are found before anything runs: UndeclaredUnderOptionExplicit has a MsgBox ahead of its
// bad line, yet no effect may appear.
TEST_P(CompileProblems, AreReportedWithLineAndColumnAndNothingRuns) {
    const Problem& p = GetParam();
    const ProgramRun run = RunProgram(p.program);
    // ASSERT rather than EXPECT, so front() is never reached on an empty list.
    ASSERT_FALSE(run.problems.empty());
    EXPECT_EQ(run.problems.front().line, p.line);
    EXPECT_EQ(run.problems.front().column, p.column);
    EXPECT_THAT(run.problems.front().message, HasSubstr(p.message));
    EXPECT_TRUE(run.effects.empty());
}

// In MissingThen "  If 1 = 1" ends at column 10, so 11 is where Then was expected. A missing End
// If or Next is reported at column 1 of the line that came instead, with the opener's line in the
// message.
const Problem Problems[] = {
    {"UndeclaredUnderOptionExplicit", "Option Explicit\nSub Form_Load()\n  MsgBox \"a\"\n  Totl = 1\nEnd Sub\n", 4, 3,
     "Variable not defined"},
    {"AssignmentToConstant", "Const Rate = 5\nSub Form_Load()\n  Rate = 6\nEnd Sub\n", 3, 3,
     "Assignment to constant not permitted"},
    {"SubCalledWithBracketsAroundTwo", "Sub Form_Load()\n  ShowRange(5, 10)\nEnd Sub\nSub ShowRange(a, b)\nEnd Sub\n",
     2, 3, "without brackets"},
    {"MissingEndIf", "Sub Form_Load()\n  x = 1\n  If x = 1 Then\n    MsgBox x\nEnd Sub\n", 5, 1,
     "Expected: End If to close the If on line 3"},
    {"MissingNext", "Sub Form_Load()\n  For i = 1 To 3\nEnd Sub\n", 3, 1, "Expected: Next to close the For on line 2"},
    {"MissingEndSub", "Sub Form_Load()\n  MsgBox 1\n", 3, 1, "Expected: End Sub to close the Sub on line 1"},
    {"UnclosedText", "Sub Form_Load()\n  MsgBox \"hi\nEnd Sub\n", 2, 10, "closing quote"},
    {"UnknownSub", "Sub Form_Load()\n  Shout \"hi\"\nEnd Sub\n", 2, 3, "Sub or Function not defined"},
    {"WrongNumberOfArguments", "Sub Form_Load()\n  Greet 1, 2\nEnd Sub\nSub Greet(a)\nEnd Sub\n", 2, 3,
     "Wrong number of arguments"},
    {"ByRefTypeMismatch",
     "Sub Form_Load()\n  Dim n As Long\n  AddOne n\nEnd Sub\nSub AddOne(x As Integer)\n  x = x + 1\nEnd Sub\n", 3, 10,
     "ByRef argument type mismatch"},
    {"LabelNotDefined", "Sub Form_Load()\n  GoTo Nowhere\nEnd Sub\n", 2, 8, "Label not defined"},
    {"NextWithoutFor", "Sub Form_Load()\n  Next\nEnd Sub\n", 2, 3, "Next without For"},
    {"StatementOutsideASub", "MsgBox 1\nSub Form_Load()\nEnd Sub\n", 1, 1, "Only declarations"},
    {"MissingThen", "Sub Form_Load()\n  If 1 = 1\n  End If\nEnd Sub\n", 2, 11, "Expected: Then"},
    {"HexadecimalLiteralPastALong", "Sub Form_Load()\n  x = &H1FFFFFFFF\nEnd Sub\n", 2, 7, "too big for &H"},
    {"UndeclaredNameAtTheTopOfTheForm", "Dim c(b)\nSub Form_Load()\nEnd Sub\n", 1, 7, "Variable not defined"},
    {"CallInALineGivenUpOn", "Function F()\nEnd Function\nSub Form_Load()\n  MsgBox F() & (\nEnd Sub\n", 4, 17,
     "Expected: a value"},
    {"DuplicateDeclaration", "Sub Form_Load()\n  Dim a As Integer\n  Dim a As String\nEnd Sub\n", 3, 7,
     "Duplicate declaration"},
};

INSTANTIATE_TEST_SUITE_P(Problems, CompileProblems, ::testing::ValuesIn(Problems),
                         [](const auto& info) { return std::string(info.param.name); });

// Four broken lines in a row: each is reported in order, so the compiler goes on after a bad line
// instead of stopping at the first.
TEST(CompileProblemsAll, EveryProblemOfAProgramIsReported) {
    const ProgramRun run = RunProgram("Sub Form_Load()\n  x = (1 +\n  If Then\n  MsgBox \"ok\n  y = 2 *\nEnd Sub\n");
    ASSERT_EQ(run.problems.size(), 4u);
    EXPECT_EQ(run.problems[0].line, 2);
    EXPECT_EQ(run.problems[1].line, 3);
    EXPECT_EQ(run.problems[2].line, 4);
    EXPECT_EQ(run.problems[3].line, 5);
}

TEST(CompileProblemsAll, AreCappedAtALimit) {
    std::string program = "Sub Form_Load()\n";
    // 200 lines each with the same fault.
    for (int i = 0; i < 200; ++i)
        program += "  x = = 1\n";
    program += "End Sub\n";
    const ProgramRun run = RunProgram(program);
    // The list stops at Diagnostics::Limit problems plus one last entry saying there were too
    // many.
    EXPECT_EQ(run.problems.size(), basic::Diagnostics::Limit + 1);
    EXPECT_THAT(run.problems.back().message, HasSubstr("Too many problems"));
}

TEST(CompileProblemsAll, TheLimitHoldsForEveryKindOfProblem) {
    // A different kind of problem than the repeated "= =" above, to show the cap is not tied to
    // one stage of compiling.
    std::string program = "Sub Form_Load(n)\n";
    for (int i = 0; i < 60; ++i)
        program += "  @\n";
    program += "End Sub\n";
    const ProgramRun run = RunProgram(program);
    EXPECT_EQ(run.problems.size(), basic::Diagnostics::Limit + 1);
    EXPECT_THAT(run.problems.back().message, HasSubstr("Too many problems"));
}

TEST(CompileProblemsAll, DeepNestingIsRefusedNotACrash) {
    // 100000 brackets each way; the compiler must give up with a problem rather than exhaust its
    // stack.
    const std::string deep = "Sub Form_Load()\n  x = " + std::string(100000, '(') + "1" + std::string(100000, ')') +
                             "\nEnd Sub\n";
    const ProgramRun run = RunProgram(deep);
    ASSERT_FALSE(run.problems.empty());
    EXPECT_THAT(run.problems.front().message, HasSubstr("nested too deeply"));
}

// Limits that keep a program from bringing Ostrel down.

TEST(LanguageLimits, ATextPastTheBudgetIsOutOfMemory) {
    // The text doubles on each pass from a million characters, so the memory budget is passed
    // within a few passes; that must end the run as a Failed outcome with error 7.
    const ProgramRun run = RunProgram("s = String(1000000, \"x\")\nDo\n  s = s & s\nLoop");
    EXPECT_EQ(run.outcome.kind, basic::Outcome::Failed);
    EXPECT_EQ(run.outcome.number, 7);
    EXPECT_EQ(run.outcome.description, "Out of memory");
}

TEST(LanguageLimits, ManyTextsTogetherPastTheBudgetAreOutOfMemory) {
    // No single text is large, but a thousand of a million characters each pass the budget
    // together, so the budget must count every live text.
    const ProgramRun run = RunProgram("Dim a(1 To 1000) As String\nFor i = 1 To 1000\n  a(i) = Space(1000000)\nNext");
    EXPECT_EQ(run.outcome.number, 7);
}

TEST(LanguageLimits, ReadingALongTextCopiesNothing) {
    // Two copies of the text would not fit in the budget.
    const ProgramRun run = RunProgram(
        "s = Space(40000000)\nt = s\nMsgBox Len(s) + Len(t) & \" \" & Len(Right(s, 2)) & InStr(s, \"x\") & Len(Trim(s))");
    // Len(s) + Len(t) gives 80000000; joined with the blank, Len(Right(s, 2)) = 2, InStr finding
    // no "x" = 0 and Len(Trim(s)) = 0 give "80000000 200".
    EXPECT_THAT(run.effects, ElementsAre("MsgBox: 80000000 200"));
}

// The array is grown by one element 5000 times, each Preserve keeping what came before. Then g is
// given a third column and shrunk back to two.
TEST(LanguageLimits, GrowingAnArrayByOneKeepsEveryElement) {
    const ProgramRun run = RunProgram(
        "Dim a() As Long\nFor i = 1 To 5000\n  ReDim Preserve a(1 To i)\n  a(i) = i * 2\nNext\n"
        "For i = 1 To 5000\n  If a(i) <> i * 2 Then MsgBox i\nNext\nDim g() As Integer\nReDim g(1 To 2, 1 To 1)\n"
        "g(1, 1) = 11: g(2, 1) = 21\nReDim Preserve g(1 To 2, 1 To 3)\ng(2, 3) = 23\nReDim Preserve g(1 To 2, 1 To 2)\n"
        "MsgBox UBound(a) & \" \" & g(1, 1) & g(2, 1) & g(1, 2) & g(2, 2)");
    // g(1, 1) and g(2, 1) survive both ReDims as 11 and 21; g(2, 3) is cut off and column 2 was
    // never set, so the tail reads "11" "21" "0" "0", that is 112100.
    EXPECT_THAT(run.effects, ElementsAre("MsgBox: 5000 112100"));
}

TEST(LanguageLimits, ArraysCountTheBytesOfTheirElementType) {
    // Ten million Integers take 20 MB; as many Variants would not fit.
    const ProgramRun integers = RunProgram(
        "Dim a(1 To 10000000) As Integer\nDim b(1 To 4000000) As Long\na(10000000) = 7\nb(1) = 8\n"
        "MsgBox a(10000000) + b(1) + UBound(a)");
    // 7 + 8 + 10000000, the UBound of a, gives 10000015, showing both large typed arrays were
    // allocated.
    EXPECT_THAT(integers.effects, ElementsAre("MsgBox: 10000015"));
    // The same count as Variants must fail with error 7 on the Dim itself, before the MsgBox.
    EXPECT_EQ(RunProgram("Dim v(1 To 10000000)\nMsgBox 1").outcome.number, 7);
}

TEST(LanguageLimits, AHugeArrayIsOutOfMemory) {
    // A hundred million Doubles is refused by ReDim with error 7.
    const ProgramRun run = RunProgram("Dim a() As Double\nReDim a(1 To 100000000)");
    EXPECT_EQ(run.outcome.number, 7);
}

TEST(LanguageLimits, EndlessRecursionIsOutOfStackSpace) {
    // Again calls itself with no end; the run must fail with error 28 instead of taking the test
    // process down.
    const ProgramRun run = RunProgram("Sub Form_Load()\n  Again 1\nEnd Sub\nSub Again(n)\n  Again n + 1\nEnd Sub\n");
    EXPECT_EQ(run.outcome.kind, basic::Outcome::Failed);
    EXPECT_EQ(run.outcome.number, 28);
    EXPECT_EQ(run.outcome.description, "Out of stack space");
}

// Programs that go deep, each compiled and run on a thread with a stack of
// 1 MB, the smallest the interpreter promises to stand: long runs of one
// operator work, nesting past what the stack holds is a problem, and calls
// past it are error 28.

std::string Repeated(const std::string& part, int times) {
    // Joins times copies of part; zero or fewer gives an empty text.
    std::string s;
    for (int i = 0; i < times; ++i)
        s += part;
    return s;
}

// One program run on a 1 MB stack.
struct DeepCase {
    std::string name;
    std::string program;
    // The shown lines, checked only when the program compiles.
    std::vector<std::string> effects;
    // Nonzero means the run must fail with this number; zero means it must not fail at all.
    int error = 0;
    // When set, compiling must fail and nothing else is checked.
    const char* problem = nullptr;  // a part of the first problem's message
};

void PrintTo(const DeepCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<DeepCase> DeepCases() {
    // The Form_Load that starts the recursion for the EndlessRecursion row.
    const std::string rounds = "Sub Form_Load()\n  Again 1\nEnd Sub\n";
    // The first rows are long flat chains of one operator that must run: "x = 1 / 1 / 1 ..." still
    // shows 1. The middle rows nest brackets, built-ins, signs or Not and must be refused as
    // compile problems. The last ones recurse at run time and must stop with error 28, the last
    // one recursing inside its own arguments before any call returns.
    return {
        {"ThirtyThousandJoins", "s = \"a\"" + Repeated(" & \"a\"", 30000) + "\nMsgBox Len(s)", {"MsgBox: 30001"}},
        {"FiftyThousandDivisions", "x = 1" + Repeated(" / 1", 50000) + "\nMsgBox x", {"MsgBox: 1"}},
        {"FiftyThousandPowers", "x = 1" + Repeated(" ^ 1", 50000) + "\nMsgBox x", {"MsgBox: 1"}},
        {"FiftyThousandAnds", "x = True" + Repeated(" And True", 50000) + "\nMsgBox x", {"MsgBox: True"}},
        {"FiftyThousandOrs", "x = 0" + Repeated(" Or 1", 50000) + "\nMsgBox x", {"MsgBox: 1"}},
        {"AConstOfThirtyThousandJoins",
         "Const C = \"a\"" + Repeated(" & \"a\"", 30000) + "\nSub Form_Load()\n  MsgBox Len(C)\nEnd Sub\n",
         {"MsgBox: 30001"}},
        {"ADeepConstant", "Const C = " + Repeated("(", 30000) + "1" + Repeated(")", 30000), {}, 0, "nested too deeply"},
        {"DeepBuiltIns", "x = " + Repeated("Abs(", 30000) + "1" + Repeated(")", 30000), {}, 0, "nested too deeply"},
        {"ManySigns", "x = " + Repeated("-", 50000) + "1", {}, 0, "nested too deeply"},
        {"ManyNots", "x = " + Repeated("Not ", 50000) + "1", {}, 0, "nested too deeply"},
        {"EndlessRecursion", rounds + "Sub Again(n)\n  Again n + 1\nEnd Sub\n", {}, 28},
        {"EndlessRecursionInsideEightBuiltIns",
         "Function F(n)\n  F = Abs(Abs(Abs(Abs(Abs(Abs(Abs(Abs(F(n + 1)))))))))\nEnd Function\n"
         "Sub Form_Load()\n  MsgBox F(1)\nEnd Sub\n",
         {}, 28},
        {"EndlessRecursionThroughAFunctionsArguments",
         "Function F(a, b)\n  F = F(Len(Mid(\"abc\", 1, F(a, b))), Abs(F(b, a)))\nEnd Function\n"
         "Sub Form_Load()\n  x = F(1, 2)\nEnd Sub\n",
         {}, 28},
    };
}

// Runs work on a thread of its own whose stack is bytes long.
void OnStackOf(std::size_t bytes, const std::function<void()>& work) {
    // A pthread is used because std::thread offers no way to choose the stack size.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    // A lambda with no captures converts to the plain function pointer pthread_create needs; work
    // passes through the void pointer and is cast back to a const std::function.
    auto start = [](void* data) -> void* {
        (*static_cast<const std::function<void()>*>(data))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, start, const_cast<std::function<void()>*>(&work)), 0);
    // Joining before returning keeps work, and whatever it captures by reference, alive for as
    // long as the thread runs.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

class DeepPrograms : public ::testing::TestWithParam<DeepCase> {};

TEST_P(DeepPrograms, NeitherCrashNorHangOnAStackOfOneMegabyte) {
    const DeepCase& c = GetParam();
    ProgramRun run;
    // The lambda writes into run by reference; this works because OnStackOf joins the thread
    // before it returns.
    OnStackOf(1024 * 1024, [&] { run = RunProgram(c.program); });
    if (c.problem) {
        ASSERT_FALSE(run.problems.empty());
        EXPECT_THAT(run.problems.front().message, HasSubstr(c.problem));
        return;
    }
    // gtest evaluates the streamed message only when the assertion fails, so front() is read only
    // when the list is not empty.
    ASSERT_TRUE(run.problems.empty()) << run.problems.front().message;
    EXPECT_THAT(run.effects, ElementsAreArray(c.effects));
    if (c.error) {
        EXPECT_EQ(run.outcome.kind, basic::Outcome::Failed);
        EXPECT_EQ(run.outcome.number, c.error);
    } else {
        // Any outcome but Failed passes, so a program may end Done or Ended here.
        EXPECT_NE(run.outcome.kind, basic::Outcome::Failed) << run.outcome.description;
    }
}

INSTANTIATE_TEST_SUITE_P(Deep, DeepPrograms, ::testing::ValuesIn(DeepCases()),
                         [](const auto& info) { return info.param.name; });

TEST(LanguageLimits, CompilingOnItsOwnStackGivesWhatCompilingGives) {
    // One nesting problem among lines that are fine: Totl = 1 and reading y are no problems
    // without Option Explicit, so exactly one problem is expected.
    const std::string program = "Sub Form_Load()\n  x = " + Repeated("(", 30000) + "1" + Repeated(")", 30000) +
                                "\n  Totl = 1\nEnd Sub\nSub Other()\n  MsgBox y\nEnd Sub\n";
    basic::CompileResult own;
    // A 256 KB stack is a quarter of the smallest promised above; CompileOnOwnStack must still
    // give the same result as Compile on the test's own stack.
    OnStackOf(256 * 1024, [&] { own = basic::CompileOnOwnStack(program); });
    const basic::CompileResult here = basic::Compile(program);
    ASSERT_EQ(own.problems.size(), 1u);
    // Only the first messages are compared, after checking that the own-stack run has exactly one.
    EXPECT_EQ(own.problems.front().message, here.problems.front().message);
    const basic::CompileResult fine = basic::CompileOnOwnStack("Sub Form_Load()\n  MsgBox y\nEnd Sub\n");
    ASSERT_TRUE(fine.program);
    // Reading y, which was never set, compiles with one warning whose subject is the variable's
    // name.
    ASSERT_EQ(fine.warnings.size(), 1u);
    EXPECT_EQ(fine.warnings.front().subject, "y");
}

TEST(LanguageLimits, AStepBudgetCutsAnEndlessLoopOff) {
    RecordingHost host;
    // The trailing arguments are no clicks and a budget of 5000 steps, which the endless loop must
    // use up exactly.
    const ProgramRun run = RunProgram("Do\n  n = n + 1\nLoop", host, 0, 5000);
    EXPECT_EQ(run.outcome.kind, basic::Outcome::OutOfSteps);
    EXPECT_EQ(run.outcome.steps, 5000u);
    EXPECT_GE(run.outcome.line, 2);
}

TEST(LanguageLimits, ALimitHitOnceLeavesTheNextRunWhole) {
    // This run fails with error 7; the next one needs ten million characters, which only fits if
    // nothing counted against the first run's budget is left over.
    RunProgram("s = String(1000000, \"x\")\nDo\n  s = s & s\nLoop");
    const ProgramRun run = RunProgram("s = String(10000000, \"x\")\nMsgBox Len(s)");
    EXPECT_THAT(run.effects, ElementsAre("MsgBox: 10000000"));
}

TEST(LanguageLimits, AStopFromAnotherThreadEndsAnEndlessLoop) {
    // Compiled and run by hand rather than through RunProgram, so another thread can reach the
    // Machine while it runs.
    const basic::CompileResult compiled = basic::Compile("Sub Form_Load()\n  Do\n  Loop\nEnd Sub\n");
    ASSERT_TRUE(compiled.program);
    RecordingHost host;
    basic::Machine machine(compiled.program, host);
    // The stop may arrive before or after Start begins; the test expects Stopped either way, so a
    // request made before Start must still take effect.
    std::thread stopper([&machine] { machine.RequestStop(); });
    const basic::Outcome outcome = machine.Start();
    stopper.join();
    EXPECT_EQ(outcome.kind, basic::Outcome::Stopped);
    // Finished must report true once Start has returned with Stopped.
    EXPECT_TRUE(machine.Finished());
}

} // namespace
