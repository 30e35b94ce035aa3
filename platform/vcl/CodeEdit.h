#pragma once
// An editor for program text: a fixed-width font, line numbers in a margin,
// colours for keywords, texts and comments, indentation that follows the
// lines above, undo and redo (Ctrl+Z; Ctrl+Y or Ctrl+Shift+Z). Tab and
// Shift+Tab indent and unindent the lines of the selection, Ctrl+/ comments
// them out or back in; Ctrl+Tab and Ctrl+Shift+Tab leave the editor; Alt with
// a letter is left to the window. A line that closes or continues a block
// moves under the line that opened it as its word is typed, and again at
// Enter, unless the learner set its indentation. Ctrl+F finds, Ctrl+H
// replaces, F3 and Shift+F3 find again. The caret's line is shaded, and so is
// the opening line of the block that it closes. A line can be marked as the
// one in error or the one about to run, and the margin shows breakpoints,
// which move with their lines as the text changes above them.

#include "platform/vcl/Controls.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class TCodeEdit : public TWinControl {
  public:
    // How far Tab indents, and a block's lines sit in from its opening line.
    static constexpr int IndentWidth = 3;

    explicit TCodeEdit(TComponent* AOwner);
    ~TCodeEdit() override;

    // The whole text, lines joined by line feeds.
    std::string Code() const;
    // Replaces the text; undo can bring the old text back.
    void SetCode(const std::string& code);
    // Replaces the text and forgets what undo could bring back.
    void LoadCode(const std::string& code);

    // Words shown as keywords (any case).
    void SetKeywords(const std::vector<std::string>& words);
    // The language's blocks. After a line that opens a block, Enter indents
    // one step further. A line that closes or continues a block stands level
    // with the line that opened it (MatchingOpener: its index in the lines,
    // counted from 0, or -1), or one step in from it where SitsInsideOpener
    // says so. Without them the editor only follows the line above.
    std::function<bool(const std::string& line)> OpensBlock;
    std::function<bool(const std::string& line)> ClosesBlock;
    std::function<bool(const std::string& line)> SitsInsideOpener;
    std::function<int(const std::vector<std::string>& lines, int line)> MatchingOpener;

    // The size of the text in points; the margin follows. Until it is set,
    // the control's font size.
    void SetPointSize(int points);
    int PointSize() const;

    // Line and column count from 1.
    void PutCaret(int line, int column);
    int CaretLine() const;
    // The line in error (red), and the line about to run (yellow); 0 for none.
    void SetErrorLine(int line);
    void SetCurrentLine(int line);
    int ErrorLine() const { return errorLine_; }
    int CurrentLine() const { return currentLine_; }
    void SetBreakpoints(const std::set<int>& lines);
    std::set<int> Breakpoints() const;

    void SetAccessibleName(const std::string& name);

    // The text changed by the user or by SetCode.
    TNotifyEvent OnChange;
    // A click in the line-number margin, on the given line.
    std::function<void(int line)> OnMarginClick;
    // Ctrl+plus (or Ctrl+=), Ctrl+minus, Ctrl+0 or Ctrl+wheel asked for a
    // larger (+1), smaller (-1) or the normal (0) text size; the editor leaves
    // its own size alone, for the window to set.
    std::function<void(int step)> OnZoom;

  protected:
    bool WantsReturn() const override { return true; }
    void ApplyFont() override;
    void ApplyColor() override;
    void UpdateAccessibleText() override;

  private:
    int errorLine_ = 0;
    int currentLine_ = 0;
    int pointSize_ = 0;
    std::string accessibleName_;
};
