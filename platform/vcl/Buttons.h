#pragma once
// Push buttons: TButton, the bitmap button TBitBtn with a glyph (and a greyed
// twin of it for the disabled state), and TSpeedButton, a button without a
// widget of its own that a subclass paints and drives.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

class TButton : public TWinControl {
  public:
    explicit TButton(TComponent* AOwner);

    // Enter presses the default button unless another button has the focus.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    // Esc presses the cancel button.
    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }
    // Given to the form when the button is pressed (ends a modal form).
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult modalResult) { modalResult_ = modalResult; }

    void Click() override;

  protected:
    void TextChanged() override;

  private:
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

enum TBitBtnKind { bkCustom, bkOK, bkHelp };

class TBitBtn : public TButton {
  public:
    explicit TBitBtn(TComponent* AOwner);

    // bkOK: "OK", a check mark, modal result OK, the default button.
    // bkHelp: "&Help" and the help glyph; pressed, it asks for the first help
    // context up its parents, or fires OnClick when there is none.
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    // A glyph twice as wide as high holds the normal and the disabled image
    // side by side; otherwise the disabled image is made from the glyph.
    TBitmap* Glyph() { return &glyph_; }

    void Click() override;

  private:
    void GlyphChanged();

    TBitBtnKind kind_ = bkCustom;
    TBitmap glyph_;
};

class TSpeedButton : public TControl {
  public:
    // Made with no size; it has no widget, so a subclass paints it itself.
    explicit TSpeedButton(TComponent* AOwner);

    virtual void Paint() {}
};
