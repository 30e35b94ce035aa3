#pragma once
// A text label; it can be clicked, and by default sizes itself to its text.

#include "platform/vcl/Controls.h"

class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* AOwner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    // A transparent label shows its parent through; otherwise it is filled
    // with its colour.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    void SetBounds(int left, int top, int width, int height) override;

  protected:
    void TextChanged() override;
    void ApplyFont() override;
    void ApplyColor() override;

  private:
    void AdjustSize();

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = false;
};
