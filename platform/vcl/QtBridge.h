#pragma once
// Conversions at the Qt boundary of the class library. Only platform/ code
// includes this header.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/QtText.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QWidget;

#include <string>

// A caption without its accelerator marks ("E&xit" reads "Exit").
QString PlainCaption(const std::string& caption);

QColor TColorToQColor(TColor color);
QFont TFontToQFont(const TFont& font);

struct GraphicImage {
    QImage image;
};

// The shift keys held, as key and mouse handlers take them.
TShiftState ShiftFromModifiers(Qt::KeyboardModifiers modifiers);

class TControl;
// The control a widget belongs to, looking up through the widget's parents.
TControl* ControlOfWidget(const QWidget* widget);
void BindWidget(QWidget* widget, TControl* control);
void ForgetWidget(QWidget* widget);
