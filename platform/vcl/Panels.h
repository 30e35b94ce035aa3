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
    void TextChanged() override;

  private:
    bool ctl3D_ = true;
};
