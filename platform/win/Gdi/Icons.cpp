// Icons: an ARGB picture each, alive until DestroyIcon.

#include "platform/win/Gdi/Gdi.h"
#include "platform/win/WindowWidgets.h"

#include <QPainter>

#include <memory>
#include <unordered_map>

// The handle of an icon is the address of its Icon, and the registry below owns that object until
// DestroyIcon.
class Icon {
  public:
    explicit Icon(QImage picture) : image(std::move(picture)) {}
    QImage image;
};

namespace {

// Keyed by each icon's own address, so a handle is looked up before use and an unknown or
// destroyed handle finds nothing; erasing the entry frees the icon.
std::unordered_map<Icon*, std::unique_ptr<Icon>>& Icons() {
    static std::unordered_map<Icon*, std::unique_ptr<Icon>> icons;
    return icons;
}

Icon* LiveIcon(HICON handle) {
    const auto found = Icons().find(handle);
    return found == Icons().end() ? nullptr : found->second.get();
}

// Converting once to premultiplied ARGB gives every stored picture the same format; the registry
// then owns the icon and its address is returned as the handle.
HICON AdoptIcon(QImage image) {
    auto icon = std::make_unique<Icon>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    Icon* handle = icon.get();
    Icons().emplace(handle, std::move(icon));
    return handle;
}

// The standard application icon: a small window with a navy title bar.
QImage DefaultApplicationImage() {
    const int size = GetSystemMetrics(SM_CXICON);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // For a size of 32: the black outline is 28x24 at (2,4), the white inside 26x22 at (3,5) and
    // the caption strip 26x6 at (3,5).
    const QRect window(2, 4, size - 4, size - 8);
    painter.fillRect(window, Qt::black);
    painter.fillRect(window.adjusted(1, 1, -1, -1), Qt::white);
    painter.fillRect(QRect(window.x() + 1, window.y() + 1, window.width() - 2, 6),
                     ToQColor(GetSysColor(COLOR_ACTIVECAPTION)));
    return image;
}

} // namespace

int LiveIconCount() {
    return int(Icons().size());
}

HICON CreateIconFromImage(const QImage& image) {
    // A null image gets no handle rather than an empty icon.
    if (image.isNull())
        return nullptr;
    return AdoptIcon(image);
}

QImage IconImage(HICON icon) {
    const Icon* live = LiveIcon(icon);
    // An unknown or destroyed handle gives a null image.
    return live ? live->image : QImage();
}

HICON CreateIconFromXpm(const char* const* xpm) {
    if (!xpm)
        return nullptr;
    return CreateIconFromImage(QImage(xpm));
}

// Only IDI_APPLICATION is known. Each call adopts a new icon, so each result needs its own
// DestroyIcon.
HICON LoadIcon(void*, int id) {
    if (id != IDI_APPLICATION)
        return nullptr;
    return AdoptIcon(DefaultApplicationImage());
}

HICON CopyImage(HICON icon, UINT type, int cx, int cy, UINT) {
    const Icon* live = LiveIcon(icon);
    if (!live || type != IMAGE_ICON)
        return nullptr;
    // A zero or negative cx or cy keeps that side of the source. For example, a 32x32 icon with cx
    // 16 and cy 0 becomes 16x32, because the aspect ratio is ignored. The source icon stays alive
    // beside the new one.
    const QSize size(cx > 0 ? cx : live->image.width(), cy > 0 ? cy : live->image.height());
    return AdoptIcon(live->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

bool DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags) {
    const Icon* live = LiveIcon(icon);
    // Nothing is drawn unless a bit of DI_NORMAL is set; the brush and step arguments are ignored.
    if (!live || (flags & DI_NORMAL) == 0)
        return false;
    const QSize size(cx > 0 ? cx : live->image.width(), cy > 0 ? cy : live->image.height());
    return PaintOn(dc, [&](QPainter& painter, Canvas&) {
        painter.drawImage(QRect(QPoint(x, y), size), live->image);
    });
}

bool DestroyIcon(HICON icon) {
    // True only for a live handle, so destroying the same icon twice fails the second time.
    return Icons().erase(icon) > 0;
}
