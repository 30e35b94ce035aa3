#pragma once
// A text label; it can be clicked, and by default sizes itself to its text.
// A label given a tab stop takes the keyboard focus like a button: it shows
// a focus rectangle, and Enter or Space clicks it.

#include "platform/vcl/Controls.h"

class TLabel : public TWinControl {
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
    bool AcceptsFocus() const override { return TabStop(); }
    bool WantsReturn() const override { return TabStop(); }

  private:
    void AdjustSize();

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = false;
};
