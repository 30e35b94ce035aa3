/*
 * Paints a dotted focus rectangle over a focused widget, pixel by pixel. Picks black or white by
 * comparing the luminance of the widget's background-role colour against each of them. Uses only
 * the widget's focus state and palette, and keeps no state between calls.
 */
#include "platform/vcl/FocusCue.h"

#include <QColor>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

// Relative luminance of a colour as contrast ratios are measured.
double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        // Turns a gamma-encoded channel in 0..1 into linear light. For example, 0.5 becomes
        // ((0.555/1.055)^2.4) ≈ 0.214.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

QColor MarkColourOn(const QColor& background) {
    const double luminance = Luminance(background);
    // Contrast ratios with black and with white. For mid grey (luminance 0.214) they are 5.28 and
    // 3.98, so black wins. Ties also go to black.
    const double againstBlack = (luminance + 0.05) / 0.05;
    const double againstWhite = 1.05 / (luminance + 0.05);
    return againstBlack >= againstWhite ? Qt::black : Qt::white;
}

} // namespace

void PaintFocusCue(QWidget& widget, const QRect& rect) {
    // A rectangle narrower or shorter than two pixels has no dotted edge to show, so nothing is
    // painted.
    if (!widget.hasFocus() || rect.width() < 2 || rect.height() < 2)
        return;
    QPainter painter(&widget);
    const QColor mark = MarkColourOn(widget.palette().color(widget.backgroundRole()));
    // Every other pixel, round the rectangle.
    for (int x = rect.left(); x <= rect.right(); x += 2) {
        // Stepping by two from the left means the right corner is only hit on odd widths; the
        // vertical loop below paints the right column anyway.
        painter.fillRect(x, rect.top(), 1, 1, mark);
        painter.fillRect(x, rect.bottom(), 1, 1, mark);
    }
    for (int y = rect.top(); y <= rect.bottom(); y += 2) {
        painter.fillRect(rect.left(), y, 1, 1, mark);
        painter.fillRect(rect.right(), y, 1, 1, mark);
    }
}
