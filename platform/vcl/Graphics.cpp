/*
 * Converts the class library's colours, captions and fonts into plain RGB and Qt values, and keeps
 * pictures in memory. The TFont and TGraphic setters call Changed, which fires OnChange only when
 * a value really differs; Assign always fires it. TFontToQFont and TextWidth read a font as it
 * stands at the moment of the call. TIcon builds its window-system icon lazily in Handle and
 * destroys it in Changed, so the next Handle call rebuilds it from the new pixels.
 */
#include "platform/vcl/Graphics.h"

#include "platform/vcl/Exception.h"
#include "platform/vcl/QtBridge.h"
#include "platform/win/WindowWidgets.h"

#include <QFontMetrics>

#include <cmath>

namespace {

constexpr int PixelsPerInch = 96;

} // namespace

COLORREF ColorToRGB(TColor color) {
    // Only a high byte of exactly 0x80 marks a system colour: clRed 0x0000FF comes back as it is,
    // clBtnFace 0x8000000F looks up system colour 15, and any other high byte is simply masked
    // off.
    if ((color & 0xFF000000) != clSystemColor)
        return color & 0x00FFFFFF;
    const COLORREF rgb = GetSysColor(int(color & 0xFF));
    // An index the window system does not know gives black.
    return rgb == CLR_INVALID ? RGB(0, 0, 0) : rgb;
}

QColor TColorToQColor(TColor color) {
    const COLORREF rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QString PlainCaption(const std::string& caption) {
    QString text = ToQString(caption);
    // A doubled ampersand stands for a literal one and a single one marks the accelerator, so
    // "Save && E&xit" becomes "Save & Exit" by way of a placeholder byte.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// ---- TFont -----------------------------------------------------------------

TFont::TFont() = default;

void TFont::Assign(const TFont& source) {
    name_ = source.name_;
    height_ = source.height_;
    style_ = source.style_;
    color_ = source.color_;
    charset_ = source.charset_;
    Changed();
}

void TFont::SetName(const std::string& name) {
    if (name == name_)
        return;
    name_ = name;
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == height_)
        return;
    height_ = height;
    Changed();
}

int TFont::Size() const {
    // Height -11 gives -round(-11 * 72 / 96) = -round(-8.25) = 8 points, and SetSize(8) gives
    // -round(10.67) = -11, so the pair round-trips.
    return -int(std::lround(height_ * 72.0 / PixelsPerInch));
}

void TFont::SetSize(int points) {
    SetHeight(-int(std::lround(points * double(PixelsPerInch) / 72.0)));
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TFont::SetCharset(TFontCharset charset) {
    if (charset == charset_)
        return;
    charset_ = charset;
    Changed();
}

int TFont::PixelHeight() const {
    return std::abs(height_);
}

void TFont::Changed() {
    if (OnChange)
        OnChange(this);
}

// The classic dialog face has Arial's proportions, and the layouts are sized
// for them; fontconfig would stand in a much wider face, and the index's six
// tabs would no longer fit their strip.
namespace {
QString QtFontFamily(const std::string& name) {
    return name == "MS Sans Serif" ? QStringLiteral("Liberation Sans") : ToQString(name);
}
} // namespace

QFont TFontToQFont(const TFont& font) {
    QFont result(QtFontFamily(font.Name()));
    // A height of 0 would ask Qt for a pixel size of 0, which it does not accept.
    result.setPixelSize(std::max(1, font.PixelHeight()));
    result.setBold(font.Style().Contains(fsBold));
    result.setItalic(font.Style().Contains(fsItalic));
    result.setUnderline(font.Style().Contains(fsUnderline));
    result.setStrikeOut(font.Style().Contains(fsStrikeOut));
    return result;
}

int TextWidth(const TFont& font, const std::string& text) {
    return QFontMetrics(TFontToQFont(font)).horizontalAdvance(ToQString(text));
}

// ---- pictures --------------------------------------------------------------

TGraphic::TGraphic() : image_(std::make_unique<GraphicImage>()) {}

TGraphic::~TGraphic() = default;

void TGraphic::LoadFromXpm(const char* const* xpm) {
    QImage image(xpm);
    if (image.isNull())
        throw Exception("Invalid picture");
    image_->image = image.convertToFormat(QImage::Format_ARGB32);
    Changed();
}

void TGraphic::Assign(const TGraphic& source) {
    image_->image = source.image_->image;
    Changed();
}

bool TGraphic::Empty() const {
    return image_->image.isNull();
}

int TGraphic::Width() const {
    return image_->image.width();
}

int TGraphic::Height() const {
    return image_->image.height();
}

void TGraphic::Changed() {
    if (OnChange)
        OnChange(this);
}

TIcon::~TIcon() {
    if (handle_)
        DestroyIcon(handle_);
}

HICON TIcon::Handle() const {
    if (!handle_ && !Empty())
        handle_ = CreateIconFromImage(Image().image);
    return handle_;
}

void TIcon::Changed() {
    if (handle_) {
        DestroyIcon(handle_);
        handle_ = nullptr;
    }
    TGraphic::Changed();
}
