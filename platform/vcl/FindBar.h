#pragma once
// A bar under a text editor that finds text, and replaces it when opened for
// that: Enter, the Next button and F3 select the next match, Shift+Enter,
// Previous and Shift+F3 the one before, going on from the other end when they
// reach one; the bar says when the text is not there. Replace All is one
// step for undo. Escape closes the bar and gives the keys back to the editor.
// Case does not count, as in the language.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class FindBar : public QWidget {
  public:
    FindBar(QPlainTextEdit* editor, QWidget* parent);

    // Shows the bar with the selected text to find, the replace row too when
    // replacing, and puts the keys in the find field.
    void Open(bool replacing);
    // Hides the bar and gives the keys to the editor.
    void Close();
    // Finds the next or previous match from the caret; with nothing to find
    // yet, opens the bar instead.
    void FindAgain(bool backwards);
    // Replaces the selected match, if it is one, and finds the next.
    void ReplaceOne();
    // Replaces every match and says how many there were.
    void ReplaceAll();

    // What the bar last said ("Not found", "3 replaced"), empty if nothing.
    QString Status() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keys that the bar's fields leave alone stop at the bar, not in the
    // editor it sits in.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Selects the next (or previous) match from `from`, or from the caret.
    bool Find(bool backwards, int from = -1);
    bool SelectionMatches() const;
    void Say(const QString& status);

    QPlainTextEdit* editor_;
    QLineEdit* findField_;
    QLineEdit* replaceField_;
    // The replace field with its label and buttons, shown when replacing.
    QList<QWidget*> replaceRow_;
    QLabel* status_;
};
