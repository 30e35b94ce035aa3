// Classic 3-D caption buttons: a raised (or, pressed, sunken) two-line edge
// around a face, and a black glyph; a greyed button draws its glyph etched.

#include "platform/win/Gdi/Gdi.h"

#include <QPainter>

#include <algorithm>

namespace {

QColor Sys(int index) {
    return ToQColor(GetSysColor(index));
}

// One line of an edge: top and left in one colour, bottom and right in another.
void PaintEdgeLine(QPainter& painter, const QRect& box, const QColor& topLeft,
                   const QColor& bottomRight) {
    // Bottom and right are drawn last, so they own the top-right and bottom-left corner pixels.
    const int x = box.x(), y = box.y(), w = box.width(), h = box.height();
    painter.fillRect(QRect(x, y, w, 1), topLeft);
    painter.fillRect(QRect(x, y, 1, h), topLeft);
    painter.fillRect(QRect(x, y + h - 1, w, 1), bottomRight);
    painter.fillRect(QRect(x + w - 1, y, 1, h), bottomRight);
}

// The mirror of the raised edge: shadow on the outer top-left and dark shadow on the inner
// top-left.
void PaintSunkenEdge(QPainter& painter, const QRect& box) {
    PaintEdgeLine(painter, box, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
    PaintEdgeLine(painter, box.adjusted(1, 1, -1, -1), Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT));
}

void PaintClose(QPainter& painter, const QRect& g, const QColor& color) {
    // Row i draws a 2-pixel step at x+i and its mirror at x+size-2-i, which together form an X
    // across a square of side min(width, height).
    const int size = std::min(g.width(), g.height());
    for (int i = 0; i < size; ++i) {
        painter.fillRect(QRect(g.x() + i, g.y() + i, 2, 1), color);
        painter.fillRect(QRect(g.x() + size - 2 - i, g.y() + i, 2, 1), color);
    }
}

void PaintMinimize(QPainter& painter, const QRect& g, const QColor& color) {
    // A 2-pixel bar along the bottom, inset 1 pixel on the left and 2 on the right.
    painter.fillRect(QRect(g.x() + 1, g.y() + g.height() - 2, g.width() - 3, 2), color);
}

void PaintBox(QPainter& painter, const QRect& box, const QColor& color) {
    // An outline whose top is 2 pixels thick, like a title bar; the other sides are 1 pixel.
    painter.fillRect(QRect(box.x(), box.y(), box.width(), 2), color);
    painter.fillRect(QRect(box.x(), box.y(), 1, box.height()), color);
    painter.fillRect(QRect(box.x(), box.y() + box.height() - 1, box.width(), 1), color);
    painter.fillRect(QRect(box.x() + box.width() - 1, box.y(), 1, box.height()), color);
}

void PaintMaximize(QPainter& painter, const QRect& g, const QColor& color) {
    PaintBox(painter, g, color);
}

void PaintRestore(QPainter& painter, const QRect& g, const QColor& color) {
    // The back box is shifted 2 pixels right and the front box 3 pixels down. The front is filled
    // with the face colour first, so the back outline is hidden behind it.
    const QSize small(g.width() - 2, g.height() - 3);
    PaintBox(painter, QRect(QPoint(g.x() + 2, g.y()), small), color);
    const QRect front(QPoint(g.x(), g.y() + 3), small);
    painter.fillRect(front, Sys(COLOR_BTNFACE));
    PaintBox(painter, front, color);
}

void PaintHelp(QPainter& painter, const QRect& g, const QColor& color) {
    QFont font(QStringLiteral("Arial"));
    // The font is 2 pixels taller than the glyph box, and the text box is grown by 2 on each side;
    // the button clip still bounds the result.
    font.setPixelSize(g.height() + 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(g.adjusted(-2, -2, 2, 2), Qt::AlignCenter, QStringLiteral("?"));
}

void PaintGlyph(QPainter& painter, UINT glyph, const QRect& g, const QColor& color) {
    switch (glyph) {
    case DFCS_CAPTIONCLOSE:
        PaintClose(painter, g, color);
        break;
    case DFCS_CAPTIONMIN:
        PaintMinimize(painter, g, color);
        break;
    case DFCS_CAPTIONMAX:
        PaintMaximize(painter, g, color);
        break;
    case DFCS_CAPTIONRESTORE:
        PaintRestore(painter, g, color);
        break;
    case DFCS_CAPTIONHELP:
        PaintHelp(painter, g, color);
        break;
    default:
        break;
    }
}

// The glyph box: centred in the face, a little wider than high.
QRect GlyphBox(const QRect& box) {
    // E.g. a 16×14 button gives height 8 and width min(10, 9) = 9, placed at offsets (3, 3); both
    // sides are at least 1.
    const int height = std::max(box.height() - 6, 1);
    const int width = std::max(std::min(box.width() - 6, height + 1), 1);
    return QRect(box.x() + (box.width() - width) / 2, box.y() + (box.height() - height) / 2, width,
                 height);
}

} // namespace

// Light on the outer top-left, dark shadow on the outer bottom-right, then highlight and shadow
// one pixel in.
void PaintRaisedEdge(QPainter& painter, const QRect& box) {
    PaintEdgeLine(painter, box, Sys(COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW));
    PaintEdgeLine(painter, box.adjusted(1, 1, -1, -1), Sys(COLOR_BTNHIGHLIGHT),
                  Sys(COLOR_BTNSHADOW));
}

void PaintCaptionButton(QPainter& painter, const QRect& box, UINT state) {
    // An empty box is a no-op, which is how caption buttons a window lacks are skipped.
    if (box.width() <= 0 || box.height() <= 0)
        return;
    painter.save();
    // Intersects with any clip the caller set, so neither the edge nor the glyph can spill outside
    // the button.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.fillRect(box, Sys(COLOR_BTNFACE));
    const bool pushed = (state & DFCS_PUSHED) != 0;
    if (pushed)
        PaintSunkenEdge(painter, box);
    else
        PaintRaisedEdge(painter, box);
    // A pushed glyph moves 1 pixel right and down along with the sunken face.
    const QRect glyphBox = GlyphBox(box).translated(pushed ? 1 : 0, pushed ? 1 : 0);
    // The low byte selects the glyph; flags such as DFCS_PUSHED and DFCS_INACTIVE are masked off
    // here.
    const UINT glyph = state & 0x00FF;
    // An inactive glyph is etched: a highlight copy offset by one pixel, with grey drawn over it.
    if (state & DFCS_INACTIVE) {
        PaintGlyph(painter, glyph, glyphBox.translated(1, 1), Sys(COLOR_BTNHIGHLIGHT));
        PaintGlyph(painter, glyph, glyphBox, Sys(COLOR_GRAYTEXT));
    } else {
        PaintGlyph(painter, glyph, glyphBox, Sys(COLOR_BTNTEXT));
    }
    painter.restore();
}

// Only DFC_CAPTION is handled; any other type returns false with nothing drawn.
bool DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state) {
    if (!rect || type != DFC_CAPTION)
        return false;
    const QRect box(rect->left, rect->top, rect->width(), rect->height());
    return PaintOn(dc,
                   [&](QPainter& painter, Canvas&) { PaintCaptionButton(painter, box, state); });
}
