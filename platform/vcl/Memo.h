#pragma once
// A multi-line text box. Adding or clearing lines shows on the screen at
// once, so a line is visible before a blocking wait that follows.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Strings.h"

#include <functional>
#include <memory>

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TWinControl {
  public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;

    TStrings* Lines() { return lines_.get(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // Long lines wrap at word boundaries, or run on to be scrolled to.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle scrollBars);

    // Ctrl with the mouse wheel over the memo: +1 to zoom in, -1 to zoom out.
    std::function<void(int step)> OnZoom;

  protected:
    bool WantsReturn() const override { return true; }
    void ApplyColor() override;
    void UpdateAccessibleText() override;

  private:
    std::unique_ptr<TStrings> lines_;
    bool readOnly_ = false;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
};
