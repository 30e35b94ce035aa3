/*
 * Computes the rectangles of a classic window frame, in window coordinates, from the style bits,
 * the window size and whether a menu bar is present. It works inward from the window edges: the
 * border is inset first, then a caption row is taken from the top with its buttons and system-menu
 * icon, then a menu row, and what is left becomes the client area. All sizes come from
 * GetSystemMetrics, so the result follows the current system metrics. Any part the style lacks
 * stays an empty default QRect, and painting and hit-testing treat that as absent.
 */
#include "platform/win/FrameGeometry.h"

#include "platform/win/WinApi.h"

namespace {

bool HasCaption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}
bool IsToolWindow(DWORD exStyle) {
    return (exStyle & WS_EX_TOOLWINDOW) != 0;
}

// A sizing frame takes precedence over a dialog frame, which takes precedence over a thin border;
// with none of them the border is zero and the inner area starts at the window edge.
QSize BorderSize(DWORD style, DWORD exStyle) {
    if (style & WS_THICKFRAME)
        return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        return {GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME)};
    if (style & WS_BORDER)
        return {GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)};
    return {0, 0};
}

// Caption buttons from the right: close, a 2-pixel gap, then maximise and
// minimise (or help) touching each other.
void PlaceCaptionButtons(FrameGeometry& g, DWORD style, DWORD exStyle) {
    const bool small = IsToolWindow(exStyle);
    // Buttons are the system button size less 2 wide and less 4 high, 2 pixels below the caption
    // top; e.g. with a button size of 18 and a caption at x 4 and 200 wide, width is 16 and
    // closeLeft is 4+200-2-16 = 186.
    const int width = (small ? GetSystemMetrics(SM_CXSMSIZE) : GetSystemMetrics(SM_CXSIZE)) - 2;
    const int height = (small ? GetSystemMetrics(SM_CYSMSIZE) : GetSystemMetrics(SM_CYSIZE)) - 4;
    const int top = g.caption.top() + 2;
    const int closeLeft = g.caption.x() + g.caption.width() - 2 - width;
    g.closeButton = QRect(closeLeft, top, width, height);
    // Tool windows get only the close button: no size or help buttons and no system-menu icon.
    if (small)
        return;
    const int edge = closeLeft - 2;
    // Both size buttons are placed when either style bit is set, and help only when neither is;
    // maximise sits 2 pixels left of close, and minimise touches maximise.
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
        g.maxButton = QRect(edge - width, top, width, height);
        g.minButton = QRect(edge - 2 * width, top, width, height);
    } else if (exStyle & WS_EX_CONTEXTHELP) {
        g.helpButton = QRect(edge - width, top, width, height);
    }
    // The icon square is SM_CXSIZE wide at the caption's left end; modal-dialog frames leave it
    // empty, which also lets the caption text start at the caption's left edge.
    if (!(exStyle & WS_EX_DLGMODALFRAME))
        g.sysMenuIcon =
            QRect(g.caption.x(), g.caption.y(), GetSystemMetrics(SM_CXSIZE), g.caption.height());
}

} // namespace

FrameGeometry ComputeFrameGeometry(DWORD style, DWORD exStyle, QSize windowSize, bool hasMenu) {
    FrameGeometry g;
    g.window = QRect(QPoint(0, 0), windowSize);
    g.border = BorderSize(style, exStyle);
    g.thickFrame = (style & WS_THICKFRAME) != 0;
    // Shrinks by the border on all four sides.
    QRect inner = g.window.adjusted(g.border.width(), g.border.height(), -g.border.width(),
                                    -g.border.height());
    // WS_CAPTION is a combination of bits, so every one of its bits must be set to count as a
    // caption.
    if (HasCaption(style)) {
        const int row = IsToolWindow(exStyle) ? GetSystemMetrics(SM_CYSMCAPTION)
                                              : GetSystemMetrics(SM_CYCAPTION);
        g.captionBar = QRect(inner.x(), inner.y(), inner.width(), row);
        // The coloured caption is one pixel shorter than the bar, and that last row is the
        // separator line.
        g.caption = QRect(inner.x(), inner.y(), inner.width(), row - 1);
        inner.setTop(inner.top() + row);
        // Without WS_SYSMENU no button rectangles are set, so none are painted.
        if (style & WS_SYSMENU)
            PlaceCaptionButtons(g, style, exStyle);
    }
    if (hasMenu) {
        g.menuBar = QRect(inner.x(), inner.y(), inner.width(), GetSystemMetrics(SM_CYMENU));
        inner.setTop(inner.top() + g.menuBar.height());
    }
    // A window smaller than its frame gets an empty client rectangle instead of one with a
    // negative size.
    if (inner.width() < 0)
        inner.setWidth(0);
    if (inner.height() < 0)
        inner.setHeight(0);
    g.client = inner;
    return g;
}
