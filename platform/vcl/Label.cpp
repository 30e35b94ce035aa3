/*
 * Backs TLabel with a QLabel subclass. A left-button release inside it, or a plain Enter or Space,
 * becomes the control's Click, and it paints a focus cue over the text. A factory installed by the
 * first TLabel gives these labels an accessible interface. Auto-size labels refit to their size
 * hint after each change of text, font or bounds.
 */
#include "platform/vcl/Label.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/QtBridge.h"

#include "platform/vcl/FocusCue.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// To assistive technology a label that takes the focus is a topic: a link
// that can be followed, as a click or Enter does. Other labels are text.
class LabelAccessibility : public QAccessibleWidget {
  public:
    LabelAccessibility(QLabel* label, TControl* control)
        : QAccessibleWidget(label, QAccessible::StaticText), control_(control) {}
    QAccessible::Role role() const override {
        return isTopic() ? QAccessible::Link : QAccessible::StaticText;
    }
    QStringList actionNames() const override {
        return isTopic() ? QStringList{pressAction()} + QAccessibleWidget::actionNames()
                         : QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // The press action clicks only while the label is a topic; any other action goes to the
        // base.
        if (action == pressAction() && isTopic())
            RunGuarded([this] { control_->Click(); });
        else
            QAccessibleWidget::doAction(action);
    }

  private:
    // Read from the focus policy at each call, so the role follows later changes of it.
    bool isTopic() const { return widget()->focusPolicy() != Qt::NoFocus; }
    TControl* control_;
};

// A class of its own to assistive technology, which looks widgets up by class.
class ClickableLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ClickableLabel(TControl* control) : control_(control) {
        // Qt may have made an interface while this was still being built as
        // a plain QLabel; it gives way to the label's own.
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(this);
        // Only an interface that is not a LabelAccessibility is dropped, so the factory supplies
        // the label's own on the next query.
        if (made && !dynamic_cast<LabelAccessibility*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    TControl* control() const { return control_; }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Checking that the release falls inside the rect lets a press dragged off the label
        // cancel the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            RunGuarded([this] { control_->Click(); });
        QLabel::mouseReleaseEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // The keypad modifier is masked out so keypad Enter counts as plain. With Shift, Ctrl or
        // Alt held, the key goes on to QLabel.
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const int key = event->key();
        if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            RunGuarded([this] { control_->Click(); });
            return;
        }
        QLabel::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        PaintFocusCue(*this, rect());
    }

  private:
    TControl* control_;
};

QAccessibleInterface* ClickableLabelAccessibility(const QString& className, QObject* object) {
    auto* label = className == QLatin1String("ClickableLabel")
                      ? qobject_cast<ClickableLabel*>(object)
                      : nullptr;
    // Any other class, or a failed cast, gets null, and Qt then makes its usual interface.
    return label ? new LabelAccessibility(label, label->control()) : nullptr;
}

void InstallLabelAccessibility() {
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(ClickableLabelAccessibility);
    installed = true;
}

Qt::Alignment QtAlignment(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignTop;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignTop;
    // taLeftJustify and any other value align left; every case keeps the text at the top.
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

} // namespace

TLabel::TLabel(TComponent* AOwner) : TWinControl(AOwner) {
    InstallLabelAccessibility();
    SetTabStop(false);
    auto* label = new ClickableLabel(this);
    // Plain text keeps markup-like captions from being rendered as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(QtAlignment(alignment_));
    SetWidget(label);
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    static_cast<QLabel*>(Widget())->setAlignment(QtAlignment(alignment));
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    ApplyColor();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    TWinControl::SetBounds(left, top, width, height);
    AdjustSize();
}

void TLabel::TextChanged() {
    static_cast<QLabel*>(Widget())->setText(PlainCaption(StoredText()));
    AdjustSize();
}

void TLabel::ApplyFont() {
    TWinControl::ApplyFont();
    AdjustSize();
}

void TLabel::ApplyColor() {
    // A transparent label only stops filling its background; the base colour step is skipped.
    if (transparent_) {
        Widget()->setAutoFillBackground(false);
        return;
    }
    TWinControl::ApplyColor();
}

void TLabel::AdjustSize() {
    // Fixed-size labels, and labels without a widget yet, keep their bounds.
    if (!autoSize_ || !Widget())
        return;
    const QSize size = Widget()->sizeHint();
    // The base SetBounds is called directly, because this class's override would call AdjustSize
    // again.
    TWinControl::SetBounds(Left(), Top(), size.width(), size.height());
}

#include "Label.moc"
