#pragma once
// Menus: a list of items each. Internal to the window system.

#include "platform/win/WinApi.h"

#include <QFont>
#include <QRect>

#include <string>
#include <vector>

class QMenu;

struct MenuItem {
    UINT id = 0;
    std::string text;
    bool separator = false;
    bool grayed = false;
    HMENU popup = nullptr;
};

class Menu {
  public:
    bool bar = false;
    std::vector<MenuItem> items;
    int defaultId = -1;
};

Menu* LiveMenu(HMENU menu);
// The classic system menu: restore, move, size, minimise, maximise, close.
HMENU CreateSystemMenu();

// The letter that an item's text underlines ("&File" underlines F), 0 none.
char MnemonicOf(const std::string& text);
// The first item whose text underlines this letter ("&File" underlines F),
// in either case; -1 when there is none.
int MenuItemForMnemonic(const Menu& menu, char letter);

// The font of menu bars and menus.
QFont MenuFont();
// Boxes of the menu bar's items, left to right, in the coordinates of bar.
std::vector<QRect> MenuBarItemBoxes(const QRect& bar, const Menu& menu);

// Opens a pop-up menu at a screen point (TPM_VERTICAL with an excluded
// rectangle: below it, or above when there is no room) and returns the chosen
// command id, 0 when none.
UINT RunPopupMenu(HMENU menu, UINT flags, POINT at, const RECT* exclude, HWND owner);

// The Qt menu showing the menu handle for owner now, or null.
QMenu* OpenMenu(HMENU handle, HWND owner);

// What became of a drop-down menu of the menu bar: the chosen command, or
// none and the way to the neighbouring menu (-1 left, +1 right, 0 closed).
struct DropDownChoice {
    UINT command = 0;
    int step = 0;
};
// Opens a drop-down menu below its title (the excluded rectangle). Left and
// Right close it to go on to the neighbouring menu; opened from the keyboard
// it starts with its first item selected.
DropDownChoice RunDropDownMenu(HMENU menu, const RECT& title, HWND owner, bool fromKeyboard);
