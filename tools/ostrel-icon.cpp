// Renders the application icon for the desktop's icon theme:
//   ostrel-icon PICTURE SIZE OUT.png
// The picture is drawn on a pixel grid, so growing it repeats whole pixels
// and keeps its edges sharp; only the last step to a size that is no whole
// multiple, and shrinking, blend neighbouring pixels.

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace {

// The picture is square, as every icon of the theme is.
QImage Rendered(const QImage& picture, int size) {
    const int factor = std::max(1, (size + picture.width() - 1) / picture.width());
    const QImage grown = picture.scaled(picture.width() * factor, picture.height() * factor,
                                        Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (grown.width() == size)
        return grown;
    return grown.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: ostrel-icon PICTURE SIZE OUT.png\n";
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    const int size = std::atoi(argv[2]);
    if (picture.isNull() || size <= 0) {
        std::cerr << "ostrel-icon: cannot read " << argv[1] << " or size " << argv[2] << "\n";
        return 1;
    }
    if (!Rendered(picture, size).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::cerr << "ostrel-icon: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
