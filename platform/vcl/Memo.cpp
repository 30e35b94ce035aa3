#include "platform/vcl/Memo.h"

#include "platform/vcl/QtBridge.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>

namespace {

// A line longer than this shows cut short with "...": laying out megabytes of
// one line takes seconds and gigabytes and shows nothing a reader could take
// in. The memo's lines still hold the whole line.
constexpr std::size_t LongestShownLine = 10000;

QString Shown(const std::string& line) {
    if (line.size() <= LongestShownLine)
        return ToQString(line);
    return ToQString(line.substr(0, LongestShownLine) + "...");
}

// The memo's lines. The list here is what the program sees; the widget shows
// it. Only a user's typing goes the other way.
class MemoLines : public TStrings {
  public:
    explicit MemoLines(QPlainTextEdit* edit) : edit_(edit) {
        QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this] {
            if (!updating_)
                TakeUserText();
        });
    }

    int Count() const override { return int(lines_.size()); }
    std::string Strings(int index) const override { return lines_.at(std::size_t(index)); }

    void Insert(int index, const std::string& line) override {
        const bool atEnd = index == Count();
        lines_.insert(lines_.begin() + index, line);
        if (atEnd)
            AppendToWidget(line);
        else
            ShowAll();
    }

    void Delete(int index) override {
        lines_.erase(lines_.begin() + index);
        ShowAll();
    }

    void Clear() override {
        lines_.clear();
        ShowAll();
    }

  protected:
    void SetLines(const std::vector<std::string>& lines) override {
        lines_ = lines;
        ShowAll();
    }

  private:
    // Only the new line is laid out; the lines above stay as they are.
    void AppendToWidget(const std::string& line) {
        updating_ = true;
        QTextCursor cursor(edit_->document());
        cursor.movePosition(QTextCursor::End);
        if (lines_.size() > 1)
            cursor.insertBlock();
        cursor.insertText(Shown(line));
        updating_ = false;
        ShowNow();
    }

    void ShowAll() {
        QStringList text;
        for (const std::string& line : lines_)
            text << Shown(line);
        updating_ = true;
        edit_->setPlainText(text.join(QLatin1Char('\n')));
        updating_ = false;
        ShowNow();
    }

    // Keeps the last line in view and paints it before returning.
    void ShowNow() {
        edit_->moveCursor(QTextCursor::End);
        edit_->ensureCursorVisible();
        edit_->viewport()->repaint();
    }

    void TakeUserText() {
        lines_.clear();
        if (edit_->document()->isEmpty())
            return;
        for (QTextBlock block = edit_->document()->begin(); block.isValid(); block = block.next())
            lines_.push_back(FromQString(block.text()));
    }

    QPlainTextEdit* edit_;
    std::vector<std::string> lines_;
    bool updating_ = false;
};

QPlainTextEdit* EditOf(const TMemo& memo) {
    return static_cast<QPlainTextEdit*>(memo.Widget());
}

// Ctrl with the wheel asks the memo's owner to zoom, rather than zooming this
// one memo on its own.
class MemoEdit : public QPlainTextEdit {
  public:
    explicit MemoEdit(TMemo& memo) : memo_(memo) {}

  protected:
    void wheelEvent(QWheelEvent* event) override {
        if (event->modifiers() & Qt::ControlModifier) {
            if (memo_.OnZoom && event->angleDelta().y() != 0)
                memo_.OnZoom(event->angleDelta().y() > 0 ? 1 : -1);
            event->accept();
            return;
        }
        QPlainTextEdit::wheelEvent(event);
    }

  private:
    TMemo& memo_;
};

} // namespace

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner) {
    auto* edit = new MemoEdit(*this);
    lines_ = std::make_unique<MemoLines>(edit);
    SetWidget(edit);
    SetColor(clWindow);
    SetWordWrap(wordWrap_);
    SetScrollBars(scrollBars_);
}

TMemo::~TMemo() = default;

void TMemo::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    EditOf(*this)->setReadOnly(readOnly);
}

void TMemo::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    EditOf(*this)->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle scrollBars) {
    scrollBars_ = scrollBars;
    const bool horizontal = scrollBars == ssHorizontal || scrollBars == ssBoth;
    const bool vertical = scrollBars == ssVertical || scrollBars == ssBoth;
    EditOf(*this)->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                           : Qt::ScrollBarAlwaysOff);
    EditOf(*this)->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn
                                                       : Qt::ScrollBarAlwaysOff);
}

void TMemo::ApplyColor() {
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Base, TColorToQColor(Color()));
    Widget()->setPalette(palette);
}

// A screen reader calls a memo by its accessible name, else its hint or its
// name; never by its text.
void TMemo::UpdateAccessibleText() {
    const std::string& fallback = Hint().empty() ? Name() : Hint();
    Widget()->setAccessibleName(ToQString(AccessibleName().empty() ? fallback : AccessibleName()));
    Widget()->setAccessibleDescription(ToQString(AccessibleDescription()));
}
