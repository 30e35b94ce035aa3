#include "platform/vcl/CodeEdit.h"

#include "platform/vcl/QtBridge.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace {

const QColor KeywordColour(0, 0, 160);
const QColor TextColour(140, 0, 0);
const QColor CommentColour(0, 120, 0);
const QColor ErrorLineColour(255, 200, 200);
const QColor CurrentLineColour(255, 255, 150);
const QColor MarginColour(236, 236, 236);
const QColor BreakpointColour(180, 0, 0);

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
    CodeView() : margin_(new LineNumberMargin(this)), highlighter_(new CodeHighlighter(document())) {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateMarginWidth(); });
        connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
            if (dy)
                margin_->scroll(0, dy);
            else
                margin_->update(0, rect.y(), margin_->width(), rect.height());
        });
        UpdateMarginWidth();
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
        while (block.isValid() && top <= event->rect().bottom()) {
            const int line = block.blockNumber() + 1;
            if (block.isVisible() && top + lineHeight >= event->rect().top()) {
                if (block.userData()) {
                    painter.setBrush(BreakpointColour);
                    painter.setPen(Qt::NoPen);
                    painter.drawEllipse(QRect(2, top + (lineHeight - 9) / 2, 9, 9));
                }
                painter.setPen(line == currentLine ? Qt::black : Qt::darkGray);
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

    CodeHighlighter* Highlighter() const { return highlighter_; }
    LineNumberMargin* Margin() const { return margin_; }

    int currentLine = 0;
    std::function<bool(const std::string&)>* opensBlock = nullptr;
    std::function<void(int)>* onMarginClick = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        const QRect area = contentsRect();
        margin_->setGeometry(QRect(area.left(), area.top(), MarginWidth(), area.height()));
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
        if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && ctrl) {
            focusNextPrevChild(event->key() == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier));
            return;
        }
        if (event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && event->modifiers() & Qt::ShiftModifier)) {
            Unindent();
            return;
        }
        if (event->key() == Qt::Key_Tab) {
            Indent();
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !event->modifiers().testFlag(Qt::ShiftModifier)) {
            NewIndentedLine();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

  private:
    void UpdateMarginWidth() { setViewportMargins(MarginWidth(), 0, 0, 0); }

    static QString Step() { return QString(TCodeEdit::IndentWidth, QLatin1Char(' ')); }

    // The blocks the selection touches, or the caret's block.
    std::pair<QTextBlock, QTextBlock> SelectedBlocks() const {
        const QTextCursor cursor = textCursor();
        QTextBlock first = document()->findBlock(cursor.selectionStart());
        QTextBlock last = document()->findBlock(cursor.selectionEnd());
        if (cursor.hasSelection() && last.position() == cursor.selectionEnd() && last != first)
            last = last.previous();
        return {first, last};
    }

    void Indent() {
        QTextCursor cursor = textCursor();
        if (!cursor.hasSelection()) {
            const int column = cursor.positionInBlock();
            cursor.insertText(QString(TCodeEdit::IndentWidth - column % TCodeEdit::IndentWidth, QLatin1Char(' ')));
            return;
        }
        auto [first, last] = SelectedBlocks();
        cursor.beginEditBlock();
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            QTextCursor at(block);
            at.insertText(Step());
            if (block == last)
                break;
        }
        cursor.endEditBlock();
    }

    void Unindent() {
        QTextCursor cursor = textCursor();
        auto [first, last] = SelectedBlocks();
        cursor.beginEditBlock();
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            int blanks = 0;
            while (blanks < TCodeEdit::IndentWidth && blanks < block.text().size() && block.text()[blanks] == ' ')
                ++blanks;
            QTextCursor at(block);
            at.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, blanks);
            at.removeSelectedText();
            if (block == last)
                break;
        }
        cursor.endEditBlock();
    }

    // Enter starts the new line where the line above starts, one step further
    // in after a line that opens a block. Enter before a line's text takes the
    // line's breakpoint down with the text.
    void NewIndentedLine() {
        QTextCursor cursor = textCursor();
        QTextBlock split = cursor.block();
        const QString line = split.text();
        int blanks = 0;
        while (blanks < line.size() && (line[blanks] == ' ' || line[blanks] == '\t'))
            ++blanks;
        QString indent = line.left(blanks);
        if (opensBlock && *opensBlock && (*opensBlock)(FromQString(line.left(cursor.positionInBlock()))))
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
        ensureCursorVisible();
    }

    LineNumberMargin* margin_;
    CodeHighlighter* highlighter_;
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
    if (line > 0 && view_->onMarginClick && *view_->onMarginClick)
        (*view_->onMarginClick)(line);
}

CodeView* ViewOf(const TCodeEdit& edit) {
    return static_cast<CodeView*>(edit.Widget());
}

} // namespace

TCodeEdit::TCodeEdit(TComponent* AOwner) : TWinControl(AOwner) {
    auto* view = new CodeView;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::Monospace);
    view->setFont(fixed);
    view->opensBlock = &OpensBlock;
    view->onMarginClick = &OnMarginClick;
    SetWidget(view);
    QObject::connect(view, &QPlainTextEdit::textChanged, view, [this] {
        if (OnChange)
            OnChange(this);
    });
    SetColor(clWindow);
}

TCodeEdit::~TCodeEdit() = default;

std::string TCodeEdit::Code() const {
    return FromQString(ViewOf(*this)->toPlainText());
}

void TCodeEdit::SetCode(const std::string& code) {
    QTextCursor cursor(ViewOf(*this)->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(ToQString(code));
    PutCaret(1, 1);
}

void TCodeEdit::LoadCode(const std::string& code) {
    ViewOf(*this)->setPlainText(ToQString(code));
    PutCaret(1, 1);
}

void TCodeEdit::SetKeywords(const std::vector<std::string>& words) {
    ViewOf(*this)->Highlighter()->SetKeywords(words);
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
    ShowMarks();
}

void TCodeEdit::SetCurrentLine(int line) {
    currentLine_ = line;
    ViewOf(*this)->currentLine = line;
    ShowMarks();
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

// The marked lines are extra selections that span the whole width.
void TCodeEdit::ShowMarks() {
    CodeView* view = ViewOf(*this);
    QList<QTextEdit::ExtraSelection> marks;
    auto mark = [&](int line, const QColor& colour) {
        const QTextBlock block = view->document()->findBlockByNumber(line - 1);
        if (line <= 0 || !block.isValid())
            return;
        QTextEdit::ExtraSelection selection;
        selection.format.setBackground(colour);
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selection.cursor = QTextCursor(block);
        marks << selection;
    };
    mark(errorLine_, ErrorLineColour);
    mark(currentLine_, CurrentLineColour);
    view->setExtraSelections(marks);
    view->Margin()->update();
}

void TCodeEdit::ApplyColor() {
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Base, TColorToQColor(Color()));
    Widget()->setPalette(palette);
}

void TCodeEdit::SetPointSize(int points) {
    QFont font = ViewOf(*this)->font();
    font.setPointSize(points);
    ViewOf(*this)->setFont(font);
}

int TCodeEdit::PointSize() const {
    return ViewOf(*this)->font().pointSize();
}

void TCodeEdit::SetAccessibleName(const std::string& name) {
    accessibleName_ = name;
    UpdateAccessibleText();
}

// A screen reader hears the editor's name, and the line about to run while a
// program is paused.
void TCodeEdit::UpdateAccessibleText() {
    const std::string& fallback = Hint().empty() ? Name() : Hint();
    Widget()->setAccessibleName(ToQString(accessibleName_.empty() ? fallback : accessibleName_));
    std::string description = Hint();
    if (currentLine_ > 0)
        description = "Paused before line " + std::to_string(currentLine_);
    Widget()->setAccessibleDescription(ToQString(description));
}
