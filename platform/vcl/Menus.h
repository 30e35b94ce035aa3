#pragma once
// The main menu: items with "&" accelerators and "-" separators. The window
// system paints the bar; each item's command comes back to the form as
// WM_COMMAND and reaches the item's OnClick.

#include "platform/vcl/Component.h"
#include "platform/win/WinApi.h"

#include <string>
#include <vector>

class TForm;
class TMainMenu;

class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool IsSeparator() const { return caption_ == "-"; }
    UINT Command() const { return command_; }

    void Add(TMenuItem* item);
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(std::size_t(index)); }
    TMenuItem* Parent() const { return parent_; }
    TMenuItem* FindCommand(UINT command);

    TNotifyEvent OnClick;
    virtual void Click();

  private:
    friend class TMainMenu;
    void Changed();
    void AppendTo(HMENU menu) const;

    std::string caption_;
    UINT command_;
    TMenuItem* parent_ = nullptr;
    TMainMenu* menu_ = nullptr; // set on the root item only
    std::vector<TMenuItem*> items_;
};

class TMainMenu : public TComponent {
  public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;

    // The invisible root; its items are the menu bar's entries.
    TMenuItem* Items() { return &root_; }

    // A new menu bar for the window; the caller owns it.
    HMENU CreateMenuBar() const;
    // Clicks the item with this command; false when there is none.
    bool DispatchCommand(UINT command);
    // The form whose menu this is, told about changes of the items.
    void AttachToForm(TForm* form) { form_ = form; }

  private:
    friend class TMenuItem;
    void ItemsChanged();

    TMenuItem root_{nullptr};
    TForm* form_ = nullptr;
};

// A new item named name, owned by owner, added at the end of parent.
TMenuItem* AddMenuItem(TComponent* owner, TMenuItem* parent, const std::string& name, const std::string& caption);
