#pragma once
// A row of tabs along the bottom edge. It never takes the keyboard focus.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Strings.h"

#include <memory>

class TTabSet : public TWinControl {
  public:
    explicit TTabSet(TComponent* AOwner);
    ~TTabSet() override;

    TStrings* Tabs() { return tabs_.get(); }
    // -1 while there are no tabs.
    int TabIndex() const;
    // Selects a tab without firing OnClick; an index outside the tabs is
    // ignored.
    void SetTabIndex(int index);
    TColor SelectedColor() const { return selectedColor_; }
    void SetSelectedColor(TColor color);
    TColor UnselectedColor() const { return unselectedColor_; }
    void SetUnselectedColor(TColor color);

    // OnClick fires when the user selects a tab other than the selected one.

  protected:
    bool AcceptsFocus() const override { return false; }
    void ApplyFont() override;

  private:
    void ApplyTabColors();

    std::unique_ptr<TStrings> tabs_;
    TColor selectedColor_ = clBtnFace;
    TColor unselectedColor_ = clWindow;
    bool selecting_ = false;
};
