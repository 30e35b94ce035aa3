#pragma once
// The focus rectangle that focused controls draw over themselves.

#include <QRect>

class QWidget;

// Draws a dotted rectangle at rect when widget has the focus, black or white,
// whichever stands out more from the widget's background (at least 4.5:1), so
// that the focus shows on every colour of the program.
void PaintFocusCue(QWidget& widget, const QRect& rect);
