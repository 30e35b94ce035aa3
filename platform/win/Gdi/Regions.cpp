// Clip regions of device contexts. Regions are copied in and out, never shared.

#include "platform/win/Gdi/Gdi.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Maps a region's shape to GDI's codes: empty is NULLREGION, one rectangle SIMPLEREGION, more
// COMPLEXREGION.
int RegionType(const QRegion& region) {
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

Region* LiveRegion(HRGN handle) {
    // Null for a handle not in the registry or of another kind.
    return LiveGdiObjectAs<Region>(handle, GdiObject::Kind::Region);
}

// Without a clip region a context may draw on its whole surface.
QRegion EffectiveClip(Canvas& canvas) {
    if (canvas.clip)
        return *canvas.clip;
    const QImage* surface = CanvasSurface(canvas);
    // A window whose surface is gone gives an empty region.
    return surface ? QRegion(surface->rect()) : QRegion();
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    // Corners may come in either order: (10, 20, 0, 5) gives x from 0 and y from 5, size 10x15.
    // Equal coordinates give an empty region.
    const QRect box = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                            QSize(std::abs(right - left), std::abs(bottom - top)));
    return AdoptGdiObject(std::make_unique<Region>(QRegion(box)));
}

int SelectClipRgn(HDC dc, HRGN region) {
    Canvas* canvas = LiveCanvas(dc);
    if (!canvas)
        return ERROR_REGION;
    // A null region removes the clip, so the context may draw on its whole surface again.
    if (!region) {
        canvas->clip.reset();
        return SIMPLEREGION;
    }
    const Region* selected = LiveRegion(region);
    if (!selected)
        return ERROR_REGION;
    // The region is copied, so later changes to the handle leave the context's clip alone.
    canvas->clip = selected->region;
    return RegionType(*canvas->clip);
}

int OffsetClipRgn(HDC dc, int dx, int dy) {
    Canvas* canvas = LiveCanvas(dc);
    if (!canvas)
        return ERROR_REGION;
    if (!canvas->clip)
        return SIMPLEREGION; // the whole surface stays the whole surface
    canvas->clip->translate(dx, dy);
    return RegionType(*canvas->clip);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    Canvas* canvas = LiveCanvas(dc);
    if (!canvas)
        return ERROR_REGION;
    // A box with right <= left or bottom <= top is invalid and subtracts nothing, though the clip
    // still becomes explicit. Without a clip, a 100x100 surface minus (0, 0, 10, 10) gives a
    // complex region.
    const QRect box(left, top, right - left, bottom - top);
    canvas->clip = box.isValid() ? EffectiveClip(*canvas).subtracted(box) : EffectiveClip(*canvas);
    return RegionType(*canvas->clip);
}

int GetClipRgn(HDC dc, HRGN region) {
    Canvas* canvas = LiveCanvas(dc);
    Region* target = LiveRegion(region);
    if (!canvas || !target)
        return -1;
    // With no clip, 0 is returned and the target region is left as it was.
    if (!canvas->clip)
        return 0;
    target->region = *canvas->clip;
    return 1;
}

bool PtInRegion(HRGN region, int x, int y) {
    const Region* live = LiveRegion(region);
    return live && live->region.contains(QPoint(x, y));
}
