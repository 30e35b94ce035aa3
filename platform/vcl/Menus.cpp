/*
 * Holds the menu as a tree of TMenuItem, each given a program-wide command number when it is made.
 * A change climbs the parent links to the root, whose TMainMenu tells its form. CreateMenuBar
 * builds a native bar from the tree, and DispatchCommand finds an item by a depth-first search and
 * clicks it.
 */
#include "platform/vcl/Menus.h"

#include "platform/vcl/Forms.h"

#include <algorithm>

namespace {

// Menu commands are numbered across the program; the system menu's commands
// lie far above.
UINT nextCommand = 100;

} // namespace

// Every item takes a number, the root and separators too.
TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), command_(nextCommand++) {}

TMenuItem::~TMenuItem() {
    // Children are detached, not deleted, so their owner can still free them.
    for (TMenuItem* item : items_)
        item->parent_ = nullptr;
    if (parent_) {
        std::erase(parent_->items_, this);
        parent_->Changed();
    }
}

void TMenuItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    Changed();
}

void TMenuItem::Add(TMenuItem* item) {
    // An item is moved, never listed twice; its old parent is not told of the change.
    if (item->parent_)
        std::erase(item->parent_->items_, item);
    item->parent_ = this;
    items_.push_back(item);
    Changed();
}

TMenuItem* TMenuItem::FindCommand(UINT command) {
    if (command == command_)
        return this;
    for (TMenuItem* item : items_)
        if (TMenuItem* found = item->FindCommand(command))
            return found;
    return nullptr;
}

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}

void TMenuItem::Changed() {
    if (parent_)
        parent_->Changed();
    else if (menu_)
        menu_->ItemsChanged();
}

void TMenuItem::AppendTo(HMENU menu) const {
    if (IsSeparator()) {
        AppendMenu(menu, MF_SEPARATOR, 0, "");
        return;
    }
    // A leaf carries its command; a branch becomes a popup without one.
    if (items_.empty()) {
        AppendMenu(menu, MF_STRING, command_, caption_);
        return;
    }
    const HMENU popup = CreatePopupMenu();
    for (const TMenuItem* item : items_)
        item->AppendTo(popup);
    AppendMenu(menu, MF_POPUP, reinterpret_cast<std::uintptr_t>(popup), caption_);
}

// ---- TMainMenu -------------------------------------------------------------

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner) {
    root_.menu_ = this;
}

TMainMenu::~TMainMenu() {
    // The form drops this menu before it is destroyed.
    if (form_)
        form_->SetMenu(nullptr);
    root_.menu_ = nullptr;
}

HMENU TMainMenu::CreateMenuBar() const {
    const HMENU bar = CreateMenu();
    for (const TMenuItem* item : root_.items_)
        item->AppendTo(bar);
    return bar;
}

bool TMainMenu::DispatchCommand(UINT command) {
    TMenuItem* item = root_.FindCommand(command);
    // The root and branch items are never clicked, so their numbers do not dispatch.
    if (!item || item == &root_ || !item->items_.empty())
        return false;
    item->Click();
    return true;
}

void TMainMenu::ItemsChanged() {
    if (form_)
        form_->MenuChanged();
}

TMenuItem* AddMenuItem(TComponent* owner, TMenuItem* parent, const std::string& name, const std::string& caption) {
    auto* item = new TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}
