// The window's own keys: the system menu and the menu bar.

#include "platform/win/Keyboard.h"

#include "platform/win/ApplicationFilter.h"
#include "platform/win/Menu.h"
#include "platform/win/WindowFrame.h"
#include "platform/win/WindowWidgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <optional>

namespace {

// A key goes to the focused widget first and on to its parents when that
// leaves it alone; only the first receiver counts.
bool IsFirstReceiver(const QWidget& widget) {
    const QWidget* focus = widget.window()->focusWidget();
    return focus ? focus == &widget : widget.isWindow();
}

bool IsLetterOrDigit(int key) {
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

// The lParam of SC_KEYMENU for a key press, or none when the key is the
// focused control's.
std::optional<LPARAM> KeyMenuCharacter(const QKeyEvent& event, HWND hwnd) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    const HMENU bar = GetMenu(hwnd);
    if (modifiers == Qt::NoModifier && key == Qt::Key_F10 && bar)
        return 0;
    if (modifiers != Qt::AltModifier)
        return std::nullopt;
    if (key == Qt::Key_Space)
        return ' ';
    // Qt names letter keys by their upper-case character.
    if (bar && IsLetterOrDigit(key) && MenuItemForMnemonic(*LiveMenu(bar), char(key)) >= 0)
        return key;
    return std::nullopt;
}

class KeyboardFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto& widget = static_cast<const QWidget&>(*watched);
        const HWND hwnd = WindowFromWidget(&widget);
        if (!hwnd || !IsFirstReceiver(widget))
            return false;
        const std::optional<LPARAM> character =
            KeyMenuCharacter(static_cast<const QKeyEvent&>(*event), hwnd);
        if (!character)
            return false;
        RunAtQtBoundary([&] { SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, *character); });
        return true;
    }
};

} // namespace

void InstallKeyboardFilter() {
    InstallApplicationFilter<KeyboardFilter>();
}
