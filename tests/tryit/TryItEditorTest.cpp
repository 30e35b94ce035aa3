// The Try-it window's editor with the language's block rules, typed into key
// by key: closing lines move under their openers as they are typed and at
// Enter, Enter indents after them as a beginner expects, and the learner's
// own choice of indentation (Shift+Tab, blanks, undo) is kept.

#include "tryit/TryIt.h"
#include "tests/tryit/TryItHomes.h"

#include "platform/vcl/Application.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>


namespace {

// Each test types into the learner's own program, starting from an empty editor.
class TryItEditor : public TryItHomes {
  protected:
    void SetUp() override {
        TryItHomes::SetUp();
        // The learner's own program, emptied: the keys are typed from scratch.
        OpenTryIt("");
        // OpenTryIt("") fills the editor with the new program's starting text, so it is cleared
        // here before any key is typed.
        TryIt->Editor->LoadCode("");
    }

    // Types the keys into the editor: text as it stands, and {Enter},
    // {ShiftTab}, {Backspace} and {Undo} (Ctrl+Z) as those keys.
    static void Type(const std::string& keys) {
        // Shift+Tab is sent as Key_Backtab with the Shift modifier, which is how Qt reports that
        // key.
        static const std::pair<std::string, std::pair<Qt::Key, Qt::KeyboardModifiers>> Named[] = {
            {"{Enter}", {Qt::Key_Return, Qt::NoModifier}},
            {"{ShiftTab}", {Qt::Key_Backtab, Qt::ShiftModifier}},
            {"{Backspace}", {Qt::Key_Backspace, Qt::NoModifier}},
            {"{Undo}", {Qt::Key_Z, Qt::ControlModifier}}};
        QWidget* editor = TryIt->Editor->Widget();
        std::size_t at = 0;
        // At each position, a name that matches is sent as its key and skipped over. Otherwise the
        // plain text up to the next '{' or the end is typed. For example, "x{Enter}y" types "x",
        // presses Return, then types "y".
        while (at < keys.size()) {
            bool named = false;
            for (const auto& [name, key] : Named)
                if (keys.compare(at, name.size(), name) == 0) {
                    QTest::keyClick(editor, key.first, key.second);
                    at += name.size();
                    named = true;
                }
            if (named)
                continue;
            // find gives npos when no '{' is left, and std::min turns that into the end of the
            // string.
            const std::size_t next = std::min(keys.find('{', at), keys.size());
            QTest::keyClicks(editor, QString::fromStdString(keys.substr(at, next - at)));
            at = next;
        }
    }
};

struct TypingCase {
    const char* name;
    const char* keys;
    const char* code;
};

// Gives gtest the case's name to print instead of the bytes of the struct.
void PrintTo(const TypingCase& typing, std::ostream* os) {
    *os << typing.name;
}

class Typing : public TryItEditor, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, LeavesTheLinesWhereABeginnerExpects) {
    // The whole text is compared, so the indentation of every line is checked. One level is three
    // blanks.
    Type(GetParam().keys);
    EXPECT_EQ(TryIt->Editor->Code(), GetParam().code);
}

// Some cases check that nothing moves: an End If with no If open in its procedure, a loop written
// on one line, and a word that only begins like Else. Others check that the learner's own change
// to the indent wins, whether made with Shift+Tab, Backspace or undo.
INSTANTIATE_TEST_SUITE_P(
    Blocks, Typing,
    ::testing::Values(
        TypingCase{"EndIfMovesBack", "If x Then{Enter}y = 1{Enter}End If", "If x Then\n   y = 1\nEnd If"},
        TypingCase{"EnterAfterEndIfStaysLevel", "If x Then{Enter}y = 1{Enter}End If{Enter}z = 2",
                   "If x Then\n   y = 1\nEnd If\nz = 2"},
        TypingCase{"ElseAndElseIfMoveBackAndIndentWhatFollows",
                   "If x Then{Enter}y = 1{Enter}ElseIf x > 2 Then{Enter}y = 2{Enter}Else{Enter}y = 3{Enter}End If",
                   "If x Then\n   y = 1\nElseIf x > 2 Then\n   y = 2\nElse\n   y = 3\nEnd If"},
        TypingCase{"CaseSitsOneStepInFromSelectCase",
                   "Select Case n{Enter}Case 1{Enter}x = 1{Enter}Case Else{Enter}x = 2{Enter}End Select",
                   "Select Case n\n   Case 1\n      x = 1\n   Case Else\n      x = 2\nEnd Select"},
        TypingCase{"NextAndEndSubInAProcedure",
                   "Sub Form_Load(){Enter}For i = 1 To 3{Enter}x = i{Enter}Next i{Enter}End Sub",
                   "Sub Form_Load()\n   For i = 1 To 3\n      x = i\n   Next i\nEnd Sub"},
        TypingCase{"LoopWendAndEndFunction",
                   "Function F(){Enter}Do{Enter}x = x + 1{Enter}Loop Until x > 3{Enter}While x{Enter}x = 0{Enter}"
                   "Wend{Enter}End Function",
                   "Function F()\n   Do\n      x = x + 1\n   Loop Until x > 3\n   While x\n      x = 0\n   Wend\n"
                   "End Function"},
        TypingCase{"AnyCase", "if a then{Enter}b{Enter}end if", "if a then\n   b\nend if"},
        TypingCase{"ALoopOnOneLineIndentsNothing", "For i = 1 To 3: x = i: Next{Enter}y",
                   "For i = 1 To 3: x = i: Next\ny"},
        TypingCase{"NoOpenerInTheProcedureNoMove", "Sub A(){Enter}x = 1{Enter}End If", "Sub A()\n   x = 1\n   End If"},
        TypingCase{"ShiftTabAfterTheMoveIsKept",
                   "If a Then{Enter}If b Then{Enter}x{Enter}End If{ShiftTab}{Enter}y",
                   "If a Then\n   If b Then\n      x\nEnd If\ny"},
        TypingCase{"UndoTakesTheMoveBackAndEnterKeepsIt", "If a Then{Enter}x{Enter}End If{Undo}{Enter}y",
                   "If a Then\n   x\n   End If\n   y"},
        TypingCase{"BlanksTheLearnerSetAreKept", "If a Then{Enter}x{Enter}{Backspace}End If",
                   "If a Then\n   x\n  End If"},
        TypingCase{"AWordThatOnlyBeganLikeOneGoesBackAtEnter", "If a Then{Enter}Elsewhere = 1{Enter}y",
                   "If a Then\n   Elsewhere = 1\n   y"}));

// The move back is a step of its own in the undo history, so one Ctrl+Z restores the three blanks
// and leaves the typed words in place.
TEST_F(TryItEditor, OneUndoTakesBackOnlyTheMove) {
    Type("If a Then{Enter}x{Enter}End If");
    ASSERT_EQ(TryIt->Editor->Code(), "If a Then\n   x\nEnd If");
    Type("{Undo}");
    EXPECT_EQ(TryIt->Editor->Code(), "If a Then\n   x\n   End If");
}

TEST_F(TryItEditor, EnterMovesAClosingLineTypedOnButNotOneOnlyVisited) {
    // Column 10 is just after "   End If", which is three blanks and six characters. Pressing
    // Enter on a closing line only visited leaves it where it is, and the new line keeps its three
    // blanks.
    TryIt->Editor->LoadCode("If a Then\n   x = 1\n   End If");
    TryIt->Editor->PutCaret(3, 10);
    Type("{Enter}");
    EXPECT_EQ(TryIt->Editor->Code(), "If a Then\n   x = 1\n   End If\n   ");

    TryIt->Editor->LoadCode("If a Then\n   x = 1\n   End If");
    TryIt->Editor->PutCaret(3, 10);
    // Typing on the line before Enter makes it count as edited, so Enter moves it back under its
    // If.
    Type(" ' done{Enter}");
    EXPECT_EQ(TryIt->Editor->Code(), "If a Then\n   x = 1\nEnd If ' done\n");
}

TEST_F(TryItEditor, UpFromANewLineStartsFromItsColumn) {
    // The caret ends on the empty line after End Sub, at its first column.
    Type("Sub A(){Enter}x = 12345{Enter}End Sub{Enter}");
    QWidget* editor = TryIt->Editor->Widget();
    QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Up);
    Type("y");
    EXPECT_EQ(TryIt->Editor->Code(), "Sub A()\ny   x = 12345\nEnd Sub\n");
}

} // namespace
