#pragma once
// A control that shows a form's picture and passes on what the mouse does
// over it, and the keys let go and typed while its form is active. The
// picture is shown as it was last presented, pixel for pixel: on a scaled
// screen each of its pixels becomes a block of the screen's, never smoothed.
// Its size is the picture's size.

#include "platform/vcl/Controls.h"
#include "platform/vcl/FormPicture.h"

#include <atomic>
#include <functional>
#include <memory>

class TFormCanvas : public TWinControl {
  public:
    TFormCanvas(TComponent* AOwner, TColor back);
    ~TFormCanvas() override;

    TFormPicture& Picture() { return picture_; }
    void SetBounds(int left, int top, int width, int height) override;

    std::function<void(TMouseButton, TShiftState, int, int)> OnMouseDown;
    std::function<void(TMouseButton, TShiftState, int, int)> OnMouseUp;
    std::function<void(TShiftState, int, int)> OnMouseMove;
    // A key let go (with its virtual-key code), and a character typed.
    std::function<void(WORD, TShiftState)> OnKeyUp;
    std::function<void(int)> OnKeyPress;

  private:
    class View;
    class KeyWatch;
    // Presenting may happen on any thread; the window repaints once on the
    // main thread however many presents come before it.
    void Presented();

    TFormPicture picture_;
    std::shared_ptr<std::atomic<bool>> repaintQueued_;
    std::unique_ptr<KeyWatch> keyWatch_;
};
