#pragma once
// Keys that belong to the window rather than to its focused control. Internal
// to the window system.

// Watches the key presses of every window of the program and hands these to
// the window as WM_SYSCOMMAND: Alt+F4 as SC_CLOSE, the system menu's Close;
// with SC_KEYMENU, Alt+Space (the system menu, lParam ' '), F10 or Alt
// pressed and let go alone (the menu bar, lParam 0) and Alt with a letter
// that a title of the window's menu bar underlines (lParam the letter).
void InstallKeyboardFilter();
// Whether one of those keys is being handled: a menu opened meanwhile comes
// up with its first item selected, as menus opened from the keyboard do.
bool OpeningMenuFromKeyboard();
// Whether the Alt+F4 that closed a window is still held down. A window
// manager that sees the key too asks for a close meanwhile; that is the same
// close, not another one.
bool CloseKeyDown();
