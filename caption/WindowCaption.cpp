#include "caption/WindowCaption.h"

namespace {

void SetArialBold(TFont& font, int height) {
    font.SetName("Arial");
    font.SetHeight(height);
    font.SetStyle({fsBold});
    font.SetCharset(ANSI_CHARSET);
}

} // namespace

TZarnCaption* MakeWindowCaption(TForm& form) {
    auto* caption = new TZarnCaption(&form); // owned by the form
    caption->SetName("ZarnCaption1");
    caption->SetActiveBeginColor(clNavy);
    caption->SetActiveEndColor(clBlue);
    caption->SetActiveFontColor(clWhite);
    caption->SetInactiveBeginColor(clGray);
    caption->SetInactiveEndColor(clSilver);
    caption->SetInactiveFontColor(clSilver);
    // The fonts' attributes are set on the component's own font objects.
    SetArialBold(*caption->ApplicationNameFont(), -13);
    SetArialBold(*caption->CaptionFont(), -11);
    caption->SetNumColors(64);
    caption->SetAutoSize(false);
    return caption;
}
