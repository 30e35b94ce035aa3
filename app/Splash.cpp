/*
 * Builds the start-up splash window in code: a large green bold title, the application icon under
 * it and a loading line at the bottom, then the caption object. It has no handlers; start-up
 * shows, paints, hides and deletes it.
 */
#include "app/Splash.h"

#include "app/AppIcon.h"
#include "caption/WindowCaption.h"
#include "platform/vcl/MakeControl.h"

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

    Label1 = MakeFixedLabel(this, this, "Label1", 80, 16, 184, 67);
    SetFont(*Label1->Font(), "Comic Sans MS", 48, {fsBold}, clGreen);
    Label1->SetCaption("Ostrel!");

    // The icon at its own size from the top-left corner, not stretched.
    Image1 = MakeControl<TImage>(this, this, "Image1", 144, 88, 41, 33);
    LoadAppIcon(Image1->Picture()->Graphic());
    Image1->SetAccessibleName("Ostrel's icon");

    // At 168 with height 14 the line ends 3 pixels above the bottom of the 185-high client area.
    Label2 = MakeFixedLabel(this, this, "Label2", 24, 168, 297, 14);
    Label2->SetCaption("Getting your lessons ready...");

    ZarnCaption1 = MakeWindowCaption(*this);
}
