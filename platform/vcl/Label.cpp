#include "platform/vcl/Label.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/QtBridge.h"

#include "platform/vcl/FocusCue.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

class ClickableLabel : public QLabel {
  public:
    explicit ClickableLabel(TControl* control) : control_(control) {}

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            RunGuarded([this] { control_->Click(); });
        QLabel::mouseReleaseEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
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

Qt::Alignment QtAlignment(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignTop;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

} // namespace

TLabel::TLabel(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(false);
    auto* label = new ClickableLabel(this);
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
    if (transparent_) {
        Widget()->setAutoFillBackground(false);
        return;
    }
    TWinControl::ApplyColor();
}

void TLabel::AdjustSize() {
    if (!autoSize_ || !Widget())
        return;
    const QSize size = Widget()->sizeHint();
    TWinControl::SetBounds(Left(), Top(), size.width(), size.height());
}
