/*
 * ScaleForm works out a ratio for each direction from the design size to the screen size. It
 * scales the form's client size and font, then walks the tree of controls recursively, scaling
 * each control's bounds and its font where the control has its own. Last, it fixes the form's
 * constraints at the scaled size. TScale::Loaded calls it with the screen size once the owning
 * form has loaded.
 */
#include "platform/vcl/Scale.h"

#include "platform/vcl/Forms.h"

#include <algorithm>
#include <cmath>

namespace {

struct Ratios {
    double x;
    double y;
    double font() const { return std::min(x, y); }
};

int Scaled(int length, double ratio) {
    // lround rounds halves away from zero: 15 at a ratio of 1.5 is 22.5, which becomes 23.
    return int(std::lround(length * ratio));
}

void ScaleFont(TFont& font, double ratio) {
    font.SetHeight(Scaled(font.Height(), ratio));
}

// Children that follow their parent's font get it scaled with the parent's.
void ScaleChildren(TWinControl& parent, const Ratios& ratios) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl& control = *parent.Controls(i);
        control.SetBounds(Scaled(control.Left(), ratios.x), Scaled(control.Top(), ratios.y),
                          Scaled(control.Width(), ratios.x), Scaled(control.Height(), ratios.y));
        // A control that follows its parent's font takes the parent's scaled font, so scaling it
        // here would scale it twice.
        if (!control.ParentFont())
            ScaleFont(*control.Font(), ratios.font());
        if (auto* container = dynamic_cast<TWinControl*>(&control))
            ScaleChildren(*container, ratios);
    }
}

} // namespace

TScale::TScale(TComponent* AOwner) : TComponent(AOwner) {}

void TScale::Loaded() {
    auto* form = dynamic_cast<TForm*>(Owner());
    if (active_ && form)
        ScaleForm(*form, designWidth_, designHeight_, Screen->Width(), Screen->Height());
}

void ScaleForm(TForm& form, int designWidth, int designHeight, int screenWidth, int screenHeight) {
    // A zero design size would divide by zero below; the form is left as it is.
    if (designWidth <= 0 || designHeight <= 0)
        return;
    // From 640 x 480 to 800 x 480, x is 1.25 and y is 1.0, so fonts keep their height (the smaller
    // ratio).
    const Ratios ratios{double(screenWidth) / designWidth, double(screenHeight) / designHeight};
    form.SetClientWidth(Scaled(form.ClientWidth(), ratios.x));
    form.SetClientHeight(Scaled(form.ClientHeight(), ratios.y));
    ScaleFont(*form.Font(), ratios.font());
    ScaleChildren(form, ratios);
    // The controls keep their places at any size, so a smaller window would
    // cut them off.
    const RECT bounds = form.BoundsRect();
    form.Constraints() = {bounds.width(), bounds.height()};
}
