#pragma once
// The title bar every window of the program carries: navy to blue with white
// bold Arial text while the window is active, grey to silver with silver
// text while it is inactive, and its own caption buttons.

#include "caption/zarnCap.h"

// Attaches the program's gradient caption, named ZarnCaption1 and owned by
// the form, with the settings shared by every window. Call it last in the
// window's constructor, once its caption, border style, border icons, icon
// and font are set: the caption takes the border icons and the window style
// as it finds them.
TZarnCaption* MakeWindowCaption(TForm& form);
