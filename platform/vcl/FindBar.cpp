/*
 * Builds a find-and-replace bar over a QPlainTextEdit and searches the editor's document with the
 * find field's text. Button clicks, edits in the find field and keys caught by eventFilter all end
 * in Find, ReplaceOne, ReplaceAll or Close. Find searches from the caret or a given position,
 * tries once more from the other end, and selects the match in the editor. Say writes each status
 * to the label and to the find field's accessible description together. The bar starts hidden
 * until Open shows it.
 */
#include "platform/vcl/FindBar.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace {

QPushButton* MakeButton(const QString& objectName, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // Not auto-default, so Enter in a field does not fall through to one of these buttons;
    // eventFilter decides what Enter does.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeField(const QString& objectName, const QString& accessibleName, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    return field;
}

} // namespace

FindBar::FindBar(QPlainTextEdit* editor, QWidget* parent)
    : QWidget(parent), editor_(editor), findField_(MakeField(QStringLiteral("findField"), QStringLiteral("Find"), this)),
      replaceField_(MakeField(QStringLiteral("replaceField"), QStringLiteral("Replace with"), this)),
      status_(new QLabel(this)) {
    setObjectName(QStringLiteral("findBar"));
    status_->setObjectName(QStringLiteral("findStatus"));
    auto* findLabel = new QLabel(QStringLiteral("Find:"), this);
    findLabel->setBuddy(findField_);
    auto* next = MakeButton(QStringLiteral("findNextButton"), QStringLiteral("Next"), this);
    auto* previous = MakeButton(QStringLiteral("findPreviousButton"), QStringLiteral("Previous"), this);
    auto* close = MakeButton(QStringLiteral("closeFindButton"), QStringLiteral("Close"), this);
    auto* replaceLabel = new QLabel(QStringLiteral("Replace with:"), this);
    replaceLabel->setBuddy(replaceField_);
    auto* replace = MakeButton(QStringLiteral("replaceButton"), QStringLiteral("Replace"), this);
    auto* replaceAll = MakeButton(QStringLiteral("replaceAllButton"), QStringLiteral("Replace All"), this);
    // Kept together so that Open can show or hide the whole replace row at once.
    replaceRow_ = {replaceLabel, replaceField_, replace, replaceAll};

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(findLabel, 0, 0);
    layout->addWidget(findField_, 0, 1);
    layout->addWidget(next, 0, 2);
    layout->addWidget(previous, 0, 3);
    layout->addWidget(status_, 0, 4);
    layout->addWidget(close, 0, 5);
    // The replace row fills row 1, columns 0 to 3, under the find label, field, Next and Previous.
    for (int column = 0; column < int(replaceRow_.size()); ++column)
        layout->addWidget(replaceRow_[column], 1, column);
    // The find field takes twice the spare width that the status label gets.
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(4, 1);

    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    // Tab goes through both fields before the buttons. While the replace row is hidden, Qt passes
    // over its widgets.
    for (auto [from, to] : {std::pair<QWidget*, QWidget*>{findField_, replaceField_}, {replaceField_, next},
                            {next, previous}, {previous, replace}, {replace, replaceAll}, {replaceAll, close}})
        setTabOrder(from, to);

    connect(next, &QPushButton::clicked, this, [this] { Find(false); });
    connect(previous, &QPushButton::clicked, this, [this] { Find(true); });
    connect(close, &QPushButton::clicked, this, [this] { Close(); });
    connect(replace, &QPushButton::clicked, this, [this] { ReplaceOne(); });
    connect(replaceAll, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    // Typing in the find field finds as it goes, from where the match began.
    connect(findField_, &QLineEdit::textEdited, this,
            [this] { Find(false, editor_->textCursor().selectionStart()); });
    hide();
}

void FindBar::Open(bool replacing) {
    const QTextCursor cursor = editor_->textCursor();
    // A selection that spans lines holds a paragraph separator and is not copied into the one-line
    // field, which keeps its old text.
    if (cursor.hasSelection() && !cursor.selectedText().contains(QChar::ParagraphSeparator))
        findField_->setText(cursor.selectedText());
    for (QWidget* widget : replaceRow_)
        widget->setVisible(replacing);
    Say({});
    show();
    findField_->setFocus(Qt::ShortcutFocusReason);
    // With the whole field selected, typing replaces the old search at once.
    findField_->selectAll();
}

void FindBar::Close() {
    hide();
    editor_->setFocus(Qt::OtherFocusReason);
}

void FindBar::FindAgain(bool backwards) {
    // With nothing to search for, F3 opens the bar instead.
    if (findField_->text().isEmpty())
        Open(false);
    else
        Find(backwards);
}

bool FindBar::Find(bool backwards, int from) {
    const QString text = findField_->text();
    if (text.isEmpty()) {
        Say({});
        return false;
    }
    // The default flags search forwards and ignore case, as SelectionMatches does.
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor start = editor_->textCursor();
    // Typing passes the selection start: with "pri" selected at 10 to 13, typing "n" searches for
    // "prin" from 10, so the match grows in place instead of jumping past it.
    if (from >= 0)
        start.setPosition(from);
    // A cursor with a selection is searched past, forwards from its end and backwards from its
    // start, so each Next moves on to a new match.
    QTextCursor found = editor_->document()->find(text, start, flags);
    QString status;
    if (found.isNull()) {
        // A second try from the document's other end. If it lands on the same match, that match is
        // the only one.
        QTextCursor end(editor_->document());
        end.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
        found = editor_->document()->find(text, end, flags);
        status = backwards ? QStringLiteral("Started again from the bottom") : QStringLiteral("Started again from the top");
    }
    if (found.isNull()) {
        Say(QStringLiteral("Not found"));
        return false;
    }
    editor_->setTextCursor(found);
    editor_->ensureCursorVisible();
    // An empty status clears an earlier wrap or "Not found" message.
    Say(status);
    return true;
}

bool FindBar::SelectionMatches() const {
    return editor_->textCursor().hasSelection() &&
           editor_->textCursor().selectedText().compare(findField_->text(), Qt::CaseInsensitive) == 0;
}

void FindBar::ReplaceOne() {
    if (findField_->text().isEmpty())
        return;
    // The first press after moving the caret only finds. insertText on the copy returned by
    // textCursor still edits the editor's document.
    if (SelectionMatches())
        editor_->textCursor().insertText(replaceField_->text());
    Find(false);
}

void FindBar::ReplaceAll() {
    const QString text = findField_->text();
    if (text.isEmpty())
        return;
    // A separate cursor wraps every replacement in one edit block, so a single undo restores them
    // all.
    QTextCursor edit(editor_->document());
    int count = 0;
    edit.beginEditBlock();
    // Each search resumes after the text just inserted, so replacing "x" with "xx" does not match
    // the new text and the loop ends.
    for (QTextCursor found = editor_->document()->find(text, 0); !found.isNull();
         found = editor_->document()->find(text, found)) {
        found.insertText(replaceField_->text());
        ++count;
    }
    edit.endEditBlock();
    // A count of 0 reads "Not found", 1 reads "1 replaced", and 3 reads "3 replaced".
    Say(count == 0 ? QStringLiteral("Not found") : count == 1 ? QStringLiteral("1 replaced") : QStringLiteral("%1 replaced").arg(count));
}

QString FindBar::Status() const {
    return status_->text();
}

// A screen reader hears what the bar says with the find field.
void FindBar::Say(const QString& status) {
    status_->setText(status);
    findField_->setAccessibleDescription(status);
}

void FindBar::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

// Escape, Enter and F3 are the bar's own wherever its keys are, before the
// window sees them.
bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    // ShortcutOverride arrives before KeyPress; every other event passes on untouched.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
    // Shift and keypad flags are allowed; any Ctrl, Alt or Meta leaves the key to others.
    const bool plain = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter is the bar's only in its two fields; elsewhere it is left to the focused widget.
    const bool inFields = watched == findField_ || watched == replaceField_;
    const bool ours =
        plain && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F3 || (enter && inFields));
    if (!ours)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override keeps a window shortcut on the same key from firing, so the
        // KeyPress that follows reaches this filter.
        event->accept();
        return true;
    }
    // Escape closes the bar. Plain Enter in the replace field replaces. F3, Enter in the find
    // field and Shift+Enter in either field find, backwards when Shift is held.
    if (key->key() == Qt::Key_Escape)
        Close();
    else if (enter && watched == replaceField_ && !shift)
        ReplaceOne();
    else
        Find(shift);
    return true;
}
