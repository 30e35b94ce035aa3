#pragma once
// TScale: fits a form laid out for one screen size (640 x 480) to the screen
// in use once the form is laid out. Positions and sizes grow with the screen
// in each direction; fonts with the smaller of the two ratios.

#include "platform/vcl/Component.h"

class TForm;

class TScale : public TComponent {
  public:
    explicit TScale(TComponent* AOwner);

    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    int X_ScreenWidth() const { return designWidth_; }
    void SetX_ScreenWidth(int width) { designWidth_ = width; }
    int Y_ScreenHeight() const { return designHeight_; }
    void SetY_ScreenHeight(int height) { designHeight_ = height; }

    // Scales the owning form to the screen, when active.
    void Loaded() override;

  private:
    bool active_ = true;
    int designWidth_ = 640;
    int designHeight_ = 480;
};

// Scales a form, its controls and their fonts from the design screen size to
// the given screen size.
void ScaleForm(TForm& form, int designWidth, int designHeight, int screenWidth, int screenHeight);
