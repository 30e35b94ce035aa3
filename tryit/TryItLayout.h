#pragma once
// Where the Try-it window's controls go in a client area of any size: the
// buttons in a row at the top, the editor taking all the height that the
// panes below leave, the output and variables panes side by side under their
// headings, and the status line along the bottom. Growing the window grows
// the editor and the panes, never the space between them.

#include "platform/win/WinTypes.h"

struct TryItLayout {
    RECT editor;
    RECT outputHeading;
    RECT output;
    RECT variablesHeading;
    RECT variables;
    RECT status;
    // Check: in the row of buttons where it fits before the wide one at the
    // right end, else at the right end of the output pane's heading.
    RECT checkButton;
    // The left edge of the button kept at the right end of the row.
    int rightButtonLeft = 0;
};

// The smallest client area the layout is made for.
inline constexpr int TryItMinClientWidth = 480;
inline constexpr int TryItMinClientHeight = 360;
// The row of buttons across the top.
inline constexpr int TryItButtonTop = 6;
inline constexpr int TryItButtonHeight = 25;
inline constexpr int TryItButtonWidth = 90;
inline constexpr int TryItRightButtonWidth = 190;

TryItLayout TryItLayoutFor(int clientWidth, int clientHeight, int headingHeight, int statusHeight);
