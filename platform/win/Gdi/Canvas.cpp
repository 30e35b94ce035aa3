// Device contexts and the GDI object registry.

#include "platform/win/Gdi/Gdi.h"

#include "platform/win/Window.h"

#include <QPainter>

#include <memory>
#include <unordered_map>

namespace {

// The registry owns every GDI object and uses its raw pointer as the handle, so a stale or foreign
// handle just misses the lookup and gets null.
std::unordered_map<GdiObject*, std::unique_ptr<GdiObject>>& Objects() {
    static std::unordered_map<GdiObject*, std::unique_ptr<GdiObject>> objects;
    return objects;
}

// The same scheme is used for device contexts: erasing a canvas destroys it and makes its handle
// stale.
std::unordered_map<Canvas*, std::unique_ptr<Canvas>>& Canvases() {
    static std::unordered_map<Canvas*, std::unique_ptr<Canvas>> canvases;
    return canvases;
}

// Stock objects are flagged so that DeleteObject refuses them and CountLiveGdiObjects leaves them
// out.
template <class T> T* MakeStock(std::unique_ptr<T> object) {
    object->stock = true;
    return static_cast<T*>(AdoptGdiObject(std::move(object)));
}

// Each new canvas starts with the stock brush and font selected, and window canvases have no
// bitmap. The selection counts raised here are lowered again in ReleaseCanvas.
HDC AdoptCanvas(std::unique_ptr<Canvas> canvas) {
    canvas->brush = StockBrush();
    canvas->font = StockFont();
    canvas->brush->selections++;
    canvas->font->selections++;
    if (canvas->bitmap)
        canvas->bitmap->selections++;
    Canvas* handle = canvas.get();
    Canvases().emplace(handle, std::move(canvas));
    return handle;
}

// Lowers the counts of whatever is selected at release time, so those objects become deletable
// once no other canvas holds them.
void ReleaseCanvas(Canvas* canvas) {
    for (GdiObject* selected :
         {static_cast<GdiObject*>(canvas->brush), static_cast<GdiObject*>(canvas->font),
          static_cast<GdiObject*>(canvas->bitmap)})
        if (selected)
            selected->selections--;
    Canvases().erase(canvas);
}

// Puts object into slot, returning what was there before.
template <class T> HGDIOBJ Swap(T*& slot, T* object) {
    // previous is never null: brush and font are always set by AdoptCanvas, and a bitmap swap is
    // refused on window canvases, which have no bitmap.
    T* previous = slot;
    previous->selections--;
    object->selections++;
    slot = object;
    return previous;
}

} // namespace

// Alpha is dropped here and in ToColorRef; only RGB survives a round trip.
QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF ToColorRef(QColor color) {
    return RGB(color.red(), color.green(), color.blue());
}

HGDIOBJ AdoptGdiObject(std::unique_ptr<GdiObject> object) {
    GdiObject* handle = object.get();
    Objects().emplace(handle, std::move(object));
    return handle;
}

// Null for a handle that was never registered or has been deleted.
GdiObject* LiveGdiObject(HGDIOBJ handle) {
    const auto found = Objects().find(handle);
    return found == Objects().end() ? nullptr : found->second.get();
}

Canvas* LiveCanvas(HDC dc) {
    const auto found = Canvases().find(dc);
    return found == Canvases().end() ? nullptr : found->second.get();
}

Brush* StockBrush() {
    // Created and registered on first use and never erased, since DeleteObject refuses stock
    // objects.
    static Brush* brush = MakeStock(std::make_unique<Brush>(QColor(Qt::white)));
    return brush;
}

Font* StockFont() {
    static Font* font = [] {
        QFont system(QStringLiteral("Arial"));
        system.setPixelSize(11);
        system.setBold(true);
        return MakeStock(std::make_unique<Font>(system));
    }();
    return font;
}

Bitmap* StockBitmap() {
    static Bitmap* bitmap = [] {
        // A fresh memory context selects this 1×1 black image, so it always has a surface.
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(Qt::black);
        return MakeStock(std::make_unique<Bitmap>(pixel));
    }();
    return bitmap;
}

// A memory canvas draws on its selected bitmap; a window canvas looks up the window's frameImage
// on each call and gets null once the window is gone.
QImage* CanvasSurface(Canvas& canvas) {
    if (!canvas.window)
        return &canvas.bitmap->image;
    Window* window = LiveWindow(canvas.window);
    return window ? &window->frameImage : nullptr;
}

// A memory context keeps the ratio copied from its source at creation; a window context follows
// its surface.
qreal CanvasPixelRatio(Canvas& canvas) {
    if (!canvas.window)
        return canvas.pixelRatio;
    const QImage* surface = CanvasSurface(canvas);
    return surface ? surface->devicePixelRatio() : 1;
}

// Each drawing call goes through here: it resolves the surface, then paints without antialiasing,
// inside the canvas clip when one is set.
bool PaintOn(HDC dc, const std::function<void(QPainter&, Canvas&)>& draw) {
    Canvas* canvas = LiveCanvas(dc);
    if (!canvas)
        return false;
    QImage* surface = CanvasSurface(*canvas);
    if (!surface || surface->isNull())
        return false;
    {
        QPainter painter(surface);
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (canvas->clip)
            painter.setClipRegion(*canvas->clip);
        draw(painter, *canvas);
    }
    // The inner block has ended the QPainter before this point, so the window's widget is updated
    // with the finished image.
    if (canvas->window)
        if (Window* window = LiveWindow(canvas->window))
            UpdateFrameWidget(*window);
    return true;
}

HDC GetWindowDC(HWND hwnd) {
    if (!LiveWindow(hwnd))
        return nullptr;
    auto canvas = std::make_unique<Canvas>();
    canvas->window = hwnd;
    return AdoptCanvas(std::move(canvas));
}

// The window argument is not used; only window contexts are released here, and memory contexts go
// through DeleteDC.
int ReleaseDC(HWND, HDC dc) {
    Canvas* canvas = LiveCanvas(dc);
    if (!canvas || !canvas->window)
        return 0;
    ReleaseCanvas(canvas);
    return 1;
}

HDC CreateCompatibleDC(HDC dc) {
    // A null dc is allowed and gives ratio 1; a non-null handle that is not live fails.
    Canvas* source = dc ? LiveCanvas(dc) : nullptr;
    if (dc && !source)
        return nullptr;
    auto canvas = std::make_unique<Canvas>();
    canvas->bitmap = StockBitmap();
    canvas->pixelRatio = source ? CanvasPixelRatio(*source) : 1;
    return AdoptCanvas(std::move(canvas));
}

bool DeleteDC(HDC dc) {
    Canvas* canvas = LiveCanvas(dc);
    if (!canvas || canvas->window)
        return false;
    ReleaseCanvas(canvas);
    return true;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    Canvas* canvas = LiveCanvas(dc);
    if (!canvas || width <= 0 || height <= 0)
        return nullptr;
    const qreal ratio = CanvasPixelRatio(*canvas);
    // Allocated in device pixels: 100×50 at ratio 2 gives a 200×100 image that reports a logical
    // size of 100×50.
    QImage image(QSize(width, height) * ratio, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return AdoptGdiObject(std::make_unique<Bitmap>(std::move(image)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return AdoptGdiObject(std::make_unique<Brush>(ToQColor(color)));
}

// Returns the object of the same kind that was selected before; regions and unknown handles give
// null and leave the canvas unchanged.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    Canvas* canvas = LiveCanvas(dc);
    GdiObject* selected = LiveGdiObject(object);
    if (!canvas || !selected)
        return nullptr;
    switch (selected->kind()) {
    case GdiObject::Kind::Brush:
        return Swap(canvas->brush, static_cast<Brush*>(selected));
    case GdiObject::Kind::Font:
        return Swap(canvas->font, static_cast<Font*>(selected));
    // The stock bitmap is exempt from the one-context rule, since every fresh memory context
    // selects it.
    case GdiObject::Kind::Bitmap:
        // A bitmap belongs to one memory context at a time.
        if (canvas->window || (selected->selections > 0 && !selected->stock))
            return nullptr;
        return Swap(canvas->bitmap, static_cast<Bitmap*>(selected));
    case GdiObject::Kind::Region:
        break;
    }
    return nullptr;
}

bool DeleteObject(HGDIOBJ object) {
    GdiObject* live = LiveGdiObject(object);
    // Refuses stock objects and any object still selected into a canvas.
    if (!live || live->stock || live->selections > 0)
        return false;
    Objects().erase(live);
    return true;
}

// Counts non-stock objects, all open contexts and the count returned by LiveIconCount.
int CountLiveGdiObjects() {
    int stockCount = 0;
    for (const auto& [handle, object] : Objects())
        if (object->stock)
            ++stockCount;
    return int(Objects().size()) - stockCount + int(Canvases().size()) + LiveIconCount();
}
