#include "platform/vcl/CodeEdit.h"

#include "platform/vcl/FindBar.h"
#include "platform/vcl/QtBridge.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>

#include <optional>

namespace {

const QColor KeywordColour(0, 0, 160);
const QColor TextColour(140, 0, 0);
const QColor CommentColour(0, 120, 0);
const QColor ErrorLineColour(255, 200, 200);
const QColor CurrentLineColour(255, 255, 150);
const QColor CaretLineColour(234, 242, 255);
const QColor OpenerLineColour(222, 242, 222);
const QColor MarginColour(236, 236, 236);
const QColor BreakpointColour(180, 0, 0);

// What a comment starts with when Ctrl+/ comments a line out.
const QString CommentMark = QStringLiteral("' ");

// Keywords in one colour, texts between quotes in another, and comments
// (from ' outside a text, or Rem at the start of a statement) in a third.
class CodeHighlighter : public QSyntaxHighlighter {
  public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

    void SetKeywords(const std::vector<std::string>& words) {
        QStringList escaped;
        for (const std::string& word : words)
            escaped << QRegularExpression::escape(ToQString(word));
        keywords_ = QRegularExpression("\\b(" + escaped.join('|') + ")\\b",
                                       QRegularExpression::CaseInsensitiveOption);
        rehighlight();
    }

  protected:
    void highlightBlock(const QString& text) override {
        QTextCharFormat keyword;
        keyword.setForeground(KeywordColour);
        keyword.setFontWeight(QFont::Bold);
        QTextCharFormat quoted;
        quoted.setForeground(TextColour);
        QTextCharFormat comment;
        comment.setForeground(CommentColour);
        comment.setFontItalic(true);

        // Where the comment starts: the first ' outside a text.
        int commentStart = int(text.size());
        bool inText = false;
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == '"')
                inText = !inText;
            else if (text[i] == '\'' && !inText) {
                commentStart = i;
                break;
            }
        }
        static const QRegularExpression rem("^\\s*(\\d+\\s+)?rem\\b", QRegularExpression::CaseInsensitiveOption);
        if (const auto match = rem.match(text); match.hasMatch())
            commentStart = std::min(commentStart, int(match.capturedStart()));
        const QString code = text.left(commentStart);
        if (keywords_.isValid() && !keywords_.pattern().isEmpty())
            for (auto it = keywords_.globalMatch(code); it.hasNext();) {
                const auto match = it.next();
                setFormat(int(match.capturedStart()), int(match.capturedLength()), keyword);
            }
        static const QRegularExpression textPattern("\"[^\"]*(\"|$)");
        for (auto it = textPattern.globalMatch(code); it.hasNext();) {
            const auto match = it.next();
            setFormat(int(match.capturedStart()), int(match.capturedLength()), quoted);
        }
        if (commentStart < text.size())
            setFormat(commentStart, int(text.size()) - commentStart, comment);
    }

  private:
    QRegularExpression keywords_;
};

// A breakpoint is a mark on its line's text block, so that it stays with the
// line when lines are added or removed above it.
class BreakpointMark : public QTextBlockUserData {};

int LeadingBlanks(const QString& line) {
    int blanks = 0;
    while (blanks < line.size() && (line[blanks] == ' ' || line[blanks] == '\t'))
        ++blanks;
    return blanks;
}

QString IndentOf(const QString& line) {
    return line.left(LeadingBlanks(line));
}

// The keys the editor answers itself, before the window's shortcuts.
enum class EditorCommand {
    None,
    NextControl,
    PreviousControl,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    Find,
    Replace,
    FindNext,
    FindPrevious,
    Redo,
    ToggleComment
};

EditorCommand CommandOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const int key = event.key();
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)
        return key == Qt::Key_F3 ? (shift ? EditorCommand::FindPrevious : EditorCommand::FindNext)
                                 : EditorCommand::None;
    if ((modifiers & ~Qt::ShiftModifier) != Qt::ControlModifier)
        return EditorCommand::None;
    switch (key) {
    case Qt::Key_Tab: return shift ? EditorCommand::PreviousControl : EditorCommand::NextControl;
    case Qt::Key_Backtab: return EditorCommand::PreviousControl;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return EditorCommand::ZoomIn;
    case Qt::Key_Minus: return EditorCommand::ZoomOut;
    case Qt::Key_0: return EditorCommand::ZoomReset;
    case Qt::Key_Slash: return EditorCommand::ToggleComment;
    case Qt::Key_F: return shift ? EditorCommand::None : EditorCommand::Find;
    case Qt::Key_H: return shift ? EditorCommand::None : EditorCommand::Replace;
    case Qt::Key_Y: return shift ? EditorCommand::None : EditorCommand::Redo;
    default: return EditorCommand::None;
    }
}

class CodeView;

class LineNumberMargin : public QWidget {
  public:
    explicit LineNumberMargin(CodeView* view);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    CodeView* view_;
};

// The text view with its margin; the margin sits in the view's left viewport
// margin and scrolls with it.
class CodeView : public QPlainTextEdit {
  public:
    explicit CodeView(TCodeEdit& edit)
        : edit_(edit), margin_(new LineNumberMargin(this)), highlighter_(new CodeHighlighter(document())),
          findBar_(new FindBar(this, this)) {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        findBar_->installEventFilter(this);
        connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateMarginWidth(); });
        connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
            if (dy)
                margin_->scroll(0, dy);
            else
                margin_->update(0, rect.y(), margin_->width(), rect.height());
        });
        connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
            if (textCursor().blockNumber() != typing_.line)
                StartTyping();
            ShowMarks();
        });
        connect(this, &QPlainTextEdit::textChanged, this, [this] { ShowMarks(); });
        UpdateMarginWidth();
    }

    FindBar* Bar() const { return findBar_; }

    // Forgets what the learner did to the caret's line: it was just reached,
    // or the whole text was replaced.
    void StartTyping() {
        typing_ = LineTyping{};
        typing_.line = textCursor().blockNumber();
    }

    int MarginWidth() const {
        const int digits = int(QString::number(std::max(1, blockCount())).size());
        return 14 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(2, digits);
    }

    void PaintMargin(QPaintEvent* event) {
        QPainter painter(margin_);
        painter.fillRect(event->rect(), MarginColour);
        QTextBlock block = firstVisibleBlock();
        int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
        const int lineHeight = fontMetrics().height();
        const int dot = std::max(9, lineHeight / 2);
        while (block.isValid() && top <= event->rect().bottom()) {
            const int line = block.blockNumber() + 1;
            if (block.isVisible() && top + lineHeight >= event->rect().top()) {
                if (block.userData()) {
                    painter.setBrush(BreakpointColour);
                    painter.setPen(Qt::NoPen);
                    painter.drawEllipse(QRect(2, top + (lineHeight - dot) / 2, dot, dot));
                }
                painter.setPen(line == edit_.CurrentLine() ? Qt::black : Qt::darkGray);
                painter.drawText(0, top, margin_->width() - 3, lineHeight, Qt::AlignRight, QString::number(line));
            }
            top += qRound(blockBoundingRect(block).height());
            block = block.next();
        }
    }

    int LineAt(int y) const {
        const QTextBlock block = cursorForPosition(QPoint(0, y)).block();
        return block.isValid() ? block.blockNumber() + 1 : 0;
    }

    void MarginClicked(int line) {
        if (edit_.OnMarginClick)
            edit_.OnMarginClick(line);
    }

    CodeHighlighter* Highlighter() const { return highlighter_; }
    LineNumberMargin* Margin() const { return margin_; }

    // The shaded lines, from the softest up: the caret's line, the opening
    // line of the block the caret's line closes, the line in error, the line
    // about to run. Each is an extra selection across the whole width.
    void ShowMarks() {
        QList<QTextEdit::ExtraSelection> marks;
        auto mark = [&](int line, const QColor& colour) {
            const QTextBlock block = document()->findBlockByNumber(line - 1);
            if (line <= 0 || !block.isValid())
                return;
            QTextEdit::ExtraSelection selection;
            selection.format.setBackground(colour);
            selection.format.setProperty(QTextFormat::FullWidthSelection, true);
            selection.cursor = QTextCursor(block);
            marks << selection;
        };
        mark(textCursor().blockNumber() + 1, CaretLineColour);
        if (const std::optional<int> opener = OpenerOf(textCursor().block()))
            mark(*opener + 1, OpenerLineColour);
        mark(edit_.ErrorLine(), ErrorLineColour);
        mark(edit_.CurrentLine(), CurrentLineColour);
        setExtraSelections(marks);
        margin_->update();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        PlaceMarginAndBar();
    }

    // The margin's numbers are in the text's font.
    void changeEvent(QEvent* event) override {
        QPlainTextEdit::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            UpdateMarginWidth();
    }

    // Tab is the code's own; in the find bar it goes from field to button.
    bool focusNextPrevChild(bool next) override {
        if (findBar_->isAncestorOf(window()->focusWidget()))
            return QWidget::focusNextPrevChild(next);
        return QPlainTextEdit::focusNextPrevChild(next);
    }

    // The find bar takes its room below the text as it opens and closes.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == findBar_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            UpdateMarginWidth();
        return QPlainTextEdit::eventFilter(watched, event);
    }

    // The editor's own keys win over the window's shortcuts.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            CommandOf(*static_cast<QKeyEvent*>(event)) != EditorCommand::None) {
            event->accept();
            return true;
        }
        return QPlainTextEdit::event(event);
    }

    void wheelEvent(QWheelEvent* event) override {
        if (!event->modifiers().testFlag(Qt::ControlModifier)) {
            QPlainTextEdit::wheelEvent(event);
            return;
        }
        // A notch of a wheel is 120; a touchpad sends it in small pieces.
        wheelTurn_ += event->angleDelta().y();
        for (; std::abs(wheelTurn_) >= 120; wheelTurn_ -= wheelTurn_ > 0 ? 120 : -120)
            Zoom(wheelTurn_ > 0 ? 1 : -1);
        event->accept();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (RunCommand(CommandOf(*event)))
            return;
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        // Alt with a letter belongs to the window's menus and buttons.
        if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
            !event->text().isEmpty() && event->text()[0].isPrint()) {
            event->ignore();
            return;
        }
        if (event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && modifiers & Qt::ShiftModifier)) {
            typing_.held = true;
            Unindent();
            return;
        }
        if (event->key() == Qt::Key_Tab) {
            typing_.held = true;
            Indent();
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !modifiers.testFlag(Qt::ShiftModifier)) {
            NewIndentedLine();
            return;
        }
        if (event->matches(QKeySequence::Undo) && typing_.indentBeforeMove) {
            UndoMove(event);
            return;
        }
        if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
            typing_.held = true;
        if (TouchesIndent(*event))
            typing_.held = true;
        const QString before = textCursor().block().text();
        const int line = textCursor().blockNumber();
        const int revision = document()->revision();
        QPlainTextEdit::keyPressEvent(event);
        if (document()->revision() != revision && textCursor().blockNumber() == line)
            Typed(before);
    }

  private:
    // What the learner did to the caret's line since the caret came to it.
    struct LineTyping {
        int line = -1;
        // The line's text was changed by keys.
        bool typed = false;
        // The learner set the line's indentation (Tab, Shift+Tab, blanks,
        // undo): the editor moves it no more.
        bool held = false;
        // The indentation before the editor moved the line, while it stands.
        std::optional<QString> indentBeforeMove;
    };

    // The margin on the left of the text and the find bar below it sit in
    // the view's viewport margins.
    void UpdateMarginWidth() {
        const int barHeight = findBar_->isVisibleTo(this) ? findBar_->sizeHint().height() : 0;
        setViewportMargins(MarginWidth(), 0, 0, barHeight);
        PlaceMarginAndBar();
    }

    void PlaceMarginAndBar() {
        const QRect text = viewport()->geometry();
        const int left = contentsRect().left();
        margin_->setGeometry(QRect(left, text.top(), MarginWidth(), text.height()));
        findBar_->setGeometry(QRect(left, text.bottom() + 1, text.right() + 1 - left, findBar_->sizeHint().height()));
    }

    static QString Step() { return QString(TCodeEdit::IndentWidth, QLatin1Char(' ')); }

    void Zoom(int step) {
        if (edit_.OnZoom)
            edit_.OnZoom(step);
    }

    bool RunCommand(EditorCommand command) {
        switch (command) {
        case EditorCommand::None: return false;
        // QPlainTextEdit keeps Tab to itself; the window's chain of controls
        // is QWidget's.
        case EditorCommand::NextControl: QWidget::focusNextPrevChild(true); break;
        case EditorCommand::PreviousControl: QWidget::focusNextPrevChild(false); break;
        case EditorCommand::ZoomIn: Zoom(1); break;
        case EditorCommand::ZoomOut: Zoom(-1); break;
        case EditorCommand::ZoomReset: Zoom(0); break;
        case EditorCommand::Find: findBar_->Open(false); break;
        case EditorCommand::Replace: findBar_->Open(true); break;
        case EditorCommand::FindNext: findBar_->FindAgain(false); break;
        case EditorCommand::FindPrevious: findBar_->FindAgain(true); break;
        case EditorCommand::Redo: redo(); break;
        case EditorCommand::ToggleComment: ToggleComment(); break;
        }
        return true;
    }

    // A blank typed, or one deleted, in the indentation at the start of the line.
    bool TouchesIndent(const QKeyEvent& event) const {
        const QTextCursor cursor = textCursor();
        if (cursor.hasSelection())
            return false;
        const int column = cursor.positionInBlock();
        const int blanks = LeadingBlanks(cursor.block().text());
        return (event.key() == Qt::Key_Backspace && column > 0 && column <= blanks) ||
               (event.key() == Qt::Key_Delete && column < blanks) || (event.text() == " " && column <= blanks);
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        lines.reserve(std::size_t(blockCount()));
        for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
            lines.push_back(FromQString(block.text()));
        return lines;
    }

    bool Closes(const QString& line) const { return edit_.ClosesBlock && edit_.ClosesBlock(FromQString(line)); }

    // The index of the line that opened the block which the block's line
    // closes or continues.
    std::optional<int> OpenerOf(const QTextBlock& block) const {
        if (!edit_.MatchingOpener || !Closes(block.text()))
            return std::nullopt;
        const int opener = edit_.MatchingOpener(Lines(), block.blockNumber());
        return opener >= 0 ? std::optional(opener) : std::nullopt;
    }

    // After an edit made through another cursor, Up and Down start from the
    // caret's new column, not the one it had before the edit.
    void RefreshCaret() {
        QTextCursor caret = textCursor();
        if (caret.hasSelection())
            return;
        caret.setPosition(caret.position());
        setTextCursor(caret);
    }

    // Replaces the indentation of the block's line, as one step for undo.
    void SetIndent(const QTextBlock& block, const QString& indent) {
        const QString current = IndentOf(block.text());
        if (indent == current)
            return;
        QTextCursor cursor(block);
        cursor.beginEditBlock();
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, int(current.size()));
        cursor.insertText(indent);
        cursor.endEditBlock();
        RefreshCaret();
    }

    // Moves the block's line under the line that opened its block.
    void MoveUnderOpener(const QTextBlock& block) {
        const std::optional<int> opener = OpenerOf(block);
        if (!opener)
            return;
        QString indent = IndentOf(document()->findBlockByNumber(*opener).text());
        if (edit_.SitsInsideOpener && edit_.SitsInsideOpener(FromQString(block.text())))
            indent += Step();
        const QString current = IndentOf(block.text());
        if (indent == current)
            return;
        if (!typing_.indentBeforeMove)
            typing_.indentBeforeMove = current;
        SetIndent(block, indent);
    }

    // Undo takes back the editor's move of the caret's line, and leaves the
    // caret where it was in the line's text, not at the restored blanks.
    void UndoMove(QKeyEvent* event) {
        const int line = textCursor().blockNumber();
        const int fromEnd = textCursor().block().length() - textCursor().positionInBlock();
        QPlainTextEdit::keyPressEvent(event);
        typing_.held = true;
        typing_.indentBeforeMove.reset();
        const QTextBlock block = textCursor().block();
        if (block.blockNumber() == line) {
            QTextCursor caret = textCursor();
            caret.setPosition(block.position() + std::max(0, block.length() - fromEnd));
            setTextCursor(caret);
        }
    }

    // A key changed the caret's line: the word that makes the line a closing
    // one moves it.
    void Typed(const QString& before) {
        typing_.typed = true;
        const QTextBlock block = textCursor().block();
        if (!typing_.held && !Closes(before) && Closes(block.text()))
            MoveUnderOpener(block);
    }

    // At Enter, a line typed into a closing one moves under its opener, and
    // one that the editor moved but no longer closes anything goes back.
    void SettleLine(const QTextBlock& block, const QString& kept) {
        if (!typing_.typed || typing_.held)
            return;
        if (Closes(kept))
            MoveUnderOpener(block);
        else if (typing_.indentBeforeMove)
            SetIndent(block, *typing_.indentBeforeMove);
    }

    // The blocks the selection touches, or the caret's block.
    std::pair<QTextBlock, QTextBlock> SelectedBlocks() const {
        const QTextCursor cursor = textCursor();
        QTextBlock first = document()->findBlock(cursor.selectionStart());
        QTextBlock last = document()->findBlock(cursor.selectionEnd());
        if (cursor.hasSelection() && last.position() == cursor.selectionEnd() && last != first)
            last = last.previous();
        return {first, last};
    }

    template <typename Change>
    void ForSelectedBlocks(Change change) {
        auto [first, last] = SelectedBlocks();
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            change(block);
            if (block == last)
                break;
        }
        cursor.endEditBlock();
    }

    void Indent() {
        QTextCursor cursor = textCursor();
        if (!cursor.hasSelection()) {
            const int column = cursor.positionInBlock();
            cursor.insertText(QString(TCodeEdit::IndentWidth - column % TCodeEdit::IndentWidth, QLatin1Char(' ')));
            setTextCursor(cursor);
            return;
        }
        ForSelectedBlocks([](const QTextBlock& block) { QTextCursor(block).insertText(Step()); });
    }

    void Unindent() {
        ForSelectedBlocks([](const QTextBlock& block) {
            int blanks = 0;
            while (blanks < TCodeEdit::IndentWidth && blanks < block.text().size() && block.text()[blanks] == ' ')
                ++blanks;
            QTextCursor at(block);
            at.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, blanks);
            at.removeSelectedText();
        });
    }

    // Ctrl+/ comments the selected lines out with ' at the indentation of
    // the least indented one, or, when all of them are comments, takes the '
    // (and a blank after it) away. Blank lines stay as they are.
    void ToggleComment() {
        auto [first, last] = SelectedBlocks();
        bool allComments = true;
        int column = -1;
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            const QString text = block.text();
            const int blanks = LeadingBlanks(text);
            if (blanks < text.size()) {
                allComments = allComments && text[blanks] == '\'';
                column = column < 0 ? blanks : std::min(column, blanks);
            }
            if (block == last)
                break;
        }
        if (column < 0)
            return;
        const bool selecting = textCursor().hasSelection();
        ForSelectedBlocks([&](const QTextBlock& block) {
            const QString text = block.text();
            const int blanks = LeadingBlanks(text);
            if (blanks == text.size())
                return;
            QTextCursor at(block);
            if (allComments) {
                at.setPosition(block.position() + blanks);
                const bool blankAfter = text.mid(blanks, CommentMark.size()) == CommentMark;
                at.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, blankAfter ? 2 : 1);
                at.removeSelectedText();
            } else {
                at.setPosition(block.position() + column);
                at.insertText(CommentMark);
            }
        });
        if (selecting) {
            QTextCursor lines(first);
            lines.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
            setTextCursor(lines);
        } else
            RefreshCaret();
    }

    // Enter starts the new line where the line above starts, one step further
    // in after a line that opens a block; a closing line first moves under
    // its opener. Enter before a line's text takes the line's breakpoint down
    // with the text.
    void NewIndentedLine() {
        {
            const QTextCursor caret = textCursor();
            SettleLine(caret.block(), caret.block().text().left(caret.positionInBlock()));
        }
        QTextCursor cursor = textCursor();
        QTextBlock split = cursor.block();
        const QString line = split.text();
        const int blanks = LeadingBlanks(line);
        QString indent = line.left(blanks);
        if (edit_.OpensBlock && edit_.OpensBlock(FromQString(line.left(cursor.positionInBlock()))))
            indent += Step();
        const bool markGoesDown = split.userData() && !cursor.hasSelection() && cursor.positionInBlock() <= blanks;
        // One edit, so that the change is told once the mark has moved.
        cursor.beginEditBlock();
        cursor.insertText(QStringLiteral("\n") + indent);
        if (markGoesDown) {
            split.setUserData(nullptr);
            cursor.block().setUserData(new BreakpointMark);
        }
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
    }

    TCodeEdit& edit_;
    LineNumberMargin* margin_;
    CodeHighlighter* highlighter_;
    FindBar* findBar_;
    LineTyping typing_;
    int wheelTurn_ = 0;
};

LineNumberMargin::LineNumberMargin(CodeView* view) : QWidget(view), view_(view) {
    setCursor(Qt::PointingHandCursor);
}

QSize LineNumberMargin::sizeHint() const {
    return {view_->MarginWidth(), 0};
}

void LineNumberMargin::paintEvent(QPaintEvent* event) {
    view_->PaintMargin(event);
}

void LineNumberMargin::mousePressEvent(QMouseEvent* event) {
    const int line = view_->LineAt(int(event->position().y()));
    if (line > 0)
        view_->MarginClicked(line);
}

CodeView* ViewOf(const TCodeEdit& edit) {
    return static_cast<CodeView*>(edit.Widget());
}

} // namespace

TCodeEdit::TCodeEdit(TComponent* AOwner) : TWinControl(AOwner) {
    auto* view = new CodeView(*this);
    SetWidget(view);
    // The window's keys (F5, F8, Esc...) work from the find bar too; the
    // bar's own filter comes last, so that it sees its keys (Esc) first.
    for (QWidget* child : view->Bar()->findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus) {
            WatchKeys(child);
            child->installEventFilter(view->Bar());
        }
    QObject::connect(view, &QPlainTextEdit::textChanged, view, [this] {
        if (OnChange)
            OnChange(this);
    });
    SetColor(clWindow);
}

// The view outlives the control by a moment; what it signals as it is torn
// down must not reach the control's handlers.
TCodeEdit::~TCodeEdit() {
    Widget()->blockSignals(true);
}

std::string TCodeEdit::Code() const {
    return FromQString(ViewOf(*this)->toPlainText());
}

void TCodeEdit::SetCode(const std::string& code) {
    QTextCursor cursor(ViewOf(*this)->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(ToQString(code));
    PutCaret(1, 1);
    ViewOf(*this)->StartTyping();
}

void TCodeEdit::LoadCode(const std::string& code) {
    ViewOf(*this)->setPlainText(ToQString(code));
    PutCaret(1, 1);
    ViewOf(*this)->StartTyping();
}

void TCodeEdit::SetKeywords(const std::vector<std::string>& words) {
    ViewOf(*this)->Highlighter()->SetKeywords(words);
}

void TCodeEdit::SetPointSize(int points) {
    pointSize_ = points;
    ApplyFont();
}

int TCodeEdit::PointSize() const {
    return pointSize_ > 0 ? pointSize_ : Font()->Size();
}

void TCodeEdit::PutCaret(int line, int column) {
    CodeView* view = ViewOf(*this);
    const QTextBlock block = view->document()->findBlockByNumber(std::max(0, line - 1));
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor,
                        std::clamp(column - 1, 0, int(block.text().size())));
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
}

int TCodeEdit::CaretLine() const {
    return ViewOf(*this)->textCursor().blockNumber() + 1;
}

void TCodeEdit::SetErrorLine(int line) {
    errorLine_ = line;
    ViewOf(*this)->ShowMarks();
}

void TCodeEdit::SetCurrentLine(int line) {
    currentLine_ = line;
    ViewOf(*this)->ShowMarks();
    if (line > 0) {
        const QTextBlock block = ViewOf(*this)->document()->findBlockByNumber(line - 1);
        if (block.isValid()) {
            QTextCursor cursor(block);
            ViewOf(*this)->setTextCursor(cursor);
            ViewOf(*this)->ensureCursorVisible();
        }
    }
    UpdateAccessibleText();
}

void TCodeEdit::SetBreakpoints(const std::set<int>& lines) {
    CodeView* view = ViewOf(*this);
    for (QTextBlock block = view->document()->firstBlock(); block.isValid(); block = block.next())
        block.setUserData(lines.count(block.blockNumber() + 1) ? new BreakpointMark : nullptr);
    view->Margin()->update();
}

std::set<int> TCodeEdit::Breakpoints() const {
    std::set<int> lines;
    for (QTextBlock block = ViewOf(*this)->document()->firstBlock(); block.isValid(); block = block.next())
        if (block.userData())
            lines.insert(block.blockNumber() + 1);
    return lines;
}

// The code is in a fixed-width font of the chosen size; the find bar keeps
// the control's font.
void TCodeEdit::ApplyFont() {
    CodeView* view = ViewOf(*this);
    view->Bar()->setFont(TFontToQFont(*Font()));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSize(PointSize());
    view->setFont(fixed);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Text, TColorToQColor(Font()->Color()));
    view->setPalette(palette);
}

void TCodeEdit::ApplyColor() {
    QPalette palette = ViewOf(*this)->palette();
    palette.setColor(QPalette::Base, TColorToQColor(Color()));
    ViewOf(*this)->setPalette(palette);
}

void TCodeEdit::SetAccessibleName(const std::string& name) {
    accessibleName_ = name;
    UpdateAccessibleText();
}

// A screen reader hears the editor's name, and the line about to run while a
// program is paused.
void TCodeEdit::UpdateAccessibleText() {
    const std::string& fallback = Hint().empty() ? Name() : Hint();
    QWidget* view = Widget();
    view->setAccessibleName(ToQString(accessibleName_.empty() ? fallback : accessibleName_));
    std::string description = Hint();
    if (currentLine_ > 0)
        description = "Paused before line " + std::to_string(currentLine_);
    view->setAccessibleDescription(ToQString(description));
}
