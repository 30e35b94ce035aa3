// What assistive technology learns of the windows.

#include "platform/win/Menu.h"
#include "platform/win/MenuAccessibility.h"
#include "platform/win/QtText.h"
#include "platform/win/WinApi.h"
#include "platform/win/Window.h"
#include "platform/win/WindowFrame.h"
#include "platform/win/WindowWidgets.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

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

// A captioned pop-up window is a box, a dialog to assistive technology; every
// other window is a frame, which a screen reader announces as a window.
QAccessible::Role RoleOf(const Window& window) {
    const bool box = (window.style & WS_POPUP) && (window.style & WS_CAPTION) == WS_CAPTION;
    return box ? QAccessible::Dialog : QAccessible::Window;
}

// A window's frame, with the menu bar it paints and its system menu, while
// that is open, as its last children.
class FrameAccessible : public QAccessibleWidget {
  public:
    FrameAccessible(WindowFrame* frame, QAccessible::Role role)
        : QAccessibleWidget(frame, role), hwnd_(frame->window()) {}
    int childCount() const override { return int(extraChildren().size()) + widgetChildren(); }
    QAccessibleInterface* child(int index) const override {
        const int extra = index - widgetChildren();
        const std::vector<QAccessibleInterface*> extras = extraChildren();
        if (extra < 0 || extra >= int(extras.size()))
            return QAccessibleWidget::child(index);
        return extras[std::size_t(extra)];
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> extras = extraChildren();
        for (std::size_t i = 0; i < extras.size(); ++i)
            if (extras[i] == child)
                return widgetChildren() + int(i);
        return QAccessibleWidget::indexOfChild(child);
    }

  private:
    int widgetChildren() const { return QAccessibleWidget::childCount(); }
    std::vector<QAccessibleInterface*> extraChildren() const {
        std::vector<QAccessibleInterface*> extras;
        if (GetMenu(hwnd_)) {
            if (!menuBar_) {
                menuBar_ = NewMenuBarAccessibility(hwnd_, const_cast<FrameAccessible*>(this));
                QAccessible::registerAccessibleInterface(menuBar_);
            }
            extras.push_back(menuBar_);
        }
        // Looked up, not made: asking for the system menu would make one.
        const Window* window = LiveWindow(hwnd_);
        if (QMenu* systemMenu = window ? OpenMenu(window->systemMenu, hwnd_) : nullptr)
            extras.push_back(QAccessible::queryAccessibleInterface(systemMenu));
        return extras;
    }

    HWND hwnd_;
    mutable QAccessibleInterface* menuBar_ = nullptr; // owned by the accessibility cache
};

QAccessibleInterface* FrameAccessibility(const QString& className, QObject* object) {
    auto* frame = className == QLatin1String("WindowFrame") ? qobject_cast<WindowFrame*>(object)
                                                            : nullptr;
    const Window* window = frame ? LiveWindow(frame->window()) : nullptr;
    return window ? new FrameAccessible(frame, RoleOf(*window)) : nullptr;
}

} // namespace

void InstallFrameAccessibility() {
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(FrameAccessibility);
    installed = true;
}

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
    if (event != EVENT_OBJECT_NAMECHANGE || idObject != OBJID_WINDOW || idChild != CHILDID_SELF ||
        !IsWindow(hwnd))
        return;
    FrameWidget(hwnd)->setAccessibleName(ToQString(ReportedText(hwnd)));
}
