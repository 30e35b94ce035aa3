// The code editor on the offscreen platform, driven by keys: redo, comments
// toggled with Ctrl+/, find and replace, the zoom keys, Alt and Ctrl+Tab left
// to the window, the shaded caret line and its block's opening line, and the
// fixed-width text of the chosen size.

#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/CodeEdit.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A form with nothing of its own, so the fixture can have the application create one.
class PlainForm : public TForm {
  public:
    explicit PlainForm(TComponent* owner) : TForm(owner) {}
};

// Builds a shown form holding an editor and a button below it, with the editor focused. It then
// finds by object name the Qt widgets the tests drive.
class CodeEditTest : public testing::Test {
  protected:
    CodeEditTest() {
        // CreateForm fills form, which starts null; every line below uses it.
        application.CreateForm(form);
        form->SetKeyPreview(true);
        edit = new TCodeEdit(form);
        edit->SetParent(form);
        edit->SetBounds(0, 0, 400, 300);
        // The only other focusable control, so focus leaving the editor has one place to land.
        button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(0, 310, 80, 25);
        form->Show();
        edit->SetFocus();
        // The editor's widget is a QPlainTextEdit; cursor, selection and shade checks read it
        // directly.
        view = qobject_cast<QPlainTextEdit*>(edit->Widget());
        // Looked up once here, so the find bar's fields and label exist before any key opens the
        // bar.
        findField = edit->Widget()->findChild<QLineEdit*>("findField");
        replaceField = edit->Widget()->findChild<QLineEdit*>("replaceField");
        findStatus = edit->Widget()->findChild<QLabel*>("findStatus");
    }

    // The widget with the keys in the editor's window.
    QWidget* Focus() const { return view->window()->focusWidget(); }

    // Sends the key to whichever widget holds focus, so keys reach the find field while the bar
    // has focus, as a user's keys would.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus(), Qt::Key(key), modifiers);
    }

    // Anchor at from, caret at to; equal values leave a bare caret.
    void Select(int from, int to) {
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
    }

    QString Selected() const { return view->textCursor().selectedText(); }

    TApplication application;
    ScriptedDialogs dialogs;
    PlainForm* form = nullptr;
    TCodeEdit* edit;
    TButton* button;
    QPlainTextEdit* view;
    QLineEdit* findField;
    QLineEdit* replaceField;
    QLabel* findStatus;
};

TEST_F(CodeEditTest, CtrlYAndCtrlShiftZRedoWhatCtrlZUndid) {
    QTest::keyClicks(view, "x = 1");
    // One Ctrl+Z below empties this text, so the typing undoes as one step.
    const std::string typed = edit->Code();
    using Keys = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    // Each redo key gets its own Ctrl+Z first. The second pass starts from the text the first redo
    // brought back.
    for (const auto& [key, modifiers] :
         {Keys{Qt::Key_Y, Qt::ControlModifier}, Keys{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}}) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->Code(), "");
        Key(key, modifiers);
        EXPECT_EQ(edit->Code(), typed);
    }
}

struct CommentCase {
    const char* before;
    int selectFrom, selectTo; // a caret when equal
    const char* after;
};

class CommentToggle : public CodeEditTest, public testing::WithParamInterface<CommentCase> {};

// After the toggle, a single Ctrl+Z must bring back the original, so the change to every line is
// one undo step.
TEST_P(CommentToggle, CtrlSlashCommentsTheLinesOutOrBackInAsOneUndoStep) {
    const CommentCase& c = GetParam();
    edit->LoadCode(c.before);
    Select(c.selectFrom, c.selectTo);
    Key(Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(edit->Code(), c.after);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->Code(), c.before);
}

// Third case: "a = 1\n" and "b = 2\n" are 6 characters each, so offset 12 is the start of "c = 3"
// and that line stays as it is. Second case: 24 falls inside "End If", so that partly selected
// line is commented too.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommentToggle,
    testing::Values(
        // The caret's line alone, at its own indentation.
        CommentCase{"Sub A()\n   x = 1\nEnd Sub", 12, 12, "Sub A()\n   ' x = 1\nEnd Sub"},
        // Lines at the least indentation among them; a blank line stays blank.
        CommentCase{"If a Then\n   x = 1\n\nEnd If", 0, 24, "' If a Then\n'    x = 1\n\n' End If"},
        // A selection ending at the start of a line leaves that line alone.
        CommentCase{"a = 1\nb = 2\nc = 3", 0, 12, "' a = 1\n' b = 2\nc = 3"},
        // All comments: back in, with or without the blank after the mark.
        CommentCase{"   ' x = 1\n   'y = 2", 0, 20, "   x = 1\n   y = 2"},
        // Some comments among code: all are commented out once more.
        CommentCase{"' x = 1\ny = 2", 0, 13, "' ' x = 1\n' y = 2"}));

// Toggling twice returns the exact text, including the blank after each mark and the original
// indentation.
TEST_F(CodeEditTest, CtrlSlashAgainPutsTheSelectedLinesBack) {
    const std::string code = "For i = 1 To 3\n   x = i\nNext";
    edit->LoadCode(code);
    Select(0, int(code.size()));
    Key(Qt::Key_Slash, Qt::ControlModifier);
    Key(Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(edit->Code(), code);
}

TEST_F(CodeEditTest, CtrlFFindsFromTheCaretGoesOnFromTheTopAndEscGoesBackToTheCode) {
    edit->LoadCode("Total = 1\nMsgBox total\ntotal = Total + 1");
    edit->PutCaret(1, 3);
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(findField->isVisible());
    EXPECT_EQ(Focus(), findField);
    EXPECT_FALSE(replaceField->isVisible());
    QTest::keyClicks(findField, "total");
    // Typing finds as it goes, and case does not count.
    EXPECT_EQ(view->textCursor().selectionStart(), 17);
    Key(Qt::Key_Return);
    EXPECT_EQ(view->textCursor().selectionStart(), 23);
    Key(Qt::Key_F3);
    EXPECT_EQ(view->textCursor().selectionStart(), 31);
    EXPECT_EQ(findStatus->text(), "");
    // Nothing lies after 31, so the search wraps to 0 and says so. The empty status just above
    // shows that no message appears without a wrap.
    Key(Qt::Key_Return);
    EXPECT_EQ(view->textCursor().selectionStart(), 0);
    EXPECT_EQ(findStatus->text(), "Started again from the top");
    // Shift searches upward; from 0 there is nothing above, so it wraps to the last match at 31.
    Key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(view->textCursor().selectionStart(), 31);
    EXPECT_EQ(findStatus->text(), "Started again from the bottom");
    Key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(view->textCursor().selectionStart(), 23);

    // Escape hides the bar and hands focus back to the view.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(findField->isVisible());
    EXPECT_EQ(Focus(), view);
    // F3 in the code finds the next one without the bar.
    Key(Qt::Key_F3);
    // The field's text is kept, so F3 moves from the selection at 23 to 31.
    EXPECT_EQ(view->textCursor().selectionStart(), 31);
    EXPECT_FALSE(findField->isVisible());
    EXPECT_EQ(Focus(), view);
}

TEST_F(CodeEditTest, FindSaysWhenTheTextIsNotThereAndStartsFromTheSelection) {
    edit->LoadCode("Dim Score As Integer\nScore = 10");
    // Offsets 4 to 9 select "Score", and opening the bar copies that selection into the field.
    Select(4, 9);
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(findField->text(), "Score");
    QTest::keyClicks(findField, "Board");
    EXPECT_EQ(findStatus->text(), "Not found");
    EXPECT_EQ(edit->Code(), "Dim Score As Integer\nScore = 10");
}

TEST_F(CodeEditTest, F3WithNothingToFindOpensTheBarWhereTabGoesFromFieldToButton) {
    edit->LoadCode("x = 1");
    // With no search text, F3 opens the bar instead of searching.
    Key(Qt::Key_F3);
    EXPECT_TRUE(findField->isVisible());
    EXPECT_EQ(Focus(), findField);
    // Tab moves between bar controls rather than typing; the unchanged code below shows no tab
    // reached the editor.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), edit->Widget()->findChild<QPushButton*>("findNextButton"));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), findField);
    EXPECT_EQ(edit->Code(), "x = 1");
}

TEST_F(CodeEditTest, CtrlHReplacesOneAtATimeOrAllAsOneUndoStep) {
    const std::string code = "n = 1\nMsgBox N\nn = n + 1";
    edit->LoadCode(code);
    Key(Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(replaceField->isVisible());
    // Find as you type selects the "n" at 0, which gives the Return below a match to replace.
    QTest::keyClicks(findField, "n");
    // Tab goes on from the find field to the replace field.
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), replaceField);
    QTest::keyClicks(replaceField, "count");
    // Enter in the replace field replaces the match found, then finds the next.
    Key(Qt::Key_Return);
    EXPECT_EQ(edit->Code(), "count = 1\nMsgBox N\nn = n + 1");
    EXPECT_EQ(Selected(), "N");

    edit->LoadCode(code);
    findField->setFocus();
    edit->Widget()->findChild<QPushButton*>("replaceAllButton")->click();
    // Matching ignores case, so "N" counts too: matches at 0, 13, 15 and 19 make 4.
    EXPECT_EQ(edit->Code(), "count = 1\nMsgBox count\ncount = count + 1");
    EXPECT_EQ(findStatus->text(), "4 replaced");
    // Ctrl+Z must reach the view, and a single press undoes all four replacements.
    view->setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->Code(), code);
}

TEST_F(CodeEditTest, ReplacingWithTextThatHoldsTheSearchEnds) {
    edit->LoadCode("a a");
    Key(Qt::Key_H, Qt::ControlModifier);
    QTest::keyClicks(findField, "a");
    QTest::keyClicks(replaceField, "aa");
    edit->Widget()->findChild<QPushButton*>("replaceAllButton")->click();
    // Each inserted "aa" is skipped after replacing, so the two original matches give exactly two
    // replacements.
    EXPECT_EQ(edit->Code(), "aa aa");
    EXPECT_EQ(findStatus->text(), "2 replaced");
}

TEST_F(CodeEditTest, AltWithALetterTypesNothing) {
    edit->LoadCode("x");
    // Alt with a letter, also with Shift, must reach the editor yet insert nothing; the code stays
    // "x".
    for (int key : {Qt::Key_B, Qt::Key_Q, Qt::Key_R})
        Key(key, Qt::AltModifier);
    Key(Qt::Key_B, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->Code(), "x");
}

TEST_F(CodeEditTest, CtrlTabLeavesTheEditorAndCtrlShiftTabComesBack) {
    // Ctrl+Tab leaves the editor instead of typing a tab; the empty code below confirms nothing
    // was inserted.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focus(), button->Widget());
    EXPECT_EQ(edit->Code(), "");
    button->SetFocus();
    QTest::keyClick(button->Widget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), view);
    // Ctrl+Shift+Tab also leaves the editor; with only the button beside it, focus lands there
    // again.
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Focus(), button->Widget());
    EXPECT_EQ(edit->Code(), "");
}

// The key, its modifiers, and the one step OnZoom must receive: 1 to enlarge, -1 to shrink, 0 for
// Ctrl+0.
struct ZoomCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    int step;
};

class ZoomKeys : public CodeEditTest, public testing::WithParamInterface<ZoomCase> {};

// The editor only reports the step through OnZoom; its own point size and text stay unchanged.
TEST_P(ZoomKeys, AskTheWindowForAnotherSizeAndTypeNothing) {
    std::vector<int> steps;
    edit->OnZoom = [&](int step) { steps.push_back(step); };
    const int size = edit->PointSize();
    Key(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(steps, std::vector<int>{GetParam().step});
    EXPECT_EQ(edit->PointSize(), size);
    EXPECT_EQ(edit->Code(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ZoomKeys,
    testing::Values(ZoomCase{Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 1},
                    ZoomCase{Qt::Key_Equal, Qt::ControlModifier, 1},
                    ZoomCase{Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 1},
                    ZoomCase{Qt::Key_Minus, Qt::ControlModifier, -1},
                    ZoomCase{Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, -1},
                    ZoomCase{Qt::Key_0, Qt::ControlModifier, 0}));

// Wheel deltas are in eighths of a degree, so 120 is one notch. The two 60s add up to one step,
// giving {1, -1, 1}.
TEST_F(CodeEditTest, CtrlWheelAsksForAStepANotch) {
    std::vector<int> steps;
    edit->OnZoom = [&](int step) { steps.push_back(step); };
    const QPointF at(50, 50);
    auto turn = [&](int delta) {
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    };
    turn(120);
    turn(-120);
    turn(60);
    turn(60);
    EXPECT_EQ(steps, (std::vector<int>{1, -1, 1}));
}

// The viewport's x is where the left margin ends, so a larger font must push it right. The 120
// empty lines give the editor a long document to lay out.
TEST_F(CodeEditTest, TheTextIsFixedWidthAtTheChosenSizeAndTheMarginFollows) {
    edit->LoadCode(std::string(120, '\n'));
    EXPECT_TRUE(QFontInfo(view->font()).fixedPitch());
    const int marginBefore = view->viewport()->x();
    edit->SetPointSize(24);
    EXPECT_EQ(edit->PointSize(), 24);
    EXPECT_EQ(view->font().pointSize(), 24);
    EXPECT_GT(view->viewport()->x(), marginBefore);
    // The find bar keeps the window's font.
    EXPECT_NE(findField->font().pointSize(), 24);
}

// The background of each shaded line, as the view draws them.
std::map<int, QColor> Shades(const QPlainTextEdit& view) {
    std::map<int, QColor> shades;
    for (const QTextEdit::ExtraSelection& selection : view.extraSelections())
        shades[selection.cursor.blockNumber() + 1] = selection.format.background().color();
    return shades;
}

TEST_F(CodeEditTest, TheCaretLineAndItsOpenerAreShadedUnderTheRunAndErrorMarks) {
    edit->ClosesBlock = [](const std::string& line) { return line.find("End") != std::string::npos; };
    edit->MatchingOpener = [](const std::vector<std::string>&, int) { return 0; };
    edit->LoadCode("If a Then\n   x = 1\nEnd If\ny = 2");
    edit->PutCaret(2, 1);
    auto shades = Shades(*view);
    ASSERT_EQ(shades.size(), 1u);
    const QColor caretLine = shades.at(2);
    EXPECT_NE(caretLine, view->palette().color(QPalette::Base));

    edit->PutCaret(3, 1);
    shades = Shades(*view);
    ASSERT_EQ(shades.size(), 2u);
    EXPECT_EQ(shades.at(3), caretLine);
    const QColor opener = shades.at(1);
    EXPECT_NE(opener, caretLine);

    // The error and the line about to run are drawn over the soft shades.
    edit->SetErrorLine(1);
    edit->SetCurrentLine(3);
    // The two soft shades come first and the marks after, so the error (block 0, pink) and the run
    // line (block 2, yellow) are drawn over them.
    const auto selections = view->extraSelections();
    ASSERT_EQ(selections.size(), 4);
    EXPECT_EQ(selections[2].cursor.blockNumber(), 0);
    EXPECT_EQ(selections[2].format.background().color(), QColor(255, 200, 200));
    EXPECT_EQ(selections[3].cursor.blockNumber(), 2);
    EXPECT_EQ(selections[3].format.background().color(), QColor(255, 255, 150));
}

TEST_F(CodeEditTest, AScreenReaderFindsTheCodeUnderTheEditorsName) {
    edit->SetAccessibleName("Program");
    EXPECT_EQ(view->accessibleName(), "Program");
    // Setting the run line also updates the description a screen reader announces.
    edit->SetCurrentLine(1);
    EXPECT_EQ(view->accessibleDescription(), "Paused before line 1");
}

} // namespace
