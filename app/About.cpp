#include "app/About.h"

#include "app/AppIcon.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) {
    SetName("AboutBox");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(298);
    SetClientHeight(276);
    SetCaption("About Ostrel");
    SetHelpContext(61);
    LoadAppIcon(*Icon());

    // OK is the standard OK kind: its modal result ends the modal showing.
    OKButton = new TBitBtn(this);
    OKButton->SetName("OKButton");
    OKButton->SetParent(this);
    OKButton->SetBounds(111, 242, 77, 27);
    OKButton->SetKind(bkOK);
}
