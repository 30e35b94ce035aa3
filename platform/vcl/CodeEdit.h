#pragma once
// An editor for program text: a fixed-width font, line numbers in a margin,
// colours for keywords, texts and comments, indentation that follows the
// lines above, undo and redo. Tab and Shift+Tab indent and unindent the lines
// of the selection; Ctrl+Tab leaves the editor. A line can be marked as the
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

    // Words shown as keywords (any case), and the test for a line that opens a
    // block, after which Enter indents one step further.
    void SetKeywords(const std::vector<std::string>& words);
    std::function<bool(const std::string& line)> OpensBlock;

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

    // The size of the editor's text; the margin follows it.
    void SetPointSize(int points);
    int PointSize() const;

    // The text changed by the user or by SetCode.
    TNotifyEvent OnChange;
    // A click in the line-number margin, on the given line.
    std::function<void(int line)> OnMarginClick;

  protected:
    bool WantsReturn() const override { return true; }
    void ApplyColor() override;
    void UpdateAccessibleText() override;

  private:
    void ShowMarks();

    int errorLine_ = 0;
    int currentLine_ = 0;
    std::string accessibleName_;
};
