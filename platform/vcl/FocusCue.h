#pragma once
// The focus rectangle that focused controls draw over themselves.

#include <QRect>

class QWidget;

// Draws the style's focus rectangle at rect when widget has the focus.
void PaintFocusCue(QWidget& widget, const QRect& rect);
