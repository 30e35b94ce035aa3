/*
 * Builds the About dialog in code: a bevelled panel holding the program's icon, product name,
 * version, a one-line notice and a badge picture, with an OK button below the panel that closes
 * the dialog. Two local helpers place every child inside the panel, so their left and top are
 * panel coordinates, and give each label the same small bold black Arial face. The constructor
 * sets the form's own properties first, then the panel, then the children, and makes the caption
 * object last, after every control exists.
 */
#include "app/About.h"

#include "app/AppIcon.h"
#include "caption/WindowCaption.h"
#include "platform/vcl/MakeControl.h"

#include "content/glyphs/badge.xpm"

#include <string>

// Filled when start-up creates the form through the application object; null before that.
TAboutBox* AboutBox = nullptr;

namespace {

void SetSmallBoldFont(TFont& font) {
    SetFont(font, "Arial", 11, {fsBold}, clBlack);
}

// Every label is 14 pixels high whatever its width, so longer captions need a wider width rather
// than a taller label.
TLabel* AddPanelLabel(TAboutBox& box, const std::string& name, const std::string& caption, int left,
                      int top, int width) {
    auto* label = MakeFixedLabel(&box, box.Panel1, name, left, top, width, 14);
    label->SetCaption(caption);
    SetSmallBoldFont(*label->Font());
    return label;
}

// Pictures are drawn at their own size from the frame's top-left corner.
TImage* AddPanelImage(TAboutBox& box, const std::string& name, int left, int top, int width,
                      int height) {
    return MakeControl<TImage>(&box, box.Panel1, name, left, top, width, height);
}

} // namespace

// Client size 298 x 276 leaves room under the panel, which spans 8 to 169 down, for the OK button
// at 242 to 269.
TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) {
    SetName("AboutBox");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(298);
    SetClientHeight(276);
    SetCaption("About Ostrel");
    Font()->SetName("Arial");
    Font()->SetHeight(-13);
    SetHelpContext(61);
    // Loads the icon the form's own title bar shows; the picture inside the panel is loaded
    // separately below.
    LoadAppIcon(*Icon());

    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 8, 8, 281, 161);
    Panel1->SetBevelInner(bvRaised);
    Panel1->SetBevelOuter(bvLowered);

    ProgramIcon = AddPanelImage(*this, "ProgramIcon", 8, 8, 33, 33);
    LoadAppIcon(ProgramIcon->Picture()->Graphic());
    ProgramIcon->SetAccessibleName("Ostrel's icon");
    ProductName = AddPanelLabel(*this, "ProductName", "Ostrel", 112, 16, 40);
    Version = AddPanelLabel(*this, "Version", "Version 1.22", 104, 40, 68);
    Notice = AddPanelLabel(*this, "Notice", "A gentle first course in programming", 32, 72, 227);
    Notice->SetAlignment(taCenter);
    // The badge spans 88 to 193 across the 281-wide panel and starts at 96, below the notice,
    // which ends at 86.
    Image1 = AddPanelImage(*this, "Image1", 88, 96, 105, 41);
    Image1->Picture()->LoadFromXpm(badge_xpm);
    Image1->SetAccessibleName("Badge: Learn BASIC step by step");

    // The standard OK kind: caption, check mark, default button.
    OKButton = MakeControl<TBitBtn>(this, this, "OKButton", 111, 242, 77, 27);
    OKButton->SetKind(bkOK);
    SetSmallBoldFont(*OKButton->Font());
    // Clicks reach the member handler through a lambda that captures the form.
    OKButton->OnClick = [this](TObject* Sender) { OKButtonClick(Sender); };
    // Nothing else in the box takes the focus, so OK has it at every opening.
    SetActiveControl(OKButton);

    ZarnCaption1 = MakeWindowCaption(*this);
}

// The sender is not looked at, so every caller closes the box the same way.
void TAboutBox::OKButtonClick(TObject*) {
    Close();
}
