#pragma once
// Qt key codes to the virtual-key codes that key-down handlers expect.

#include "platform/win/WinTypes.h"

// The virtual-key code of a Qt key (Qt::Key value), 0 for keys the program
// has no code for. keypad: the key came from the numeric keypad.
WORD VirtualKeyFromQtKey(int qtKey, bool keypad);
