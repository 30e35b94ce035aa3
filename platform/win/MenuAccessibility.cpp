/*
 * Exposes the menu bar painted in a window's frame to Qt accessibility, where no widget stands for
 * it. A MenuBarAccessibility per window creates one MenuItemAccessibility per bar item on demand
 * and registers each with QAccessible. Both keep only the window handle and an index, and look up
 * the window's live menu bar anew on every query, so they follow the menu as it changes and report
 * themselves invalid once it is gone. An item's Press action posts the SC_KEYMENU system command
 * that Alt and the item's letter produce, and while its drop-down QMenu is open, that menu's own
 * interface is the item's single child.
 */
#include "platform/win/MenuAccessibility.h"

#include "platform/win/FrameGeometry.h"
#include "platform/win/Menu.h"
#include "platform/win/QtText.h"
#include "platform/win/Window.h"
#include "platform/win/WindowWidgets.h"

#include <QAccessible>
#include <QMenu>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

// Null for a destroyed window or one without a live menu bar.
const Menu* MenuBarOf(HWND hwnd) {
    return IsWindow(hwnd) ? LiveMenu(GetMenu(hwnd)) : nullptr;
}

QWindow* NativeWindowOf(HWND hwnd) {
    const QWidget* frame = FrameWidget(hwnd);
    return frame ? frame->windowHandle() : nullptr;
}

// A rectangle of the window's frame on the screen.
QRect OnScreen(HWND hwnd, const QRect& inFrame) {
    // An empty rectangle when the window has no frame widget.
    const QWidget* frame = FrameWidget(hwnd);
    return frame ? inFrame.translated(frame->mapToGlobal(QPoint(0, 0))) : QRect();
}

// The bar's place within the frame, taken from the frame geometry; empty for a dead window.
QRect MenuBarRect(HWND hwnd) {
    const Window* window = LiveWindow(hwnd);
    return window ? GeometryOf(*window).menuBar : QRect();
}

// Keeps the index rather than a MenuItem pointer, because the bar's item vector can change; item()
// resolves it again on each call.
class MenuItemAccessibility : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    MenuItemAccessibility(HWND hwnd, int index, QAccessibleInterface* bar)
        : hwnd_(hwnd), index_(index), bar_(bar) {}

    bool isValid() const override { return item() != nullptr; }
    // No QObject stands behind the item.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return NativeWindowOf(hwnd_); }
    QAccessibleInterface* parent() const override { return bar_; }
    // Its drop-down menu, while it is open.
    QAccessibleInterface* child(int index) const override {
        // Index 0 only, and only while the drop-down is open.
        return index == 0 ? dropDown() : nullptr;
    }
    int childCount() const override { return dropDown() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child == dropDown() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        const MenuItem* shown = item();
        if (!shown)
            return {};
        // Every '&' is dropped from the name, so "&File" reads "File".
        if (kind == QAccessible::Name)
            return ToQString(shown->text).remove(QLatin1Char('&'));
        if (kind == QAccessible::Accelerator)
            return accelerator();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    // Recomputed from the current bar on each call and mapped from frame to screen coordinates.
    QRect rect() const override {
        const Menu* bar = MenuBarOf(hwnd_);
        if (!bar || index_ >= int(bar->items.size()))
            return {};
        return OnScreen(hwnd_, MenuBarItemBoxes(MenuBarRect(hwnd_), *bar)[std::size_t(index_)]);
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        const MenuItem* shown = item();
        // An item that has vanished reports itself disabled.
        state.disabled = !shown || shown->grayed;
        state.hasPopup = shown && shown->popup;
        return state;
    }
    // The action interface is the only extra one offered.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // The menu opens after the action has returned, as the menu runs modally.
    void doAction(const QString& action) override {
        const MenuItem* shown = item();
        // Grayed items ignore the press. lParam carries the item's letter, as Alt with that letter
        // would.
        if (action == pressAction() && shown && !shown->grayed)
            PostMessage(hwnd_, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(MnemonicOf(shown->text)));
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        const QString keys = accelerator();
        return action == pressAction() && !keys.isEmpty() ? QStringList{keys} : QStringList{};
    }

  private:
    // Found through the open Qt menu for this window, whose interface is Qt's own for QMenu.
    QAccessibleInterface* dropDown() const {
        const MenuItem* shown = item();
        QMenu* open = shown ? OpenMenu(shown->popup, hwnd_) : nullptr;
        return open ? QAccessible::queryAccessibleInterface(open) : nullptr;
    }
    const MenuItem* item() const {
        const Menu* bar = MenuBarOf(hwnd_);
        return bar && index_ < int(bar->items.size()) ? &bar->items[std::size_t(index_)] : nullptr;
    }
    // "&file" gives "Alt+F"; an item without a letter gives an empty string, and then no key
    // binding is offered.
    QString accelerator() const {
        const MenuItem* shown = item();
        const char letter = shown ? MnemonicOf(shown->text) : 0;
        return letter ? QStringLiteral("Alt+") + QChar::fromLatin1(letter).toUpper() : QString();
    }

    HWND hwnd_;
    int index_;
    QAccessibleInterface* bar_;
};

class MenuBarAccessibility : public QAccessibleInterface {
  public:
    MenuBarAccessibility(HWND hwnd, QAccessibleInterface* frame) : hwnd_(hwnd), frame_(frame) {}

    bool isValid() const override { return MenuBarOf(hwnd_) != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return NativeWindowOf(hwnd_); }
    QAccessibleInterface* parent() const override { return frame_; }
    // Missing items are created in order up to index, so items_[i] always stands for item i. Once
    // registered they belong to the accessibility cache and are kept when the bar shrinks; those
    // beyond its end simply become invalid.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (int(items_.size()) <= index) {
            auto* item = new MenuItemAccessibility(hwnd_, int(items_.size()),
                                                   const_cast<MenuBarAccessibility*>(this));
            QAccessible::registerAccessibleInterface(item);
            items_.push_back(item);
        }
        return items_[std::size_t(index)];
    }
    int childCount() const override {
        const Menu* bar = MenuBarOf(hwnd_);
        return bar ? int(bar->items.size()) : 0;
    }
    // Only items already created can be found.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == child)
                return int(i);
        return -1;
    }
    // x and y are screen coordinates, as item rectangles are; scanning creates interfaces for
    // every item passed.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y))
                return child(i);
        return nullptr;
    }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return OnScreen(hwnd_, MenuBarRect(hwnd_)); }
    QAccessible::Role role() const override { return QAccessible::MenuBar; }
    QAccessible::State state() const override { return {}; }

  private:
    HWND hwnd_;
    QAccessibleInterface* frame_;
    mutable std::vector<QAccessibleInterface*> items_; // owned by the accessibility cache
};

} // namespace

QAccessibleInterface* NewMenuBarAccessibility(HWND hwnd, QAccessibleInterface* frame) {
    return new MenuBarAccessibility(hwnd, frame);
}
