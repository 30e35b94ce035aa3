#pragma once
// The About box: names the product; shown modally from the lesson index and
// from the tutor's Help menu.

#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"

class TAboutBox : public TForm {
  public:
    explicit TAboutBox(TComponent* AOwner);

    TBitBtn* OKButton;
};

extern TAboutBox* AboutBox;
