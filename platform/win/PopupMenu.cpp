// Pop-up menus on QMenu, run modally.

#include "platform/win/Desktop.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Menu.h"
#include "platform/win/QtText.h"
#include "platform/win/WindowFrame.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

#include <optional>

namespace {

class QtPopupMenuRunner : public PopupMenuRunner {
  public:
    explicit QtPopupMenuRunner(QMenu& menu) : menu_(menu) {}
    UINT run(HMENU, POINT position, HWND) override {
        const QAction* chosen = menu_.exec(QtGlobalPoint(position));
        return chosen ? chosen->data().toUInt() : 0;
    }

  private:
    QMenu& menu_;
};

PopupMenuRunner* installedRunner = nullptr;

// A desktop that places the windows itself moves and sizes one only by a
// drag that it runs, so a system menu there cannot offer to do it from the
// keyboard; where nothing iconifies a window, it offers no Minimize.
void GreyWhatTheDesktopCannotDo(HMENU systemMenu) {
    if (DesktopPlacesWindows()) {
        EnableMenuItem(systemMenu, SC_MOVE, MF_BYCOMMAND | MF_GRAYED);
        EnableMenuItem(systemMenu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
    }
    if (!DesktopCanIconify())
        EnableMenuItem(systemMenu, SC_MINIMIZE, MF_BYCOMMAND | MF_GRAYED);
}

void FillQMenu(QMenu& target, const Menu& menu) {
    for (const MenuItem& item : menu.items) {
        if (item.separator) {
            target.addSeparator();
            continue;
        }
        const QString text = ToQString(item.text);
        if (const Menu* popup = LiveMenu(item.popup)) {
            QMenu* sub = target.addMenu(text); // owned by target
            sub->setEnabled(!item.grayed);
            FillQMenu(*sub, *popup);
            continue;
        }
        QAction* action = target.addAction(text); // owned by target
        action->setData(item.id);
        action->setEnabled(!item.grayed);
        if (menu.defaultId == int(item.id)) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
    }
}

QRect ScreenArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

// With TPM_VERTICAL the menu keeps clear of the excluded rectangle: below it
// when there is room, otherwise above it.
POINT PlacePopup(POINT at, QSize size, UINT flags, const RECT* exclude) {
    const QRect screen = ScreenArea();
    POINT place = at;
    if ((flags & TPM_VERTICAL) && exclude) {
        const bool overlaps = place.y < exclude->bottom && place.y + size.height() > exclude->top;
        if (overlaps)
            place.y = exclude->bottom;
        if (place.y + size.height() > screen.y() + screen.height())
            place.y = exclude->top - size.height();
    } else if (place.y + size.height() > screen.y() + screen.height()) {
        place.y -= size.height();
    }
    place.x = std::min(place.x, screen.x() + screen.width() - size.width());
    place.x = std::max(place.x, screen.x());
    place.y = std::max(place.y, screen.y());
    return place;
}

struct PopupRunningScope {
    PopupRunningScope() { SetPopupRunning(true); }
    ~PopupRunningScope() { SetPopupRunning(false); }
    PopupRunningScope(const PopupRunningScope&) = delete;
    PopupRunningScope& operator=(const PopupRunningScope&) = delete;
};

// A menu opened from the keyboard selects its first usable item as it
// appears, so that Enter and the arrow keys work from there.
class FirstItemOnShow : public QObject {
  public:
    explicit FirstItemOnShow(QMenu& menu) : menu_(menu) { menu_.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        for (QAction* action : menu_.actions()) {
            if (!action->isSeparator() && action->isEnabled()) {
                menu_.setActiveAction(action);
                break;
            }
        }
        return false;
    }

  private:
    QMenu& menu_;
};

// Left and Right in a drop-down menu of the menu bar close it and record the
// way to go on; Right still opens a submenu.
class DropDownKeys : public QObject {
  public:
    explicit DropDownKeys(QMenu& menu) : menu_(menu) { menu_.installEventFilter(this); }
    int step() const { return step_; }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QAction* active = menu_.activeAction();
        if (key == Qt::Key_Right && active && active->menu())
            return false;
        if (key != Qt::Key_Left && key != Qt::Key_Right)
            return false;
        step_ = key == Qt::Key_Left ? -1 : 1;
        menu_.close();
        return true;
    }

  private:
    QMenu& menu_;
    int step_ = 0;
};

// The pop-up menu running now, for assistive technology to find.
struct RunningMenu {
    QMenu* menu = nullptr;
    HMENU handle = nullptr;
    HWND owner = nullptr;
};
RunningMenu runningMenu;

class RunningMenuScope {
  public:
    explicit RunningMenuScope(RunningMenu menu) : previous_(runningMenu) { runningMenu = menu; }
    ~RunningMenuScope() { runningMenu = previous_; }
    RunningMenuScope(const RunningMenuScope&) = delete;
    RunningMenuScope& operator=(const RunningMenuScope&) = delete;

  private:
    RunningMenu previous_;
};

UINT RunFilledMenu(QMenu& qmenu, HMENU handle, UINT flags, POINT at, const RECT* exclude,
                   HWND owner, bool fromKeyboard) {
    std::optional<FirstItemOnShow> firstItem;
    if (fromKeyboard)
        firstItem.emplace(qmenu);
    const POINT position = PlacePopup(at, qmenu.sizeHint(), flags, exclude);
    QtPopupMenuRunner qtRunner(qmenu);
    PopupMenuRunner& runner = installedRunner ? *installedRunner : qtRunner;
    const PopupRunningScope running;
    const RunningMenuScope shown({&qmenu, handle, owner});
    return runner.run(handle, position, owner);
}

bool Track(HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude) {
    if (!LiveMenu(menu) || !IsWindow(owner))
        return false;
    // The menu takes the mouse for itself; whoever held it has lost it.
    if (GetCapture())
        ReleaseCapture();
    const UINT chosen = RunPopupMenu(menu, flags, POINT{x, y}, exclude, owner);
    if (flags & TPM_RETURNCMD)
        return chosen != 0;
    if (chosen != 0)
        PostMessage(owner, WM_COMMAND, chosen, 0);
    return true;
}

} // namespace

QMenu* OpenMenu(HMENU handle, HWND owner) {
    return handle && runningMenu.handle == handle && runningMenu.owner == owner ? runningMenu.menu
                                                                                : nullptr;
}

void InstallPopupMenuRunner(PopupMenuRunner* runner) {
    installedRunner = runner;
}

UINT RunPopupMenu(HMENU handle, UINT flags, POINT at, const RECT* exclude, HWND owner) {
    if (handle == GetSystemMenu(owner, false))
        GreyWhatTheDesktopCannotDo(handle);
    const Menu* menu = LiveMenu(handle);
    if (!menu)
        return 0;
    QMenu qmenu;
    FillQMenu(qmenu, *menu);
    return RunFilledMenu(qmenu, handle, flags, at, exclude, owner, OpeningMenuFromKeyboard());
}

DropDownChoice RunDropDownMenu(HMENU handle, const RECT& title, HWND owner, bool fromKeyboard) {
    const Menu* menu = LiveMenu(handle);
    if (!menu)
        return {};
    QMenu qmenu;
    FillQMenu(qmenu, *menu);
    DropDownKeys keys(qmenu);
    const UINT command =
        RunFilledMenu(qmenu, handle, TPM_VERTICAL | TPM_RETURNCMD, POINT{title.left, title.bottom},
                      &title, owner, fromKeyboard);
    return {command, command != 0 ? 0 : keys.step()};
}

bool TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return Track(menu, flags, x, y, owner, nullptr);
}

bool TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params) {
    return Track(menu, flags, x, y, owner, params ? &params->rcExclude : nullptr);
}
