#include "platform/vcl/FocusCue.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

void PaintFocusCue(QWidget& widget, const QRect& rect) {
    if (!widget.hasFocus())
        return;
    QPainter painter(&widget);
    QStyleOptionFocusRect focusRect;
    focusRect.initFrom(&widget);
    focusRect.rect = rect;
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focusRect, &painter, &widget);
}
