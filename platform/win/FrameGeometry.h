#pragma once
// Where each part of a window's frame lies, in window coordinates. Painting,
// hit-testing and the client layout all read this one function; it is cheap
// and recomputed every time rather than cached.

#include "platform/win/WinTypes.h"

#include <QRect>
#include <QSize>

class Window;

struct FrameGeometry {
    QRect window; // 0, 0, width, height
    QSize border; // frame width at the sides and height at top and bottom
    bool thickFrame = false;
    QRect captionBar; // caption row including its separator line; empty if none
    QRect caption;    // the coloured part of the caption bar
    QRect sysMenuIcon;
    QRect closeButton;
    QRect maxButton;
    QRect minButton;
    QRect helpButton;
    QRect menuBar;
    QRect client;
};

FrameGeometry ComputeFrameGeometry(DWORD style, DWORD exStyle, QSize windowSize, bool hasMenu);
// The frame of a window as its style, size and menu bar are now.
FrameGeometry GeometryOf(const Window& window);

// Hit-test code of a point in window coordinates.
int HitTestFrame(const FrameGeometry& geometry, QPoint point);
