// The block rules an editor uses: which lines open a block, which close or
// continue one, and which line opened the block a closing line belongs to.

#include "basic/Editing.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// One row of the line table: a source line and the answers OpensBlock, ClosesBlock and
// SitsInsideOpener must give for it. The three answers are independent, so a line can both open
// and close, as ElseIf, Else and Case do: each ends the part before it and starts the next.
struct LineCase {
    const char* line;
    bool opens;
    bool closes;
    // True in the table only for the three Case lines, the parts that sit inside the Select Case
    // that opened them.
    bool insideOpener;
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

// Each predicate gets the raw line, leading blanks and trailing comments included, so the rules
// must skip these themselves.
TEST_P(LineRules, SaysWhatTheLineDoesToItsBlock) {
    const LineCase& c = GetParam();
    EXPECT_EQ(basic::OpensBlock(c.line), c.opens);
    EXPECT_EQ(basic::ClosesBlock(c.line), c.closes);
    EXPECT_EQ(basic::SitsInsideOpener(c.line), c.insideOpener);
}

// A line whose block opens and closes on it, such as a one-line If or "Do: Loop", neither opens
// nor closes. Keywords count only as whole words (Nextone, Double, Elsewhere and endpoint stay
// plain statements) and not inside quotes or after an apostrophe or Rem. A label before a colon
// still lets Do open. Case and leading blanks don't matter. A bare End, an Exit or a Static
// variable is no block line, and the empty line is false three times.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineRules,
    ::testing::Values(
        LineCase{"If x > 1 Then", true, false, false}, LineCase{"   if x then ' a comment", true, false, false},
        LineCase{"If x Then y = 1", false, false, false}, LineCase{"If x Then y = 1: z = 2", false, false, false},
        LineCase{"If x Then Exit For: Next", false, false, false}, LineCase{"ElseIf x Then", true, true, false},
        LineCase{"Else", true, true, false}, LineCase{"Else ' the rest", true, true, false},
        LineCase{"End If", false, true, false}, LineCase{"  END IF", false, true, false},
        LineCase{"End", false, false, false}, LineCase{"End Sub", false, true, false},
        LineCase{"End Function", false, true, false}, LineCase{"End Select", false, true, false},
        LineCase{"Select Case Month(Now)", true, false, false}, LineCase{"Case 1", true, true, true},
        LineCase{"Case Else", true, true, true}, LineCase{"Case Is > 3: x = 1", true, true, true},
        LineCase{"For i = 1 To 10", true, false, false}, LineCase{"For Each x In a", true, false, false},
        LineCase{"Next", false, true, false}, LineCase{"Next i", false, true, false},
        LineCase{"For i = 1 To 100: MsgBox i: Next", false, false, false},
        LineCase{"Do", true, false, false}, LineCase{"Do While x < 3", true, false, false},
        LineCase{"Do: Loop", false, false, false}, LineCase{"Loop Until x = 3", false, true, false},
        LineCase{"While x", true, false, false}, LineCase{"Wend", false, true, false},
        LineCase{"Sub Form_Load()", true, false, false}, LineCase{"Private Sub Command1_Click()", true, false, false},
        LineCase{"Public Function Twice(n As Integer) As Integer", true, false, false},
        LineCase{"Static Sub Count()", true, false, false}, LineCase{"Static n As Integer", false, false, false},
        LineCase{"Exit Sub", false, false, false}, LineCase{"Exit For", false, false, false},
        LineCase{"Form1.Caption = \"x\"", false, false, false}, LineCase{"Nextone = 5", false, false, false},
        LineCase{"Double = 1", false, false, false}, LineCase{"Elsewhere = 2", false, false, false},
        LineCase{"endpoint = 3", false, false, false}, LineCase{"MsgBox \"Next: Loop\"", false, false, false},
        LineCase{"' For i = 1 To 3", false, false, false}, LineCase{"Rem Next", false, false, false},
        LineCase{"x = 1: Rem Next", false, false, false}, LineCase{"Again: Do", true, false, false},
        LineCase{"", false, false, false}));

// Splits a program at each newline into the zero-based line list MatchingOpener takes; getline
// drops the newline, and a text ending in one gets no empty last entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A program, the zero-based index of a line in it, and the index MatchingOpener must return for
// that line, -1 when there is no opener.
struct OpenerCase {
    const char* program;
    int line;
    int opener;
};

class Openers : public ::testing::TestWithParam<OpenerCase> {};

TEST_P(Openers, FindTheLineThatOpenedTheBlock) {
    const OpenerCase& c = GetParam();
    // The program is streamed into the failure message because a row is otherwise known only by
    // its index.
    EXPECT_EQ(basic::MatchingOpener(Lines(c.program), c.line), c.opener) << c.program;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Openers,
    ::testing::Values(
        // The plain cases, each closer with its own opener.
        OpenerCase{"Sub A()\n   If x Then\n      y = 1\n   End If\nEnd Sub", 3, 1},
        OpenerCase{"Sub A()\n   If x Then\n      y = 1\n   End If\nEnd Sub", 4, 0},
        OpenerCase{"For i = 1 To 3\n   x = i\nNext i", 2, 0}, OpenerCase{"Do\n   x = 1\nLoop Until x", 2, 0},
        OpenerCase{"While x\n   x = 0\nWend", 2, 0},
        OpenerCase{"Function F()\n   F = 1\nEnd Function", 2, 0},
        // Else and ElseIf find the If past the other parts of the same block,
        // and past an inner If with its own Else.
        OpenerCase{"If a Then\n   x\nElseIf b Then\n   y\nElse\n   z\nEnd If", 4, 0},
        OpenerCase{"If a Then\n   x\nElseIf b Then\n   y\nElse\n   z\nEnd If", 6, 0},
        OpenerCase{"If a Then\n   If b Then\n      x\n   Else\n      y\n   End If\nElse", 6, 0},
        // Every Case and the End Select find the Select Case, past nested ones.
        OpenerCase{"Select Case n\n   Case 1\n      x\n   Case 2", 3, 0},
        OpenerCase{"Select Case n\n   Case 1\n      Select Case m\n         Case 5\n      End Select\n   Case Else",
                   5, 0},
        OpenerCase{"Select Case n\n   Case 1\n      Select Case m\n         Case 5\n      End Select", 4, 2},
        // Nested loops, and several statements on one line.
        OpenerCase{"For i = 1 To 3\n   For j = 1 To 3\n   Next j\nNext i", 3, 0},
        OpenerCase{"For i = 1 To 3\n   For j = 1 To 3: x = j: Next\nNext i", 2, 0},
        OpenerCase{"Do\n   If x Then y = 1\nLoop", 2, 0},
        // A block left open inside is passed over.
        OpenerCase{"For i = 1 To 3\n   If x Then\n      y = 1\nNext", 3, 0},
        OpenerCase{"Sub A()\n   Do\n      x = 1\nEnd Sub", 3, 0},
        // Nothing to match: no opener, a procedure's edge, a line that closes nothing.
        OpenerCase{"x = 1\nEnd If", 1, -1}, OpenerCase{"If a Then\nEnd Sub\nSub B()\n   Else", 3, -1},
        OpenerCase{"Sub A()\nEnd Sub\nEnd Sub", 2, -1}, OpenerCase{"Sub A()\nEnd Function", 1, -1},
        OpenerCase{"If a Then\n   x = 1", 1, -1}, OpenerCase{"If a Then", 5, -1}));

} // namespace
