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

bool menuKeyBeingHandled = false;

// Set from the Alt+F4 that closed a window until its keys are let go.
bool closeKeyDown = false;

bool IsCloseKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_F4 &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

bool IsCloseKeyRelease(const QKeyEvent& event) {
    return !event.isAutoRepeat() && (event.key() == Qt::Key_F4 || event.key() == Qt::Key_Alt);
}

// Alt+F4 is the system menu's Close. Held down, it closes one window only:
// the repeats are swallowed.
void SendCloseKey(const QKeyEvent& event, HWND hwnd) {
    if (event.isAutoRepeat())
        return;
    closeKeyDown = true;
    RunAtQtBoundary([&] { SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); });
}

void SendKeyMenu(HWND hwnd, LPARAM character) {
    menuKeyBeingHandled = true;
    RunAtQtBoundary([&] { SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, character); });
    menuKeyBeingHandled = false;
}

bool IsAltAlone(const QKeyEvent& event) {
    return event.key() == Qt::Key_Alt && !event.isAutoRepeat() &&
           (event.modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
}

class KeyboardFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            altPressedIn_ = nullptr;
            closeKeyDown = false;
        }
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !watched->isWidgetType())
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (event->type() == QEvent::KeyRelease && IsCloseKeyRelease(key))
            closeKeyDown = false;
        const auto& widget = static_cast<const QWidget&>(*watched);
        const HWND hwnd = WindowFromWidget(&widget);
        if (!hwnd || !IsFirstReceiver(widget))
            return false;
        if (event->type() == QEvent::KeyRelease)
            return releaseAlt(key, hwnd);
        altPressedIn_ = IsAltAlone(key) ? hwnd : nullptr;
        if (IsCloseKey(key)) {
            SendCloseKey(key, hwnd);
            return true;
        }
        const std::optional<LPARAM> character = KeyMenuCharacter(key, hwnd);
        if (!character)
            return false;
        SendKeyMenu(hwnd, *character);
        return true;
    }

  private:
    // Alt pressed and let go with nothing else between enters the menu bar,
    // as F10 does.
    bool releaseAlt(const QKeyEvent& key, HWND hwnd) {
        if (key.key() != Qt::Key_Alt || key.isAutoRepeat())
            return false;
        const bool alone = altPressedIn_ == hwnd;
        altPressedIn_ = nullptr;
        if (!alone || !GetMenu(hwnd))
            return false;
        SendKeyMenu(hwnd, 0);
        return true;
    }

    HWND altPressedIn_ = nullptr;
};

} // namespace

bool CloseKeyDown() {
    return closeKeyDown;
}

bool OpeningMenuFromKeyboard() {
    return menuKeyBeingHandled;
}

void InstallKeyboardFilter() {
    InstallApplicationFilter<KeyboardFilter>();
}
