#pragma once
// The menu bar that a window's frame paints, as assistive technology sees it:
// a menu bar whose items are menu items with their names, their Alt key and
// their enabled state, and a Press action that opens each as Alt and its
// letter does. Internal to the window system.

#include "platform/win/WinApi.h"

class QAccessibleInterface;

// A new interface for the menu bar of window hwnd, a child of frame; the
// accessibility cache takes it over once registered.
QAccessibleInterface* NewMenuBarAccessibility(HWND hwnd, QAccessibleInterface* frame);
