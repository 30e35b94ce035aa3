// What the Try-it window decides without a window: which programs would lose
// work if replaced, how a program file's bytes become the editor's text, and
// where the controls go for any size of the window.

#include "tryit/ProgramDocument.h"
#include "tryit/TryItLayout.h"

#include <gtest/gtest.h>

namespace {

// One row of the saving table: a document, the text the editor holds, and whether replacing that
// text would ask to save first.
struct SavingCase {
    const char* name;
    ProgramDocument document;
    std::string editorText;
    bool needsSaving;
};

class NeedsSaving : public ::testing::TestWithParam<SavingCase> {};

TEST_P(NeedsSaving, OnlyWhenReplacingWouldLoseWork) {
    // needsSaving compares the editor's text with what the document itself holds: the text an
    // example came with or a file had when last loaded or saved.
    EXPECT_EQ(GetParam().document.needsSaving(GetParam().editorText), GetParam().needsSaving);
}

const std::string Saved = "Sub Form_Load()\nEnd Sub\n";

INSTANTIATE_TEST_SUITE_P(
    Documents, NeedsSaving,
    ::testing::Values(
        SavingCase{"ChangedExampleIsKeptAnyway", ProgramDocument::ForExample(Saved), "changed", false},
        SavingCase{"NewProgramAsItCame", ProgramDocument::Unsaved(), ProgramDocument::NewProgramText, false},
        SavingCase{"EmptyOwnProgram", ProgramDocument::Unsaved(), " \n\n", false},
        SavingCase{"OwnProgramWithWork", ProgramDocument::Unsaved(), "MsgBox 1\n", true},
        SavingCase{"FileAsSaved", ProgramDocument::ForFile("/tmp/a.bas", Saved), Saved, false},
        // The editor may hold the text without its last line feed.
        SavingCase{"FileAsSavedWithoutLastLineFeed", ProgramDocument::ForFile("/tmp/a.bas", Saved),
                   "Sub Form_Load()\nEnd Sub", false},
        SavingCase{"ChangedFile", ProgramDocument::ForFile("/tmp/a.bas", Saved), Saved + "'\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving an example turns it into a file. The store key it had as an example is then empty,
// fileName keeps only the last part of the path, and the saved text becomes what later text is
// compared with.
TEST(ProgramDocument, SavingAnExampleMakesItAFileThatNeedsNoSaving) {
    ProgramDocument document = ProgramDocument::ForExample(Saved);
    EXPECT_FALSE(document.storeKey().empty());
    document.savedAs("/home/ann/Documents/guess.bas", "MsgBox 1");
    EXPECT_EQ(document.kind(), ProgramDocument::Kind::File);
    EXPECT_EQ(document.fileName(), "guess.bas");
    EXPECT_TRUE(document.storeKey().empty());
    // "MsgBox 1" was saved without a last line feed, yet "MsgBox 1\n" needs no saving, by the same
    // rule as the row above. A different text, however, counts as changed.
    EXPECT_FALSE(document.needsSaving("MsgBox 1\n"));
    EXPECT_TRUE(document.changedSince("MsgBox 2\n"));
}

struct FileTextCase {
    const char* name;
    std::string bytes;
    // std::nullopt means the bytes are refused as not being text at all.
    std::optional<std::string> text;
};

class FileText : public ::testing::TestWithParam<FileTextCase> {};

TEST_P(FileText, BecomesTheEditorsText) {
    // Line ends become single line feeds, a leading byte order mark is dropped, and bytes that are
    // not valid UTF-8 are read as Latin-1. A zero byte anywhere refuses the file.
    EXPECT_EQ(ProgramTextFromFile(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileText,
    ::testing::Values(FileTextCase{"PlainUtf8", "MsgBox \"Grüße\"\n", "MsgBox \"Grüße\"\n"},
                      FileTextCase{"WindowsLineEnds", "a = 1\r\nb = 2\r\n", "a = 1\nb = 2\n"},
                      FileTextCase{"OldMacLineEnds", "a = 1\rb = 2", "a = 1\nb = 2"},
                      FileTextCase{"ByteOrderMark", "\xEF\xBB\xBFMsgBox 1\n", "MsgBox 1\n"},
                      FileTextCase{"Latin1IsReadAsLatin1", "MsgBox \"caf\xE9\"\n", "MsgBox \"café\"\n"},
                      FileTextCase{"CutShortUtf8IsLatin1", "x = \"\xC3\"", "x = \"Ã\""},
                      FileTextCase{"AZeroByteIsNoText", std::string("MZ\0\x01", 4), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramFileText, EndsWithALineFeed) {
    // A line feed is added only where it is missing, and empty text stays empty, so an empty
    // program is written as an empty file.
    EXPECT_EQ(ProgramTextForFile("MsgBox 1"), "MsgBox 1\n");
    EXPECT_EQ(ProgramTextForFile("MsgBox 1\n"), "MsgBox 1\n");
    EXPECT_EQ(ProgramTextForFile(""), "");
}

// The controls tile the client area: nothing overlaps, and a bigger window
// gives the editor and the panes the room, never the gaps between them.
class Layout : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(Layout, FillsTheWindowWithoutOverlapsOrGaps) {
    const auto [width, height] = GetParam();
    const TryItLayout layout = TryItLayoutFor(width, height, 18, 20);
    // A gap of 6 separates every control from the next and from the window's sides. The editor
    // starts 6 below the row of buttons.
    EXPECT_EQ(layout.editor.left, 6);
    EXPECT_EQ(layout.editor.right, width - 6);
    EXPECT_EQ(layout.editor.top, TryItButtonTop + TryItButtonHeight + 6);
    EXPECT_EQ(layout.outputHeading.top, layout.editor.bottom + 6);
    EXPECT_EQ(layout.output.top, layout.outputHeading.bottom);
    EXPECT_EQ(layout.variables.top, layout.output.top);
    EXPECT_EQ(layout.variables.bottom, layout.output.bottom);
    EXPECT_EQ(layout.variables.left, layout.output.right + 6);
    EXPECT_EQ(layout.variables.right, width - 6);
    EXPECT_EQ(layout.status.top, layout.output.bottom + 6);
    // The status line ends 2 above the client area's bottom edge, not 6.
    EXPECT_EQ(layout.status.bottom, height - 2);
    EXPECT_EQ(layout.rightButtonLeft + TryItRightButtonWidth, width - 6);
    // At every size in the table, the editor is taller than the output pane.
    EXPECT_GT(layout.editor.height(), layout.output.height());
    // Check stands in the row before the wide button, or at the end of the
    // output pane's heading, never over either.
    const RECT& check = layout.checkButton;
    EXPECT_TRUE((check.top == TryItButtonTop && check.right < layout.rightButtonLeft) ||
                (check.top == layout.outputHeading.top && check.right == layout.outputHeading.right));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Layout,
                         ::testing::Values(std::pair{TryItMinClientWidth, TryItMinClientHeight}, std::pair{600, 440},
                                           std::pair{504, 700}, std::pair{1016, 700}, std::pair{2040, 1480}));

TEST(Layout, AMaximisedWindowGivesTheRoomToTheEditorAndThePanes) {
    const TryItLayout small = TryItLayoutFor(600, 440, 18, 20);
    const TryItLayout large = TryItLayoutFor(1016, 700, 18, 20);
    EXPECT_GT(large.editor.width(), small.editor.width());
    EXPECT_GT(large.editor.height(), small.editor.height());
    EXPECT_GT(large.output.height(), small.output.height());
    EXPECT_GT(large.variables.width(), small.variables.width());
}

TEST(Layout, NeverGoesBelowItsSmallestSize) {
    const TryItLayout tiny = TryItLayoutFor(100, 80, 18, 20);
    const TryItLayout smallest = TryItLayoutFor(TryItMinClientWidth, TryItMinClientHeight, 18, 20);
    // Below the smallest size the layout is computed as if at the smallest size, so the editor's
    // rectangle is the same and its height stays positive.
    EXPECT_EQ(tiny.editor, smallest.editor);
    EXPECT_GT(tiny.editor.height(), 0);
}

} // namespace
