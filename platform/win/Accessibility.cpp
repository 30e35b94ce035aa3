// What assistive technology learns of the windows.

#include "platform/win/WinApi.h"
#include "platform/win/WindowWidgets.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <string>

namespace {

// The window's text as its window procedure reports it, which may differ
// from the window system's own copy.
std::string ReportedText(HWND hwnd) {
    const LRESULT length = SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
    std::string text(std::size_t(std::max<LRESULT>(length, 0)) + 1, '\0');
    const LRESULT copied = SendMessage(hwnd, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()));
    text.resize(std::size_t(std::clamp<LRESULT>(copied, 0, LRESULT(text.size()) - 1)));
    return text;
}

} // namespace

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
    if (event != EVENT_OBJECT_NAMECHANGE || idObject != OBJID_WINDOW || idChild != CHILDID_SELF ||
        !IsWindow(hwnd))
        return;
    FrameWidget(hwnd)->setAccessibleName(QString::fromLatin1(ReportedText(hwnd).c_str()));
}
