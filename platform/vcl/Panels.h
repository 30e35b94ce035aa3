#pragma once
// Containers: TPanel with raised or lowered bevels, and TGroupBox with its
// caption in the frame.

#include "platform/vcl/Controls.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
  public:
    explicit TPanel(TComponent* AOwner);

    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel bevel);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel bevel);

  protected:
    // A panel only holds controls: neither Tab nor a click gives it the focus.
    bool AcceptsFocus() const override { return false; }
    void TextChanged() override;

  private:
    TPanelBevel bevelInner_ = bvNone;
    TPanelBevel bevelOuter_ = bvRaised;
};

class TGroupBox : public TWinControl {
  public:
    explicit TGroupBox(TComponent* AOwner);

    // The 3-D look: a sunken frame rather than a flat one.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool ctl3D);

  protected:
    // Like a panel, a group box never takes the focus itself.
    bool AcceptsFocus() const override { return false; }
    void TextChanged() override;

  private:
    bool ctl3D_ = true;
};
