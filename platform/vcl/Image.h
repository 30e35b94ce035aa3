#pragma once
// A picture control: the picture is drawn at its own size from the top-left
// corner and cut off at the control's edges, never stretched.

#include "platform/vcl/Controls.h"

class TImage : public TControl {
  public:
    explicit TImage(TComponent* AOwner);

    TPicture* Picture() { return &picture_; }

  private:
    void PictureChanged();

    TPicture picture_;
};
