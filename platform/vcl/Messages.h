#pragma once
// A window message as the class library hands it to a control's message hook.

#include "platform/win/WinTypes.h"

#include <functional>

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// A control's message hook (its WindowProc): replaceable, and whoever replaces
// it keeps the previous one to pass messages on.
using TWndMethod = std::function<void(TMessage&)>;
