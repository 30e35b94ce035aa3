/*
 * TPanel draws itself through BevelledPanel. That widget reads the panel's two bevels and its
 * caption afresh on each paint, so the setters and TextChanged only store the value and call
 * update() to request a repaint. TGroupBox instead hands its caption and its flat look to
 * QGroupBox, which draws them itself.
 */
#include "platform/vcl/Panels.h"

#include "platform/vcl/QtBridge.h"

#include <QGroupBox>
#include <QPainter>
#include <QWidget>

namespace {

// Paints the panel's bevels (outer, then inner, one pixel each) and its
// centred caption.
class BevelledPanel : public QWidget {
  public:
    explicit BevelledPanel(const TPanel& panel) : panel_(panel) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QRect frame = rect();
        // Each bevel takes one pixel off every side. For example, a 100 x 40 panel with both
        // bevels set draws its caption in the middle 96 x 36.
        frame = DrawBevel(painter, frame, panel_.BevelOuter());
        frame = DrawBevel(painter, frame, panel_.BevelInner());
        const QString caption = PlainCaption(panel_.Caption());
        if (!caption.isEmpty())
            painter.drawText(frame, Qt::AlignCenter, caption);
    }

  private:
    QRect DrawBevel(QPainter& painter, const QRect& frame, TPanelBevel bevel) {
        if (bevel == bvNone)
            return frame;
        const QColor light = TColorToQColor(clBtnHighlight);
        const QColor dark = TColorToQColor(clBtnShadow);
        // A raised bevel is light at the top and left and dark at the bottom and right; a lowered
        // one swaps the two colours.
        const QColor& topLeft = bevel == bvRaised ? light : dark;
        const QColor& bottomRight = bevel == bvRaised ? dark : light;
        painter.fillRect(frame.left(), frame.top(), frame.width(), 1, topLeft);
        painter.fillRect(frame.left(), frame.top(), 1, frame.height(), topLeft);
        // QRect's bottom() and right() are top + height - 1 and left + width - 1, so these fills
        // land on the last row and column inside the frame.
        painter.fillRect(frame.left(), frame.bottom(), frame.width(), 1, bottomRight);
        painter.fillRect(frame.right(), frame.top(), 1, frame.height(), bottomRight);
        return frame.adjusted(1, 1, -1, -1);
    }

    const TPanel& panel_;
};

} // namespace

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
    SetWidget(new BevelledPanel(*this));
    SetColor(clBtnFace);
}

void TPanel::SetBevelInner(TPanelBevel bevel) {
    bevelInner_ = bevel;
    Widget()->update();
}

void TPanel::SetBevelOuter(TPanelBevel bevel) {
    bevelOuter_ = bevel;
    Widget()->update();
}

void TPanel::TextChanged() {
    Widget()->update();
}

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetWidget(new QGroupBox);
}

void TGroupBox::SetCtl3D(bool ctl3D) {
    ctl3D_ = ctl3D;
    // A group box without the 3-D look becomes a flat QGroupBox.
    static_cast<QGroupBox*>(Widget())->setFlat(!ctl3D);
}

void TGroupBox::TextChanged() {
    // The caption keeps its & marks, which QGroupBox shows as a mnemonic; the panel strips them
    // with PlainCaption.
    static_cast<QGroupBox*>(Widget())->setTitle(ToQString(StoredText()));
}
