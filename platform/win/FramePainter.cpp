/*
 * Paints a window's non-client area with a QPainter, using the rectangles from
 * ComputeFrameGeometry and the state passed in a FrameLook. PaintFrame clips out the client area
 * and fills the rest with the button-face colour. It then draws the border, the caption with its
 * icon, elided title and buttons, and the menu bar, in that order, so each layer paints over the
 * one before. Colours come from GetSysColor on every call. WindowWidthForCaptionText reuses the
 * same geometry and caption font to work out how wide a window must be to show its title in full.
 */
#include "platform/win/FramePainter.h"

#include "platform/win/Gdi/Gdi.h"
#include "platform/win/Menu.h"
#include "platform/win/QtText.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QColor Sys(int index) {
    return ToQColor(GetSysColor(index));
}

// Arial at 11 pixels, bold; painting and WindowWidthForCaptionText both use it, so the measured
// width matches what is drawn.
QFont CaptionFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

void PaintBorder(QPainter& painter, const FrameGeometry& g) {
    if (g.border.isEmpty())
        return;
    // A one-pixel border is drawn as four flat lines in COLOR_WINDOWFRAME; any wider border gets
    // the two-line raised edge, whatever its actual width.
    if (g.border.width() == 1) {
        painter.fillRect(QRect(g.window.x(), g.window.y(), g.window.width(), 1),
                         Sys(COLOR_WINDOWFRAME));
        painter.fillRect(QRect(g.window.x(), g.window.y(), 1, g.window.height()),
                         Sys(COLOR_WINDOWFRAME));
        painter.fillRect(QRect(g.window.x(), g.window.height() - 1, g.window.width(), 1),
                         Sys(COLOR_WINDOWFRAME));
        painter.fillRect(QRect(g.window.width() - 1, g.window.y(), 1, g.window.height()),
                         Sys(COLOR_WINDOWFRAME));
        return;
    }
    PaintRaisedEdge(painter, g.window);
}

// A hit code other than the min, max or help buttons gets the close glyph. Min shows restore when
// the window is minimised and max shows restore when it is maximised. The button is drawn pushed
// only when heldButton equals its hit code.
UINT ButtonState(int hit, bool enabled, const FrameLook& look) {
    UINT glyph = DFCS_CAPTIONCLOSE;
    switch (hit) {
    case HTMINBUTTON:
        glyph = look.minimized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN;
        break;
    case HTMAXBUTTON:
        glyph = look.maximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX;
        break;
    case HTHELP:
        glyph = DFCS_CAPTIONHELP;
        break;
    default:
        break;
    }
    if (!enabled)
        glyph |= DFCS_INACTIVE;
    if (look.heldButton == hit)
        glyph |= DFCS_PUSHED;
    return glyph;
}

// Between the icon and the caption buttons; its width may come out negative
// for a window too narrow for any text.
QRect CaptionTextBox(const FrameGeometry& g) {
    // Text starts 2 pixels after the icon, or 2 pixels inside the caption when there is no icon,
    // and ends 2 pixels before the leftmost non-empty button.
    int textLeft = g.caption.x() + 2;
    if (!g.sysMenuIcon.isEmpty())
        textLeft = g.sysMenuIcon.x() + g.sysMenuIcon.width() + 2;
    int textRight = g.caption.x() + g.caption.width() - 2;
    for (const QRect& button : {g.closeButton, g.maxButton, g.minButton, g.helpButton})
        if (!button.isEmpty())
            textRight = std::min(textRight, button.x() - 2);
    return QRect(textLeft, g.caption.y(), textRight - textLeft, g.caption.height());
}

void PaintCaption(QPainter& painter, const FrameGeometry& g, const FrameLook& look) {
    if (g.caption.isEmpty())
        return;
    painter.fillRect(g.caption, Sys(look.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    if (!g.sysMenuIcon.isEmpty() && !look.icon.isNull()) {
        const int size = GetSystemMetrics(SM_CXSMICON);
        const QRect box(g.sysMenuIcon.x() + (g.sysMenuIcon.width() - size) / 2,
                        g.sysMenuIcon.y() + (g.sysMenuIcon.height() - size) / 2, size, size);
        painter.drawImage(box, look.icon);
    }
    QRect textBox = CaptionTextBox(g);
    // Clamped so that elidedText and drawText never get a negative width; a zero width shows no
    // text.
    textBox.setWidth(std::max(textBox.width(), 0));
    painter.setFont(CaptionFont());
    painter.setPen(Sys(look.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // An over-long title is cut at the right and ends with an ellipsis.
    const QString shown =
        QFontMetrics(painter.font()).elidedText(look.text, Qt::ElideRight, textBox.width());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);

    // Both size buttons are drawn when the style has either bit, and each is greyed when its own
    // bit is missing. Minimise is also greyed when look.canMinimize is false.
    const bool sizeBoxes = (look.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    // PaintCaptionButton returns at once for an empty box, so buttons that the geometry never
    // placed, such as help on most windows, draw nothing.
    PaintCaptionButton(painter, g.closeButton, ButtonState(HTCLOSE, true, look));
    if (sizeBoxes) {
        PaintCaptionButton(painter, g.maxButton,
                           ButtonState(HTMAXBUTTON, look.style & WS_MAXIMIZEBOX, look));
        PaintCaptionButton(painter, g.minButton,
                           ButtonState(HTMINBUTTON,
                                       (look.style & WS_MINIMIZEBOX) && look.canMinimize, look));
    }
    PaintCaptionButton(painter, g.helpButton, ButtonState(HTHELP, true, look));
}

void PaintMenuBar(QPainter& painter, const FrameGeometry& g, const Menu& menu) {
    painter.fillRect(g.menuBar, Sys(COLOR_MENU));
    painter.setFont(MenuFont());
    const std::vector<QRect> boxes = MenuBarItemBoxes(g.menuBar, menu);
    // Each box is drawn with the text of the menu item at the same index.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const MenuItem& item = menu.items[i];
        const QString text = ToQString(item.text);
        constexpr int TextFlags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
        // A greyed item is etched: a highlight copy offset by one pixel right and down, with grey
        // text drawn over it.
        if (item.grayed) {
            painter.setPen(Sys(COLOR_BTNHIGHLIGHT));
            painter.drawText(boxes[i].translated(1, 1), TextFlags, text);
            painter.setPen(Sys(COLOR_GRAYTEXT));
        } else {
            painter.setPen(Sys(COLOR_MENUTEXT));
        }
        painter.drawText(boxes[i], TextFlags, text);
    }
}

} // namespace

// Lays out a 1000-pixel frame with no menu; everything in the caption row except the text box is
// fixed overhead. For example, a 900-pixel text box means 100 pixels of overhead, so a title 150
// pixels wide needs a window 250 wide.
int WindowWidthForCaptionText(DWORD style, DWORD exStyle, const QString& text) {
    constexpr int AnyWidth = 1000;
    const FrameGeometry g = ComputeFrameGeometry(style, exStyle, QSize(AnyWidth, AnyWidth), false);
    const int textWidth = QFontMetrics(CaptionFont()).horizontalAdvance(text);
    return AnyWidth - CaptionTextBox(g).width() + textWidth;
}

void PaintFrame(QPainter& painter, const FrameGeometry& g, const FrameLook& look) {
    painter.save();
    // Keeps any clip the caller set, or else uses the whole window, and then removes the client
    // area so frame painting never touches it.
    const QRegion allowed = painter.hasClipping() ? painter.clipRegion() : QRegion(g.window);
    painter.setClipRegion(allowed.subtracted(g.client));
    painter.fillRect(g.window, Sys(COLOR_BTNFACE));
    PaintBorder(painter, g);
    PaintCaption(painter, g, look);
    // The menu bar is drawn only when a menu is given and the geometry reserved a row for it.
    if (look.menuBar && !g.menuBar.isEmpty())
        PaintMenuBar(painter, g, *look.menuBar);
    // Restores the caller's clip, font and pen.
    painter.restore();
}
