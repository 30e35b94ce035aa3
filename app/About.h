#pragma once
// The About box: names the product and its version. Created hidden at start-up
// and shown modally from the lesson index and from the tutor's Help menu; it
// keeps no state, so every showing looks the same.

#include "caption/zarnCap.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Panels.h"

class TAboutBox : public TForm {
  public:
    explicit TAboutBox(TComponent* AOwner);

    TPanel* Panel1;
    TImage* ProgramIcon;
    TLabel* ProductName;
    TLabel* Version;
    TLabel* Notice;
    TImage* Image1;
    TBitBtn* OKButton;
    TZarnCaption* ZarnCaption1;

    // Closing only hides the box and ends the modal wait.
    void OKButtonClick(TObject* Sender);
};

extern TAboutBox* AboutBox;
