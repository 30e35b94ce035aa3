#pragma once
// The steps every form's constructor repeats for its controls: making a
// control named, owned by the form and placed in its parent; and setting a
// font in one call.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Label.h"

#include <string>

template <class Control>
Control* PlaceControl(Control* control, TWinControl* parent, const std::string& name, int left,
                      int top, int width, int height) {
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// A new control, owned by owner, named and placed in parent.
template <class Control>
Control* MakeControl(TComponent* owner, TWinControl* parent, const std::string& name, int left,
                     int top, int width, int height) {
    return PlaceControl(new Control(owner), parent, name, left, top, width, height);
}

// A label that keeps the size it is given whatever its text.
inline TLabel* MakeFixedLabel(TComponent* owner, TWinControl* parent, const std::string& name,
                              int left, int top, int width, int height) {
    auto* label = new TLabel(owner);
    label->SetAutoSize(false);
    return PlaceControl(label, parent, name, left, top, width, height);
}

// A font by name, character height in pixels, style and colour, given to its
// owner as one change rather than four.
inline void SetFont(TFont& font, const std::string& name, int pixelHeight, TFontStyles style,
                    TColor colour) {
    if (font.Name() == name && font.Height() == -pixelHeight && font.Style() == style &&
        font.Color() == colour)
        return;
    TFont wanted;
    wanted.Assign(font);
    wanted.SetName(name);
    wanted.SetHeight(-pixelHeight);
    wanted.SetStyle(style);
    wanted.SetColor(colour);
    font.Assign(wanted);
}
