#pragma once
// The About box belongs to start-up, which sits above the windows that offer
// it (the tutor's Help menu, the index's About button). Start-up names the box
// here once it has made it; the windows ask for it through ShowAboutBox.

class TForm;

// The form that About shows modally, or nullptr for none.
void SetAboutBox(TForm* box);

// Shows the named About box modally. Before start-up has named one there is
// no box to show, and nothing happens.
void ShowAboutBox();
