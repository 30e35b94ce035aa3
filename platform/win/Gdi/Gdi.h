#pragma once
// GDI objects and device contexts over QImage. Internal to the window system.
//
// Every object lives in one registry until its Delete/Release call, so a
// handle can always be checked before use ((HRGN)1 is simply not a region).

#include "platform/win/WinApi.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>

#include <functional>
#include <optional>

class QPainter;

class GdiObject {
  public:
    enum class Kind { Brush, Font, Bitmap, Region };
    explicit GdiObject(Kind kind) : kind_(kind) {}
    virtual ~GdiObject() = default;
    Kind kind() const { return kind_; }
    int selections = 0; // device contexts that have it selected
    bool stock = false; // default objects of a fresh context; never deleted

  private:
    Kind kind_;
};

class Brush : public GdiObject {
  public:
    explicit Brush(QColor c) : GdiObject(Kind::Brush), color(c) {}
    QColor color;
};

class Font : public GdiObject {
  public:
    explicit Font(QFont f) : GdiObject(Kind::Font), font(std::move(f)) {}
    QFont font;
};

class Bitmap : public GdiObject {
  public:
    explicit Bitmap(QImage i) : GdiObject(Kind::Bitmap), image(std::move(i)) {}
    QImage image;
};

class Region : public GdiObject {
  public:
    explicit Region(QRegion r) : GdiObject(Kind::Region), region(std::move(r)) {}
    QRegion region;
};

class Canvas {
  public:
    HWND window = nullptr; // a window DC; otherwise a memory DC
    Brush* brush = nullptr;
    Font* font = nullptr;
    Bitmap* bitmap = nullptr; // memory DCs only
    qreal pixelRatio = 1;     // memory DCs: device pixels per logical pixel of their bitmaps
    std::optional<QRegion> clip;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backColor = RGB(255, 255, 255);
    int backMode = OPAQUE;
};

QColor ToQColor(COLORREF color);
COLORREF ToColorRef(QColor color);

// Object registry.
HGDIOBJ AdoptGdiObject(std::unique_ptr<GdiObject> object);
GdiObject* LiveGdiObject(HGDIOBJ handle);
template <class T> T* LiveGdiObjectAs(HGDIOBJ handle, GdiObject::Kind kind) {
    GdiObject* object = LiveGdiObject(handle);
    return object && object->kind() == kind ? static_cast<T*>(object) : nullptr;
}
Canvas* LiveCanvas(HDC dc);
// The default objects a fresh device context starts with.
Brush* StockBrush();
Font* StockFont();
Bitmap* StockBitmap();

// The image a device context draws on: the window's frame image or the
// selected bitmap. Null when the window is gone.
QImage* CanvasSurface(Canvas& canvas);
// Device pixels per logical pixel of what a context draws on: a window's
// frame is painted at the screen's pixel ratio, and so are bitmaps made
// compatible with it, so that the frame is sharp at any scale.
qreal CanvasPixelRatio(Canvas& canvas);
// Runs one drawing step on a device context, clipped, without antialiasing,
// and shows the result when the context belongs to a window.
bool PaintOn(HDC dc, const std::function<void(QPainter&, Canvas&)>& draw);

// Painting shared with the default frame.
void PaintCaptionButton(QPainter& painter, const QRect& box, UINT state);
// A classic raised 3-D edge: light outside top-left, dark outside bottom-right.
void PaintRaisedEdge(QPainter& painter, const QRect& box);

// Icons alive now (for CountLiveGdiObjects).
int LiveIconCount();
