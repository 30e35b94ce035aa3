// The default window procedure: a switch that hands each message to one
// handler. Every non-client action goes hit code, then system command, so the
// mouse, the menus and the caption buttons share one path.

#include "platform/win/Desktop.h"
#include "platform/win/FrameGeometry.h"
#include "platform/win/FramePainter.h"
#include "platform/win/Gdi/Gdi.h"
#include "platform/win/Menu.h"
#include "platform/win/QtText.h"
#include "platform/win/Window.h"
#include "platform/win/WindowFrame.h"
#include "platform/win/WindowWidgets.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// ---- small predicates ---------------------------------------------------------

bool HasSysMenu(const Window& w) {
    return (w.style & WS_SYSMENU) != 0;
}
bool HasThickFrame(const Window& w) {
    return (w.style & WS_THICKFRAME) != 0;
}

// lParam holds a screen point; with the window at (100, 200), screen (130, 215) becomes (30, 15).
QPoint WindowPoint(const Window& w, LPARAM lParam) {
    const POINT screen = LParamToPoint(lParam);
    return QPoint(screen.x - w.rect.left, screen.y - w.rect.top);
}

// The inverse of WindowPoint for a box: a 20x10 box at (5, 3) in a window at (100, 200) becomes
// {105, 203, 125, 213}.
RECT ScreenRect(const Window& w, const QRect& box) {
    return {w.rect.left + box.x(), w.rect.top + box.y(), w.rect.left + box.x() + box.width(),
            w.rect.top + box.y() + box.height()};
}

bool IsCaptionButton(int hit) {
    return hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON || hit == HTHELP;
}

// The minimize button also needs a desktop that can iconify; close and help always count as
// enabled.
bool ButtonEnabled(const Window& w, int hit) {
    if (hit == HTMINBUTTON)
        return (w.style & WS_MINIMIZEBOX) != 0 && DesktopCanIconify();
    if (hit == HTMAXBUTTON)
        return (w.style & WS_MAXIMIZEBOX) != 0;
    return true;
}

// Minimize and maximize turn into SC_RESTORE when the window is already in that state; HTCLOSE and
// any other hit close the window.
WPARAM CommandForButton(HWND hwnd, int hit) {
    switch (hit) {
    case HTMINBUTTON:
        return IsIconic(hwnd) ? SC_RESTORE : SC_MINIMIZE;
    case HTMAXBUTTON:
        return IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
    case HTHELP:
        return SC_CONTEXTHELP;
    default:
        return SC_CLOSE;
    }
}

// Sizing edges by the low bits of SC_SIZE (1 left ... 8 bottom right).
int EdgesForSizeCode(WPARAM code) {
    using T = MoveSizeTracker;
    // Codes 1 to 8 follow HTLEFT to HTBOTTOMRIGHT; code 0, an SC_SIZE with no edge bits as the
    // system menu sends it, sizes from the bottom-right corner.
    constexpr int EdgesByCode[] = {
        T::Right | T::Bottom, T::Left,           T::Right,  T::Top,
        T::Left | T::Top,     T::Right | T::Top, T::Bottom, T::Left | T::Bottom,
        T::Right | T::Bottom};
    // Codes above 8 select no edge.
    return code < std::size(EdgesByCode) ? EdgesByCode[code] : 0;
}

// Falls back to the stock application icon, which is destroyed once it has been turned into an
// image.
QImage CaptionIcon(const Window& w) {
    const QImage own = IconImage(w.icon);
    if (!own.isNull())
        return own;
    const HICON standard = LoadIcon(nullptr, IDI_APPLICATION);
    const QImage image = IconImage(standard);
    DestroyIcon(standard);
    return image;
}

// ---- the system menu ------------------------------------------------------------

void PrepareSystemMenu(HWND hwnd, HMENU menu) {
    const bool normal = !IsIconic(hwnd) && !IsZoomed(hwnd);
    const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
    // Restore is offered only for a minimized or maximized window, Move is blocked only while
    // maximized, and Size needs a normal window with a sizing border.
    EnableMenuItem(menu, SC_RESTORE, normal ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(menu, SC_MOVE, IsZoomed(hwnd) ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(menu, SC_SIZE, normal && (style & WS_THICKFRAME) ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, SC_MINIMIZE,
                   !IsIconic(hwnd) && (style & WS_MINIMIZEBOX) ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, SC_MAXIMIZE,
                   !IsZoomed(hwnd) && (style & WS_MAXIMIZEBOX) ? MF_ENABLED : MF_GRAYED);
}

void OpenSystemMenu(HWND hwnd, POINT at, const RECT* exclude) {
    const HMENU menu = GetSystemMenu(hwnd, false);
    PrepareSystemMenu(hwnd, menu);
    // With TPM_RETURNCMD the chosen id is returned here instead of being posted; 0 means nothing
    // was chosen.
    const UINT chosen = RunPopupMenu(menu, TPM_VERTICAL | TPM_RETURNCMD, at, exclude, hwnd);
    POINT cursor;
    // The cursor position after the menu closes goes along as the command's point.
    GetCursorPos(&cursor);
    // The window may have been destroyed while the menu was open, so it is checked before sending.
    if (chosen != 0 && IsWindow(hwnd))
        SendMessage(hwnd, WM_SYSCOMMAND, chosen, PointToLParam(cursor));
}

// Alt+Space, and a press on the icon, open the system menu below the
// caption's left end.
void OpenSystemMenuBelowCaption(HWND hwnd, const Window& w) {
    const RECT caption = ScreenRect(w, GeometryOf(w).caption);
    // The caption rectangle is passed as the area to exclude.
    OpenSystemMenu(hwnd, POINT{caption.left, caption.bottom}, &caption);
}

bool HasDropDown(const MenuItem& item) {
    return item.popup && !item.grayed;
}

// The next title with a drop-down menu from item on, one step at a time
// round the bar; item itself when there is no other.
std::size_t NeighbourDropDown(const Menu& bar, std::size_t item, int step) {
    const int count = int(bar.items.size());
    int next = int(item);
    for (int tried = 1; tried < count; ++tried) {
        // Adding count before the modulo keeps a step of -1 from going negative: in a bar of 4
        // titles, from 0 it gives (0 - 1 + 4) % 4 = 3. At most count - 1 other titles are tried.
        next = (next + step + count) % count;
        if (HasDropDown(bar.items[std::size_t(next)]))
            return std::size_t(next);
    }
    return item;
}

// Opens a title of the menu bar: a title without a drop-down menu is a
// command of its own; in a drop-down, Left and Right go on to the
// neighbouring menu until a command is chosen or the menu is closed.
void TrackMenuBar(HWND hwnd, std::size_t item, bool fromKeyboard) {
    // The window and its menu bar are looked up afresh on each round, because the drop-down loop
    // may destroy or replace them.
    for (;;) {
        const Window* w = LiveWindow(hwnd);
        const Menu* bar = w ? LiveMenu(w->menuBar) : nullptr;
        // A missing bar, an index out of range or a grayed title ends tracking.
        if (!bar || item >= bar->items.size() || bar->items[item].grayed)
            return;
        const MenuItem& title = bar->items[item];
        if (!title.popup) {
            // Posted, so the command runs from the message queue after tracking has returned.
            PostMessage(hwnd, WM_COMMAND, title.id, 0);
            return;
        }
        const QRect box = MenuBarItemBoxes(GeometryOf(*w).menuBar, *bar)[item];
        const DropDownChoice choice =
            RunDropDownMenu(title.popup, ScreenRect(*w, box), hwnd, fromKeyboard);
        if (choice.command != 0)
            PostMessage(hwnd, WM_COMMAND, choice.command, 0);
        // A step of 0 means the menu closed without moving sideways.
        if (choice.step == 0 || !IsWindow(hwnd) || !LiveMenu(w->menuBar))
            return;
        item = NeighbourDropDown(*LiveMenu(w->menuBar), item, choice.step);
        // Moving to a neighbour is keyboard navigation, whatever opened the first menu.
        fromKeyboard = true;
    }
}

void OpenMenuBarItem(HWND hwnd, const Window& w, QPoint point) {
    const Menu* bar = LiveMenu(w.menuBar);
    if (!bar)
        return;
    const std::vector<QRect> boxes = MenuBarItemBoxes(GeometryOf(w).menuBar, *bar);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].contains(point)) {
            TrackMenuBar(hwnd, i, false);
            return;
        }
    }
}

// ---- handlers ---------------------------------------------------------------------

LRESULT HandleNcPaint(HWND hwnd, WPARAM region) {
    Window* w = LiveWindow(hwnd);
    // There is nothing to paint into until the frame image exists.
    if (!w || w->frameImage.isNull())
        return 0;
    FrameLook look;
    look.active = w->frameActive;
    look.minimized = w->state == ShowState::Minimized;
    look.maximized = w->state == ShowState::Maximized;
    look.style = w->style;
    look.text = ToQString(w->text);
    look.icon = CaptionIcon(*w);
    look.menuBar = LiveMenu(w->menuBar);
    // The held button is drawn pressed only while the pointer is still over it.
    look.heldButton = w->heldButtonDown ? w->heldButton : 0;
    look.canMinimize = DesktopCanIconify();
    // The region comes in screen coordinates; 1 stands for the whole frame.
    const auto* clip = region == 1 ? nullptr
                                   : LiveGdiObjectAs<Region>(reinterpret_cast<HRGN>(region),
                                                             GdiObject::Kind::Region);
    {
        QPainter painter(&w->frameImage);
        if (clip)
            painter.setClipRegion(clip->region.translated(-w->rect.left, -w->rect.top));
        PaintFrame(painter, GeometryOf(*w), look);
    }
    // The painter's scope has ended, so the image is complete before it is shown.
    UpdateFrameWidget(*w);
    return 0;
}

LRESULT HandleNcActivate(HWND hwnd, bool active) {
    Window* w = LiveWindow(hwnd);
    if (!w)
        return 0;
    w->frameActive = active;
    RepaintFrame(hwnd);
    // Returns 1, so the activation change is not refused.
    return 1;
}

LRESULT HandleNcHitTest(HWND hwnd, LPARAM lParam) {
    const Window* w = LiveWindow(hwnd);
    return w ? HitTestFrame(GeometryOf(*w), WindowPoint(*w, lParam)) : HTNOWHERE;
}

LRESULT HandleNcLButtonDown(HWND hwnd, int hit, LPARAM lParam) {
    Window* w = LiveWindow(hwnd);
    if (!w)
        return 0;
    if (hit == HTCAPTION) {
        // A caption press becomes SC_MOVE with HTCAPTION in the low bits, which HandleSysCommand
        // reads as a mouse start.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | WPARAM(HTCAPTION), lParam);
    } else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
        // HTLEFT to HTBOTTOMRIGHT map to size codes 1 to 8, so HTRIGHT becomes code 2, which
        // EdgesForSizeCode turns into the right edge.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE | WPARAM(hit - HTLEFT + 1), lParam);
    } else if (IsCaptionButton(hit) && ButtonEnabled(*w, hit)) {
        // Caption buttons act on release; the press only marks the button held and draws it
        // pressed.
        w->heldButton = hit;
        w->heldButtonDown = true;
        RepaintFrame(hwnd);
    } else if (hit == HTSYSMENU) {
        OpenSystemMenuBelowCaption(hwnd, *w);
    } else if (hit == HTMENU) {
        OpenMenuBarItem(hwnd, *w, WindowPoint(*w, lParam));
    }
    return 0;
}

// A held caption button pops out while the mouse is off it.
LRESULT HandleNcMouseMove(HWND hwnd, int hit) {
    Window* w = LiveWindow(hwnd);
    if (!w || w->heldButton == 0)
        return 0;
    const bool over = hit == w->heldButton;
    // Repaints only when the pointer crosses the button's edge, not on every move.
    if (over != w->heldButtonDown) {
        w->heldButtonDown = over;
        RepaintFrame(hwnd);
    }
    return 0;
}

LRESULT HandleNcLButtonUp(HWND hwnd, int hit) {
    Window* w = LiveWindow(hwnd);
    if (!w || w->heldButton == 0)
        return 0;
    // Any release clears the held state, but the command fires only when the release lands on the
    // same button, so dragging off cancels it.
    const int button = w->heldButton;
    w->heldButton = 0;
    w->heldButtonDown = false;
    RepaintFrame(hwnd);
    if (hit == button)
        SendMessage(hwnd, WM_SYSCOMMAND, CommandForButton(hwnd, button), 0);
    return 0;
}

LRESULT HandleNcLButtonDblClk(HWND hwnd, int hit) {
    const Window* w = LiveWindow(hwnd);
    if (!w)
        return 0;
    // A double click on the caption toggles maximize only when the window has a maximize box; on
    // the icon it closes the window.
    if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
        SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
    else if (hit == HTSYSMENU)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

LRESULT HandleNcRButtonUp(HWND hwnd, int hit, LPARAM lParam) {
    const Window* w = LiveWindow(hwnd);
    // A right click on the caption opens the system menu at the pointer, with no excluded area.
    if (w && hit == HTCAPTION && HasSysMenu(*w))
        OpenSystemMenu(hwnd, LParamToPoint(lParam), nullptr);
    return 0;
}

// Alt+Space (the character ' ') opens the system menu; F10 (no character)
// opens the first menu of the menu bar, Alt with a letter the menu whose
// title underlines it.
LRESULT HandleKeyMenu(HWND hwnd, LPARAM character) {
    const Window* w = LiveWindow(hwnd);
    if (!w)
        return 0;
    if (character == ' ') {
        if (HasSysMenu(*w))
            OpenSystemMenuBelowCaption(hwnd, *w);
        return 0;
    }
    const Menu* bar = LiveMenu(w->menuBar);
    if (!bar || bar->items.empty())
        return 0;
    // 0 means F10 and opens the first title; a letter that no title underlines gives a negative
    // index, and nothing opens.
    const int item = character == 0 ? 0 : MenuItemForMnemonic(*bar, char(character));
    if (item >= 0)
        TrackMenuBar(hwnd, std::size_t(item), true);
    return 0;
}

LRESULT HandleSysCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    Window* w = LiveWindow(hwnd);
    if (!w)
        return 0;
    // The low four bits carry a hit or edge code when the command comes from a press in the frame;
    // menu and keyboard commands leave them zero, so moving and sizing then start from the
    // keyboard.
    const bool byMouse = (command & 0x000F) != 0;
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        // Ignored where the desktop cannot iconify, as the minimize button is disabled there.
        if (DesktopCanIconify())
            MinimizeWindow(hwnd);
        break;
    case SC_MAXIMIZE:
        MaximizeWindow(hwnd);
        break;
    case SC_RESTORE:
        RestoreWindow(hwnd);
        break;
    case SC_MOVE:
        // A maximized window is not moved, matching the grayed Move entry.
        if (w->state != ShowState::Maximized)
            w->frame->beginMoveSize(0, byMouse, WindowPoint(*w, lParam));
        break;
    case SC_SIZE:
        // Sizing needs a normal window with a sizing border, the same rule that enables Size in
        // the system menu.
        if (w->state == ShowState::Normal && HasThickFrame(*w))
            w->frame->beginMoveSize(EdgesForSizeCode(command & 0x000F), byMouse,
                                    WindowPoint(*w, lParam));
        break;
    case SC_KEYMENU:
        HandleKeyMenu(hwnd, lParam);
        break;
    case SC_CONTEXTHELP:
        break;
    default:
        break;
    }
    return 0;
}

LRESULT HandleSetText(HWND hwnd, const char* text) {
    // Returns 1 only when the text was stored.
    if (!SetWindowText(hwnd, text))
        return 0;
    return 1;
}

LRESULT HandleGetText(HWND hwnd, WPARAM size, char* buffer) {
    // A zero size or a null buffer copies nothing and reports 0.
    if (size == 0 || !buffer)
        return 0;
    // The size is capped at the largest int, because GetWindowText takes an int count.
    return GetWindowText(hwnd, buffer, int(std::min<WPARAM>(size, 0x7FFFFFFF)));
}

LRESULT HandleClose(HWND hwnd) {
    // A window procedure that wants to refuse closing must handle WM_CLOSE itself, since this
    // destroys the window.
    DestroyWindow(hwnd);
    return 0;
}

} // namespace

// Messages that have no handler here return 0.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCPAINT:
        return HandleNcPaint(hwnd, wParam);
    case WM_NCACTIVATE:
        return HandleNcActivate(hwnd, wParam != 0);
    case WM_NCHITTEST:
        return HandleNcHitTest(hwnd, lParam);
    case WM_NCLBUTTONDOWN:
        return HandleNcLButtonDown(hwnd, int(wParam), lParam);
    case WM_NCMOUSEMOVE:
        return HandleNcMouseMove(hwnd, int(wParam));
    case WM_NCLBUTTONUP:
        return HandleNcLButtonUp(hwnd, int(wParam));
    case WM_NCLBUTTONDBLCLK:
        return HandleNcLButtonDblClk(hwnd, int(wParam));
    case WM_NCRBUTTONUP:
        return HandleNcRButtonUp(hwnd, int(wParam), lParam);
    case WM_SYSCOMMAND:
        return HandleSysCommand(hwnd, wParam, lParam);
    case WM_SETTEXT:
        return HandleSetText(hwnd, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
        return HandleGetText(hwnd, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
        return GetWindowTextLength(hwnd);
    case WM_CLOSE:
        return HandleClose(hwnd);
    default:
        return 0;
    }
}
