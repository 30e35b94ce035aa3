// Fonts and text output.

#include "platform/win/Gdi/Gdi.h"
#include "platform/win/QtText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

QString TextToShow(const std::string& text, int count) {
    // A negative count means the whole string; otherwise count is clamped to the length, so
    // "Hello" with 3 gives "Hel". Counting happens in bytes, before conversion to QString.
    const std::size_t length = count < 0 ? text.size() : std::min(text.size(), std::size_t(count));
    return ToQString(text.substr(0, length));
}

int QtTextFlags(UINT format) {
    // An ampersand marks a mnemonic unless DT_NOPREFIX is set.
    int flags = (format & DT_NOPREFIX) ? 0 : int(Qt::TextShowMnemonic);
    if (format & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    // DT_CENTER wins over DT_RIGHT.
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    // Vertical centring applies only to single-line text; any other text is top-aligned.
    flags |= ((format & DT_SINGLELINE) && (format & DT_VCENTER)) ? Qt::AlignVCenter : Qt::AlignTop;
    return flags;
}

} // namespace

HFONT CreateFontSimple(const std::string& family, int height, bool bold, bool italic,
                       bool underline) {
    QFont font(ToQString(family));
    // A height of 0 takes the stock font's pixel size; -12 and 12 both give 12 pixels.
    font.setPixelSize(height == 0 ? StockFont()->font.pixelSize() : std::abs(height));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return AdoptGdiObject(std::make_unique<Font>(font));
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    Canvas* canvas = LiveCanvas(dc);
    if (!canvas)
        return CLR_INVALID;
    const COLORREF previous = canvas->textColor;
    canvas->textColor = color;
    return previous;
}

int SetBkMode(HDC dc, int mode) {
    Canvas* canvas = LiveCanvas(dc);
    // Only TRANSPARENT and OPAQUE are accepted; any other mode leaves the context unchanged and
    // returns 0.
    if (!canvas || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int previous = canvas->backMode;
    canvas->backMode = mode;
    return previous;
}

// Draws or measures text in the selected font. The text is clipped to its box;
// with DT_END_ELLIPSIS a text too wide for the box ends in "...".
int DrawText(HDC dc, const std::string& text, int count, RECT* rect, UINT format) {
    Canvas* canvas = LiveCanvas(dc);
    if (!canvas || !rect)
        return 0;
    const QFontMetrics metrics(canvas->font->font);
    QString shown = TextToShow(text, count);
    const int flags = QtTextFlags(format);
    // DT_CALCRECT only measures and draws nothing: right becomes left plus the text's width, and
    // bottom is one line height below top.
    if (format & DT_CALCRECT) {
        const QRect needed = metrics.boundingRect(QRect(), flags, shown);
        rect->right = rect->left + needed.width();
        rect->bottom = rect->top + metrics.height();
        return metrics.height();
    }
    const QRect box(rect->left, rect->top, rect->width(), rect->height());
    if (format & DT_END_ELLIPSIS)
        shown = metrics.elidedText(shown, Qt::ElideRight, box.width(), flags);
    PaintOn(dc, [&](QPainter& painter, Canvas& state) {
        // Intersecting keeps the context's clip that PaintOn set up.
        painter.setClipRect(box, Qt::IntersectClip);
        painter.setFont(state.font->font);
        painter.setPen(ToQColor(state.textColor));
        // In OPAQUE mode the text's background is filled with backColor; in TRANSPARENT mode only
        // the glyphs are painted.
        if (state.backMode == OPAQUE) {
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setBackground(ToQColor(state.backColor));
        }
        painter.drawText(box, flags, shown);
    });
    // The line height is returned whether or not PaintOn drew anything.
    return metrics.height();
}
