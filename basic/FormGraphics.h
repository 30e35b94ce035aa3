#pragma once
// What the form draws with: its colours, fill, pen width, scale and the pen's
// place, and where a new form puts Command1.

#include "basic/Host.h"

namespace basic {

inline constexpr int vbTwips = 1;
inline constexpr int vbPixels = 3;
inline constexpr int TwipsPerPixel = 15;
inline constexpr int vbFSSolid = 0;
inline constexpr int vbFSTransparent = 1;
// The form's own colour, the light grey of buttons.
inline constexpr Color DefaultBackColor = 0xF0F0F0;
// Where Command1 sits on a new form, in pixels.
inline constexpr int DefaultButtonWidth = 116;
inline constexpr int DefaultButtonHeight = 33;
inline constexpr int DefaultButtonLeft = (DefaultPictureWidth - DefaultButtonWidth) / 2;
inline constexpr int DefaultButtonTop = DefaultPictureHeight - DefaultButtonHeight - 8;
// Timer1 never ticks more often than this, whatever its Interval says.
inline constexpr int ShortestTimerInterval = 10;

struct FormGraphics {
    Color foreColor = 0;
    Color backColor = DefaultBackColor;
    Color fillColor = 0;
    int fillStyle = vbFSTransparent;
    int drawWidth = 1;
    int scaleMode = vbTwips;
    // The pen's place, in pixels, so that a change of scale keeps it.
    double currentX = 0;
    double currentY = 0;

    double PixelsPerUnit() const { return scaleMode == vbPixels ? 1.0 : 1.0 / TwipsPerPixel; }
    double ToPixels(double units) const;
    double ToUnits(double pixels) const { return pixels / PixelsPerUnit(); }
};

} // namespace basic
