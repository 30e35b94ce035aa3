/*
 * Works out each control's rectangle from the client size and the heights of a heading and of the
 * status line. It works from the bottom up: the status line first, then the panes' height, then
 * the headings above the panes. The editor gets whatever height is left between the button row and
 * the headings. Only the editor and the panes change size; the margins between controls stay
 * fixed.
 */
#include "tryit/TryItLayout.h"

#include <algorithm>

namespace {

constexpr int Margin = 6;
// The panes below the editor take this share of the height the two share.
constexpr int PanesPercent = 30;
// This floor on the panes' height means a short window shrinks the editor before it shrinks the
// panes.
constexpr int SmallestPaneHeight = 60;
// The output pane takes this share of the width it shares with the variables.
constexpr int OutputPercent = 60;
// Check's place in the row, after Run, Stop and Step.
constexpr int CheckButtonLeft = Margin + 3 * (TryItButtonWidth + Margin);

// Negative sizes become zero, so a cramped area gives empty rectangles rather than inverted ones.
RECT Rect(int left, int top, int width, int height) {
    return RECT{left, top, left + std::max(0, width), top + std::max(0, height)};
}

} // namespace

TryItLayout TryItLayoutFor(int clientWidth, int clientHeight, int headingHeight, int statusHeight) {
    // Sizes below the minimum are raised to it, so in a smaller client area the rectangles run
    // past its edges.
    const int width = std::max(clientWidth, TryItMinClientWidth);
    const int height = std::max(clientHeight, TryItMinClientHeight);
    TryItLayout layout;
    layout.rightButtonLeft = width - Margin - TryItRightButtonWidth;

    layout.status = Rect(Margin, height - statusHeight - 2, width - 2 * Margin, statusHeight);
    const int editorTop = TryItButtonTop + TryItButtonHeight + Margin;
    // For example, a client of 600 x 400 with heading 16 and status 18 gives status top 380,
    // editorTop 37, shared 315, panes 94 high at 280, headings at 264 and an editor 221 high.
    const int shared = layout.status.top - Margin - editorTop - headingHeight - Margin;
    const int panesHeight = std::max(SmallestPaneHeight, shared * PanesPercent / 100);
    const int panesTop = layout.status.top - Margin - panesHeight;
    const int headingTop = panesTop - headingHeight;
    layout.editor = Rect(Margin, editorTop, width - 2 * Margin, headingTop - Margin - editorTop);

    const int outputWidth = (width - 3 * Margin) * OutputPercent / 100;
    const int variablesLeft = Margin + outputWidth + Margin;
    const int variablesWidth = width - Margin - variablesLeft;
    layout.outputHeading = Rect(Margin, headingTop, outputWidth, headingHeight);
    layout.output = Rect(Margin, panesTop, outputWidth, panesHeight);
    layout.variablesHeading = Rect(variablesLeft, headingTop, variablesWidth, headingHeight);
    layout.variables = Rect(variablesLeft, panesTop, variablesWidth, panesHeight);
    // Check sits at left 294 and stays in the row only while it, plus a margin, ends before the
    // right button, which holds from a width of 586; at the minimum width of 480 it moves onto the
    // output heading.
    if (CheckButtonLeft + TryItButtonWidth + Margin <= layout.rightButtonLeft)
        layout.checkButton = Rect(CheckButtonLeft, TryItButtonTop, TryItButtonWidth, TryItButtonHeight);
    else
        layout.checkButton = Rect(layout.outputHeading.right - TryItButtonWidth, headingTop, TryItButtonWidth,
                                  headingHeight);
    return layout;
}
