/*
 * Maps a point in the frame's coordinates to a WM_NCHITTEST code from a window's frame geometry.
 * HitTestFrame checks areas in a fixed order: outside the window, then the client area, caption
 * bar, menu bar and finally the border band, so an earlier area wins where rectangles overlap.
 * Caption points are narrowed to a button or the system menu icon. Border points are narrowed to
 * one of eight sizing zones when the frame is thick.
 */
#include "platform/win/FrameGeometry.h"

#include "platform/win/WinApi.h"

namespace {

// Thick-frame codes by zone: column (left, middle, right) and row (top,
// middle, bottom). The corners reach as far along the edges as a caption button.
constexpr int SizingCodes[3][3] = {
    {HTTOPLEFT, HTTOP, HTTOPRIGHT},
    {HTLEFT, HTNOWHERE, HTRIGHT},
    {HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT},
};

// Returns 0 for the first corner units, 2 for the last corner units and 1 between them. With
// extent 100 and corner 20, 19 gives 0, 80 gives 2 and 50 gives 1.
int Zone(int value, int extent, int corner) {
    if (value < corner)
        return 0;
    if (value >= extent - corner)
        return 2;
    return 1;
}

// On a side edge the column is decided by the border width and the row by the corner length; on a
// top or bottom edge it is the other way round. With border 4 and SM_CXSIZE 18 (corner 22) in a
// 200x100 window, (2, 10) gives HTTOPLEFT and (2, 50) gives HTLEFT.
int BorderCode(const FrameGeometry& g, QPoint p) {
    if (!g.thickFrame)
        return HTBORDER;
    const int corner = GetSystemMetrics(SM_CXSIZE) + g.border.width();
    const bool onSide = p.x() < g.border.width() || p.x() >= g.window.width() - g.border.width();
    const bool onEnd = p.y() < g.border.height() || p.y() >= g.window.height() - g.border.height();
    const int column = onSide ? Zone(p.x(), g.window.width(), g.border.width())
                              : Zone(p.x(), g.window.width(), corner);
    const int row = onEnd ? Zone(p.y(), g.window.height(), g.border.height())
                          : Zone(p.y(), g.window.height(), corner);
    return SizingCodes[row][column];
}

int CaptionCode(const FrameGeometry& g, QPoint p) {
    const struct {
        const QRect& box;
        int code;
    } parts[] = {{g.closeButton, HTCLOSE},
                 {g.maxButton, HTMAXBUTTON},
                 {g.minButton, HTMINBUTTON},
                 {g.helpButton, HTHELP},
                 {g.sysMenuIcon, HTSYSMENU}};
    // The first box holding the point wins, in the order close, maximize, minimize, help, icon;
    // the rest of the caption bar is HTCAPTION.
    for (const auto& part : parts)
        if (part.box.contains(p))
            return part.code;
    return HTCAPTION;
}

} // namespace

int HitTestFrame(const FrameGeometry& g, QPoint p) {
    if (!g.window.contains(p))
        return HTNOWHERE;
    if (g.client.contains(p))
        return HTCLIENT;
    if (g.captionBar.contains(p))
        return CaptionCode(g, p);
    if (g.menuBar.contains(p))
        return HTMENU;
    // Only points in the band between the window's edge and this rectangle get sizing codes;
    // points left inside it that lie in no other area are HTNOWHERE.
    const QRect inside = g.window.adjusted(g.border.width(), g.border.height(), -g.border.width(),
                                           -g.border.height());
    if (!inside.contains(p))
        return BorderCode(g, p);
    return HTNOWHERE;
}
