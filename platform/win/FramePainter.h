#pragma once
// Paints the default frame of a window from its geometry and a description
// of its state; keeps no state of its own.

#include "platform/win/FrameGeometry.h"

#include <QImage>
#include <QString>

class Menu;
class QPainter;

struct FrameLook {
    bool active = false;
    bool minimized = false;
    bool maximized = false;
    DWORD style = 0;
    QString text;
    QImage icon; // null: the standard application icon
    const Menu* menuBar = nullptr;
    int heldButton = 0; // hit code of a caption button drawn pushed
    bool canMinimize = true; // false greys Minimize where nothing iconifies
};

void PaintFrame(QPainter& painter, const FrameGeometry& geometry, const FrameLook& look);
// The narrowest window of this style whose caption shows text whole.
int WindowWidthForCaptionText(DWORD style, DWORD exStyle, const QString& text);
