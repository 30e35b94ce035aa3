#pragma once
// A notebook: named pages, one shown at a time, each a container for
// controls.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Strings.h"

#include <memory>

class TNotebook;

class TPage : public TWinControl {
  public:
    explicit TPage(TNotebook* notebook);
    // Only the page shown counts as visible.
    bool Visible() const override;
    // The notebook places its pages itself.
    void SetBounds(int, int, int, int) override {}

  protected:
    bool AcceptsFocus() const override { return false; }

  private:
    TNotebook* notebook_;
};

class TNotebook : public TWinControl {
  public:
    explicit TNotebook(TComponent* AOwner);
    ~TNotebook() override;

    // The page names; adding a name adds a page.
    TStrings* Pages() { return pages_.get(); }
    const TStrings* Pages() const { return pages_.get(); }
    // The page to parent controls into.
    TPage* Page(int index) const;
    int PageIndex() const;
    // An index outside the pages leaves the page shown unchanged.
    void SetPageIndex(int index);

  protected:
    // Its pages' controls take the focus, never the notebook itself.
    bool AcceptsFocus() const override { return false; }

  private:
    std::unique_ptr<TStrings> pages_;
};
