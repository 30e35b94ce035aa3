// Menu handles and their items.

#include "platform/win/Menu.h"

#include "platform/win/QtText.h"
#include "platform/win/Window.h"

#include <QFontMetrics>

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_map>

namespace {

// Registry of every live menu, keyed by the same pointer that is handed out as its handle. The map
// owns each Menu, so erasing an entry frees it, and a handle counts as live only while it is a key
// here.
std::unordered_map<Menu*, std::unique_ptr<Menu>>& Menus() {
    static std::unordered_map<Menu*, std::unique_ptr<Menu>> menus;
    return menus;
}

// The new Menu belongs to the registry, and its own address becomes the handle; bar tells a menu
// bar from a pop-up menu.
HMENU AdoptMenu(bool bar) {
    auto menu = std::make_unique<Menu>();
    menu->bar = bar;
    Menu* handle = menu.get();
    Menus().emplace(handle, std::move(menu));
    return handle;
}

// The item by command id, searching drop-down menus too, or by position.
MenuItem* FindItem(HMENU handle, UINT item, UINT flags) {
    // An unknown or destroyed handle finds nothing.
    Menu* menu = LiveMenu(handle);
    if (!menu)
        return nullptr;
    // By position only the menu's own items count: position 2 of a three-item menu is its last
    // item, and position 3 gives null.
    if (flags & MF_BYPOSITION)
        return item < menu->items.size() ? &menu->items[item] : nullptr;
    // By command the search goes depth first in item order, looking into a drop-down where it
    // stands, so the first match in that order wins when ids repeat. Separators and drop-down
    // entries never match by id.
    for (MenuItem& entry : menu->items) {
        if (!entry.popup && !entry.separator && entry.id == item)
            return &entry;
        if (MenuItem* inner = entry.popup ? FindItem(entry.popup, item, flags) : nullptr)
            return inner;
    }
    return nullptr;
}

} // namespace

Menu* LiveMenu(HMENU menu) {
    const auto found = Menus().find(menu);
    return found == Menus().end() ? nullptr : found->second.get();
}

HMENU CreateMenu() {
    return AdoptMenu(true);
}

HMENU CreatePopupMenu() {
    return AdoptMenu(false);
}

// The items are copied first because erasing frees the Menu along with its item list; each
// drop-down is then destroyed recursively. A plain item's null popup is never a registry key, so
// it is skipped.
bool DestroyMenu(HMENU menu) {
    Menu* live = LiveMenu(menu);
    if (!live)
        return false;
    const std::vector<MenuItem> items = live->items;
    Menus().erase(live);
    for (const MenuItem& item : items)
        DestroyMenu(item.popup);
    return true;
}

// Fails on a dead menu, or with MF_POPUP when idOrPopup is not a live menu; otherwise the item
// goes at the end. MF_DISABLED counts as grayed too.
bool AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrPopup, const std::string& text) {
    Menu* live = LiveMenu(menu);
    if (!live)
        return false;
    MenuItem item;
    item.text = text;
    item.separator = (flags & MF_SEPARATOR) != 0;
    item.grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (flags & MF_POPUP) {
        item.popup = reinterpret_cast<HMENU>(idOrPopup);
        if (!LiveMenu(item.popup))
            return false;
    } else {
        item.id = UINT(idOrPopup);
    }
    live->items.push_back(item);
    return true;
}

HMENU CreateSystemMenu() {
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, "");
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    SetMenuDefaultItem(menu, SC_CLOSE, 0);
    return menu;
}

// revert destroys the window's system menu and returns null; otherwise one is created on first
// request, or again after it was destroyed.
HMENU GetSystemMenu(HWND hwnd, bool revert) {
    Window* window = LiveWindow(hwnd);
    if (!window)
        return nullptr;
    if (revert) {
        DestroyMenu(window->systemMenu);
        window->systemMenu = nullptr;
        return nullptr;
    }
    if (!LiveMenu(window->systemMenu))
        window->systemMenu = CreateSystemMenu();
    return window->systemMenu;
}

// A null menu removes the bar. The layout is redone because the bar takes room in the frame.
bool SetMenu(HWND hwnd, HMENU menu) {
    Window* window = LiveWindow(hwnd);
    if (!window || (menu && !LiveMenu(menu)))
        return false;
    window->menuBar = menu;
    LayoutWindow(*window);
    RepaintFrame(hwnd);
    return true;
}

// Null as well once the menu set here has been destroyed.
HMENU GetMenu(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    return window && LiveMenu(window->menuBar) ? window->menuBar : nullptr;
}

bool DrawMenuBar(HWND hwnd) {
    if (!LiveWindow(hwnd))
        return false;
    RepaintFrame(hwnd);
    return true;
}

// flags both select the item (MF_BYPOSITION or by command) and give its new state; the state
// before the change is returned, or 0xFFFFFFFF when no item matches.
UINT EnableMenuItem(HMENU menu, UINT idItem, UINT flags) {
    MenuItem* item = FindItem(menu, idItem, flags);
    if (!item)
        return 0xFFFFFFFF;
    const UINT previous = item->grayed ? MF_GRAYED : MF_ENABLED;
    item->grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    return previous;
}

// 0xFFFFFFFF clears the default. An item chosen by position is still stored by its command id.
bool SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    Menu* live = LiveMenu(menu);
    if (!live)
        return false;
    if (item == 0xFFFFFFFF) {
        live->defaultId = -1;
        return true;
    }
    const MenuItem* entry = FindItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!entry || entry->separator)
        return false;
    live->defaultId = int(entry->id);
    return true;
}

UINT GetMenuState(HMENU menu, UINT idItem, UINT flags) {
    const MenuItem* item = FindItem(menu, idItem, flags);
    if (!item)
        return 0xFFFFFFFF;
    UINT state = 0;
    if (item->grayed)
        state |= MF_GRAYED;
    if (item->separator)
        state |= MF_SEPARATOR;
    if (item->popup)
        state |= MF_POPUP;
    const Menu* live = LiveMenu(menu);
    // MF_DEFAULT only for a plain command item whose id equals this menu's defaultId.
    if (!item->separator && !item->popup && live->defaultId == int(item->id))
        state |= MF_DEFAULT;
    return state;
}

int GetMenuDefaultItem(HMENU menu) {
    const Menu* live = LiveMenu(menu);
    return live ? live->defaultId : -1;
}

// Each '&' followed by another character is tried, and "&&" is skipped as a pair. For "Save &&
// &Quit", the '&' at 5 is followed by '&', so the search resumes at 7, finds '&' at 8 and returns
// 'Q'. A trailing '&' gives 0.
char MnemonicOf(const std::string& text) {
    for (std::size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size();
         at = text.find('&', at + 2)) {
        if (text[at + 1] != '&') // "&&" is a plain ampersand
            return text[at + 1];
    }
    return 0;
}

int MenuItemForMnemonic(const Menu& menu, char letter) {
    // Cast to unsigned char first, as toupper requires a value in that range.
    const auto folded = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const char mnemonic = MnemonicOf(menu.items[i].text);
        if (mnemonic != 0 && folded(mnemonic) == folded(letter))
            return int(i);
    }
    return -1;
}

QFont MenuFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

// Each box is as wide as the text as drawn with TextShowMnemonic, so an underlining '&' takes no
// room, plus 6 px on either side, and spans the bar's full height. A title 30 px wide gets a 42-px
// box, and the next box starts 42 px further right.
std::vector<QRect> MenuBarItemBoxes(const QRect& bar, const Menu& menu) {
    constexpr int ItemPadding = 6;
    const QFontMetrics metrics(MenuFont());
    std::vector<QRect> boxes;
    int left = bar.x();
    for (const MenuItem& item : menu.items) {
        const QString text = ToQString(item.text);
        const int width =
            metrics.boundingRect(QRect(), Qt::TextShowMnemonic | Qt::TextSingleLine, text).width() +
            2 * ItemPadding;
        boxes.emplace_back(left, bar.y(), width, bar.height());
        left += width;
    }
    return boxes;
}
