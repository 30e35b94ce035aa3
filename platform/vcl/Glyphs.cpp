/*
 * Derives the disabled look of button glyphs pixel by pixel. GreyedTwin works on a 32-bit ARGB
 * copy, so every pixel it reads carries its alpha. IsDrawn decides which pixels belong to the
 * drawing. The result is written only into a fresh transparent image of the same size, and the
 * glyph passed in is left untouched.
 */
#include "platform/vcl/Glyphs.h"

namespace {

// Pixels darker than this count as the glyph's drawing.
constexpr int DarkLimit = 192;

// A pixel counts when it is at least half opaque and its Qt grey level is under DarkLimit: pure
// green (0, 128, 0) has grey 64 and counts, while light grey (200, 200, 200) does not.
bool IsDrawn(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return qAlpha(pixel) >= 128 && qGray(pixel) < DarkLimit;
}

} // namespace

QImage GreyedTwin(const QImage& glyph) {
    const QImage source = glyph.convertToFormat(QImage::Format_ARGB32);
    QImage twin(source.size(), QImage::Format_ARGB32);
    twin.fill(Qt::transparent);
    const QRgb shadow = qRgb(128, 128, 128);
    const QRgb highlight = qRgb(255, 255, 255);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (!IsDrawn(source, x, y))
                continue;
            twin.setPixel(x, y, shadow);
            const int hx = x + 1;
            const int hy = y + 1;
            // The highlight stays inside the image and never lands on a drawn pixel, so drawn
            // pixels keep their shadow whatever order they are visited in; the last row and column
            // get no highlight.
            if (hx < source.width() && hy < source.height() && !IsDrawn(source, hx, hy))
                twin.setPixel(hx, hy, highlight);
        }
    }
    return twin;
}

const char* const CheckMarkGlyphXpm[] = {
    "16 16 3 1",        ". c None",         "g c #008000",      "d c #004000",
    "................", "................", "............g...", "...........gg...",
    "..........ggd...", ".........ggd....", "..g.....ggd.....", "..gg...ggd......",
    "..dgg.ggd.......", "...dgggd........", "....dgd.........", ".....d..........",
    "................", "................", "................", "................",
};

const char* const HelpGlyphXpm[] = {
    "16 16 3 1",        ". c None",         "b c #000080",      "y c #FFFF00",
    "................", ".....bbbbbb.....", "....bbyyyybb....", "...bbyybbyybb...",
    "...bbyb..byybb..", "....b...byybb...", "........byybb...", ".......byybb....",
    "......byybb.....", "......byybb.....", ".......bbb......", "................",
    "......bbbb......", "......byyb......", "......bbbb......", "................",
};
