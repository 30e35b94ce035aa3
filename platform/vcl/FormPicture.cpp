/*
 * Keeps two images under one mutex: a working image that the drawing calls paint into, and a
 * presented copy that the window paints from. Drawing calls lock, then paint through a QPainter
 * that Painter() opens on first use and keeps open. Calls that read or replace pixels directly
 * call Finish() first, which closes the painter so every queued shape is in the image. Present()
 * copies the working image into the presented one under the lock, then calls OnPresent with the
 * lock released. Painter() and Finish() do not lock, so callers must already hold mutex_.
 */
#include "platform/vcl/FormPicture.h"

#include "platform/vcl/QtBridge.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A pen no wider than the picture's diagonal draws the same as a wider one.
int PenWidth(const QImage& image, int width) {
    // For example, a width of 0 or less becomes 1, and a width of 1000 on a 200×100 picture
    // becomes 300.
    return std::clamp(width, 1, image.width() + image.height());
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
QPoint Pixel(double x, double y) {
    return QPoint(int(std::lround(x)), int(std::lround(y)));
}

QFont PrintFont() {
    QFont font(QStringLiteral("Arial"));
    // The size is given in pixels rather than points, so the text height follows the picture's
    // pixels, not the screen's resolution.
    font.setPixelSize(13);
    return font;
}

} // namespace

// The painter stays open between shapes, so that a frame of many shapes
// costs one begin and one end; anything that reads the image ends it first.
struct TFormPicture::State {
    // The image the drawing calls paint into; it is at least 1×1.
    QImage image;
    // What the window shows; it changes only in Present().
    QImage presented;
    // Colour used for new area in Resize(); set by the constructor and by each Clear().
    QColor back;
    // Open on image while shapes are being drawn, otherwise null.
    std::unique_ptr<QPainter> painter;
};

TFormPicture::TFormPicture(int width, int height, TColor back) : state_(std::make_unique<State>()) {
    state_->back = TColorToQColor(back);
    // Zero or negative sizes become 1 so that the image is never null.
    state_->image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    state_->image.fill(state_->back);
    state_->presented = state_->image.copy();
}

TFormPicture::~TFormPicture() {
    // Ends any open painting before the image goes.
    Finish();
}

int TFormPicture::Width() const {
    std::lock_guard lock(mutex_);
    return state_->image.width();
}

int TFormPicture::Height() const {
    std::lock_guard lock(mutex_);
    return state_->image.height();
}

// The caller must hold mutex_.
QPainter& TFormPicture::Painter() {
    if (!state_->painter) {
        state_->painter = std::make_unique<QPainter>(&state_->image);
        // Antialiasing is off so that edges land on whole pixels in the exact colour.
        state_->painter->setRenderHint(QPainter::Antialiasing, false);
    }
    return *state_->painter;
}

void TFormPicture::Finish() const {
    // Destroying the QPainter ends painting on the image.
    state_->painter.reset();
}

void TFormPicture::Resize(int width, int height) {
    std::lock_guard lock(mutex_);
    Finish();
    // Old pixels are copied to the top left of the new image. For example, going from 100×50 to
    // 120×40 leaves columns 100–119 in the back colour and drops rows 40–49.
    QImage resized(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    resized.fill(state_->back);
    QPainter painter(&resized);
    painter.drawImage(0, 0, state_->image);
    painter.end();
    state_->image = std::move(resized);
}

void TFormPicture::Clear(TColor color) {
    std::lock_guard lock(mutex_);
    Finish();
    // Remembered so that a later Resize() fills new area in this colour.
    state_->back = TColorToQColor(color);
    state_->image.fill(state_->back);
}

void TFormPicture::Dot(double x, double y, TColor color, int width) {
    std::lock_guard lock(mutex_);
    const QPoint at = Pixel(x, y);
    // A thin dot is set directly, and a point outside the picture is skipped. The painter must be
    // closed first because it still holds the image.
    if (width <= 1) {
        if (state_->image.rect().contains(at)) {
            Finish();
            state_->image.setPixel(at, TColorToQColor(color).rgb());
        }
        return;
    }
    QPainter& painter = Painter();
    painter.setPen(Qt::NoPen);
    painter.setBrush(TColorToQColor(color));
    // Half the clamped pen width. For example, width 5 gives radius 2.5, a disc five pixels
    // across.
    const double r = PenWidth(state_->image, width) / 2.0;
    painter.drawEllipse(QPointF(at), r, r);
}

void TFormPicture::Line(double x1, double y1, double x2, double y2, TColor color, int width) {
    std::lock_guard lock(mutex_);
    QPainter& painter = Painter();
    // Round caps give a wide line rounded ends centred on its endpoints.
    painter.setPen(QPen(TColorToQColor(color), PenWidth(state_->image, width), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(Pixel(x1, y1), Pixel(x2, y2));
}

void TFormPicture::Box(double x1, double y1, double x2, double y2, TColor color, int width,
                       std::optional<TColor> fill) {
    std::lock_guard lock(mutex_);
    QPainter& painter = Painter();
    // Normalising lets the two corners come in any order.
    const QRect box = QRect(Pixel(x1, y1), Pixel(x2, y2)).normalized();
    if (fill)
        painter.fillRect(box, TColorToQColor(*fill));
    // A one-pixel outline of a QRect lies one pixel outside its right and
    // bottom edges; the box's corners are inside it.
    painter.setPen(QPen(TColorToQColor(color), PenWidth(state_->image, width), Qt::SolidLine, Qt::SquareCap,
                        Qt::MiterJoin));
    // The outline must not fill again; the fill comes only from fillRect above.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

void TFormPicture::Ellipse(double x, double y, double rx, double ry, TColor color, int width,
                           std::optional<TColor> fill) {
    std::lock_guard lock(mutex_);
    QPainter& painter = Painter();
    // Unlike Line() and Box(), the outline uses the pen's default cap and join.
    painter.setPen(QPen(TColorToQColor(color), PenWidth(state_->image, width)));
    if (fill)
        painter.setBrush(TColorToQColor(*fill));
    else
        painter.setBrush(Qt::NoBrush);
    // Radii are rounded like the centre, so a shape keeps whole-pixel sizes.
    painter.drawEllipse(QPointF(Pixel(x, y)), std::round(rx), std::round(ry));
}

int TFormPicture::Text(double x, double y, const std::string& text, TColor color) {
    // The font and its metrics need no lock, so they are made before locking.
    const QFont font = PrintFont();
    const QFontMetrics metrics(font);
    std::lock_guard lock(mutex_);
    QPainter& painter = Painter();
    painter.setFont(font);
    painter.setPen(TColorToQColor(color));
    // Adding the ascent moves the baseline down so that (x, y) is the top of the line.
    painter.drawText(QPointF(Pixel(x, y)) + QPointF(0, metrics.ascent()), ToQString(text));
    return metrics.height();
}

bool TFormPicture::SavePng(const std::string& path) const {
    std::lock_guard lock(mutex_);
    Finish();
    // Saves the working image, not the presented one, so shapes not yet presented are included.
    return state_->image.save(ToQString(path), "PNG");
}

TColor TFormPicture::PixelAt(int x, int y) const {
    std::lock_guard lock(mutex_);
    Finish();
    const QRgb rgb = state_->image.pixel(x, y);
    // Like PixelAt() as a whole, this reads the working image.
    return TColor(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

void TFormPicture::Present() {
    {
        std::lock_guard lock(mutex_);
        // Closing the painter makes the copy include every shape drawn so far.
        Finish();
        // Same size: the copy reuses the presented image's pixels.
        if (state_->presented.size() == state_->image.size())
            std::memcpy(state_->presented.bits(), state_->image.constBits(), std::size_t(state_->image.sizeInBytes()));
        else
            state_->presented = state_->image.copy();
    }
    // Called outside the lock. std::mutex is not recursive, so a callback that reads the picture
    // would otherwise deadlock.
    if (OnPresent)
        OnPresent();
}

void TFormPicture::ReadPresented(const std::function<void(const QImage&)>& use) const {
    std::lock_guard lock(mutex_);
    // The callback runs under the lock, so it must not call other locked methods of this picture.
    use(state_->presented);
}
