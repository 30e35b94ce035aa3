// Solid fills and copies. Everything is pixel-exact: no antialiasing, and
// pixels are replaced rather than blended.

#include "platform/win/Gdi/Gdi.h"

#include <QPainter>

namespace {

// A negative extent is flipped so the box keeps the same edges; e.g. x 10, cx -4 becomes x 6, cx
// 4.
QRect NormalizedBox(int x, int y, int cx, int cy) {
    if (cx < 0) {
        x += cx;
        cx = -cx;
    }
    if (cy < 0) {
        y += cy;
        cy = -cy;
    }
    return QRect(x, y, cx, cy);
}

// The device pixels that a box in logical pixels covers.
QRect DevicePixels(const QRect& box, qreal ratio) {
    // Both corners are scaled and rounded separately. At ratio 2, the logical box (1,1,2,2)
    // becomes device pixels from (2,2) to (5,5), which is 4×4.
    const QPoint topLeft = (QPointF(box.topLeft()) * ratio).toPoint();
    const QPoint bottomRight =
        (QPointF(box.x() + box.width(), box.y() + box.height()) * ratio).toPoint();
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

bool Fill(HDC dc, const QRect& box, const QColor& color) {
    return PaintOn(dc, [&](QPainter& painter, Canvas&) {
        // Source composition replaces the pixels, alpha included, instead of blending them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(box, color);
    });
}

} // namespace

// Only SRCCOPY is handled, and both handles must be live canvases. The source box is cut from the
// source surface in device pixels and drawn at (x, y) in the destination's logical coordinates.
bool BitBlt(HDC dest, int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop) {
    Canvas* from = LiveCanvas(source);
    if (rop != SRCCOPY || !from || !LiveCanvas(dest))
        return false;
    const QImage* surface = CanvasSurface(*from);
    if (!surface)
        return false;
    const qreal ratio = surface->devicePixelRatio();
    const QRect box = NormalizedBox(sx, sy, cx, cy);
    QImage piece = surface->copy(DevicePixels(box, ratio));
    // Keeps the source ratio so that drawImage scales the piece back to its logical size.
    piece.setDevicePixelRatio(ratio);
    return PaintOn(dest, [&](QPainter& painter, Canvas&) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(x, y), piece);
    });
}

// Fills with the brush currently selected into the canvas; only PATCOPY is handled.
bool PatBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop) {
    const Canvas* canvas = LiveCanvas(dc);
    if (rop != PATCOPY || !canvas)
        return false;
    return Fill(dc, NormalizedBox(x, y, cx, cy), canvas->brush->color);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const Brush* fill = LiveGdiObjectAs<Brush>(brush, GdiObject::Kind::Brush);
    if (!rect || !fill)
        return 0;
    // An empty or inverted rectangle counts as success with nothing drawn.
    if (rect->right <= rect->left || rect->bottom <= rect->top)
        return 1;
    return Fill(dc, QRect(rect->left, rect->top, rect->width(), rect->height()), fill->color) ? 1
                                                                                              : 0;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    Canvas* canvas = LiveCanvas(dc);
    const QImage* surface = canvas ? CanvasSurface(*canvas) : nullptr;
    if (!surface)
        return CLR_INVALID;
    // Maps the logical pixel to its top-left device pixel; a point outside the surface yields
    // CLR_INVALID.
    const QPoint device = DevicePixels(QRect(x, y, 1, 1), surface->devicePixelRatio()).topLeft();
    if (!surface->valid(device))
        return CLR_INVALID;
    return ToColorRef(surface->pixelColor(device));
}
