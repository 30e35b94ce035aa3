#pragma once
// Glyph pictures of the bitmap buttons (Qt side).

#include <QImage>

// The disabled look of a glyph: its dark parts in shadow grey with a white
// highlight one pixel down and right, everything else transparent.
QImage GreyedTwin(const QImage& glyph);

// The standard glyphs of the bitmap button kinds, 16 x 16.
extern const char* const CheckMarkGlyphXpm[];
extern const char* const HelpGlyphXpm[];
