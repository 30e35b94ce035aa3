#pragma once
// Conversions at the Qt boundary of the class library. Only platform/ code
// includes this header.

#include "platform/vcl/Graphics.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QWidget;

#include <string>

// Texts of the program are Latin-1 byte strings.
inline QString ToQString(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}
inline std::string FromQString(const QString& text) {
    return text.toLatin1().toStdString();
}
// A caption without its accelerator marks ("E&xit" reads "Exit").
QString PlainCaption(const std::string& caption);

QColor TColorToQColor(TColor color);
QFont TFontToQFont(const TFont& font);

struct GraphicImage {
    QImage image;
};

class TControl;
// The control a widget belongs to, looking up through the widget's parents.
TControl* ControlOfWidget(const QWidget* widget);
void BindWidget(QWidget* widget, TControl* control);
void ForgetWidget(QWidget* widget);
