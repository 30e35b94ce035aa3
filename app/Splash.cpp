#include "app/Splash.h"

#include "app/AppIcon.h"
#include "caption/WindowCaption.h"

TfrmSplash* frmSplash = nullptr;

TfrmSplash::TfrmSplash(TComponent* AOwner) : TForm(AOwner) {
    SetName("frmSplash");
    SetPosition(poScreenCenter);
    SetClientWidth(335);
    SetClientHeight(185);
    SetCaption("frmSplash");
    Font()->SetName("Arial");
    Font()->SetHeight(-11);
    LoadAppIcon(*Icon());

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetAutoSize(false);
    Label1->SetBounds(80, 16, 184, 67);
    Label1->Font()->SetName("Comic Sans MS");
    Label1->Font()->SetHeight(-48);
    Label1->Font()->SetStyle({fsBold});
    Label1->Font()->SetColor(clGreen);
    Label1->SetCaption("Ostrel!");

    // The icon at its own size from the top-left corner, not stretched.
    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(this);
    Image1->SetBounds(144, 88, 41, 33);
    LoadAppIcon(Image1->Picture()->Graphic());

    Label2 = new TLabel(this);
    Label2->SetName("Label2");
    Label2->SetParent(this);
    Label2->SetAutoSize(false);
    Label2->SetBounds(24, 168, 297, 14);
    Label2->SetCaption("Getting your lessons ready...");

    ZarnCaption1 = MakeWindowCaption(*this);
}
