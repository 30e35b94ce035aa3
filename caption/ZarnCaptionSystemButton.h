#pragma once
// The close, minimise, maximise and help buttons of a gradient caption. Each
// is a child control of the form that keeps its own size at zero, so the
// form never paints it or hands it the mouse by itself; its place in the
// caption is held in ButtonBounds, in window coordinates, and the caption
// component delivers the mouse to it.

#include "platform/vcl/Buttons.h"

class TZarnCaption;

// Left, top, width and height in window coordinates of the form (pixels from
// the top-left corner of its whole window).
struct TButtonBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

class TZarnCaptionSystemButton : public TSpeedButton {
  public:
    enum : BYTE { KindClose = 0, KindMinimize = 1, KindMaximize = 2, KindHelp = 3 };

    // Made hidden, of kind close, with no size; the caption component then
    // sets its kind and parent.
    explicit TZarnCaptionSystemButton(TZarnCaption* AOwner);

    // Draws the button straight onto the form's window.
    void Paint() override;
    // The click action: sends the form the system command of the button's kind.
    virtual void SendCommand();

    BYTE ButtonKind() const { return FButtonKind; }
    void SetButtonKind(BYTE kind);
    // Set by the caption layout at every paint; setting it does not repaint.
    TButtonBounds ButtonBounds;

    // Whether a point in window coordinates lies in the button's hit box: its
    // bounds and 2 pixels above and below, for the close button also 2 pixels
    // to its right, up to the caption's end.
    bool InHitBox(POINT windowPoint) const;
    // Draws the button into a context that uses window coordinates of the form.
    void DrawButton(HDC dc) const;
    bool Pressed() const { return FPressed; }

  protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

  private:
    UINT FrameControlState() const;
    POINT CursorInWindow() const;

    TForm* Form;
    bool FPressed = false;
    bool Tracking = false;
    BYTE FButtonKind = KindClose;
};
