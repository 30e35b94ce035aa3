/*
 * Draws a caption button straight onto the form's whole-window context and tracks the left mouse
 * button itself, because the control has no size of its own. MouseDown presses the button,
 * MouseMove reads the cursor in window coordinates and pops the button in or out against InHitBox,
 * and MouseUp releases it and clicks only if the cursor is still in the hit box. The click sends
 * the form the system command for the button's kind. The glyph depends on the kind, the pressed
 * and enabled states, and whether the form is minimised or maximised.
 */
#include "caption/ZarnCaptionSystemButton.h"

#include "caption/GdiScope.h"
#include "caption/zarnCap.h"

namespace {

// The test is half-open: left and top are inside, right and bottom are not.
bool InBox(POINT p, int left, int top, int right, int bottom) {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
}

} // namespace

TZarnCaptionSystemButton::TZarnCaptionSystemButton(TZarnCaption* AOwner)
    : TSpeedButton(AOwner), Form(AOwner->OwnerForm()) {
    SetVisible(false);
    OnClick = [this](TObject*) { SendCommand(); };
}

void TZarnCaptionSystemButton::SetButtonKind(BYTE kind) {
    if (kind == FButtonKind)
        return;
    FButtonKind = kind;
    Paint();
}

bool TZarnCaptionSystemButton::InHitBox(POINT p) const {
    const TButtonBounds& b = ButtonBounds;
    const int right = b.Left + b.Width + (FButtonKind == KindClose ? 2 : 0);
    // Example: a close button with bounds 378, 4, 16, 14 is hit for x from 378 to 395 and y from 2
    // to 19.
    return InBox(p, b.Left, b.Top - 2, right, b.Top + b.Height + 2);
}

UINT TZarnCaptionSystemButton::FrameControlState() const {
    UINT state = DFCS_CAPTIONCLOSE;
    switch (FButtonKind) {
    case KindMinimize:
        // The minimise button shows the restore glyph while the form is minimised, matching
        // SendCommand.
        state = IsIconic(Form->Handle()) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN;
        break;
    case KindMaximize:
        state = IsZoomed(Form->Handle()) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX;
        break;
    case KindHelp:
        state = DFCS_CAPTIONHELP;
        break;
    default:
        break;
    }
    if (FPressed)
        state |= DFCS_PUSHED;
    // A disabled button is drawn greyed.
    if (!Enabled())
        state |= DFCS_INACTIVE;
    return state;
}

void TZarnCaptionSystemButton::DrawButton(HDC dc) const {
    const TButtonBounds& b = ButtonBounds;
    RECT box{b.Left, b.Top, b.Left + b.Width, b.Top + b.Height};
    DrawFrameControl(dc, &box, DFC_CAPTION, FrameControlState());
}

void TZarnCaptionSystemButton::Paint() {
    const ScopedWindowDC dc(Form->Handle());
    if (dc.get())
        DrawButton(dc.get());
}

// The button reads the cursor itself; the X and Y of the notifications are
// relative to a control that has no size.
POINT TZarnCaptionSystemButton::CursorInWindow() const {
    POINT cursor;
    GetCursorPos(&cursor);
    RECT window;
    GetWindowRect(Form->Handle(), &window);
    return {cursor.x - window.left, cursor.y - window.top};
}

void TZarnCaptionSystemButton::MouseDown(TMouseButton Button, TShiftState, int, int) {
    // Only an enabled button answers the left button, and Tracking makes the following moves and
    // release count.
    if (Button != mbLeft || !Enabled())
        return;
    FPressed = true;
    Tracking = true;
    Paint();
}

// Pops out while the mouse is off the hit box and goes in again when it returns.
void TZarnCaptionSystemButton::MouseMove(TShiftState, int, int) {
    if (!Tracking)
        return;
    const bool inside = InHitBox(CursorInWindow());
    // The button is repainted only when it crosses the hit box edge.
    if (inside != FPressed) {
        FPressed = inside;
        Paint();
    }
}

void TZarnCaptionSystemButton::MouseUp(TMouseButton Button, TShiftState, int, int) {
    if (!Tracking || Button != mbLeft)
        return;
    // The release point is read before the state is cleared, and the button is drawn up again
    // before Click runs the command.
    const POINT releasedAt = CursorInWindow();
    FPressed = false;
    Tracking = false;
    Paint();
    if (InHitBox(releasedAt))
        Click();
}

void TZarnCaptionSystemButton::SendCommand() {
    POINT cursor;
    GetCursorPos(&cursor);
    // Each command carries the cursor's screen position.
    const LPARAM at = PointToLParam(cursor);
    const HWND form = Form->Handle();
    switch (FButtonKind) {
    case KindClose:
        SendMessage(form, WM_SYSCOMMAND, SC_CLOSE, at);
        break;
    case KindMinimize:
        // Minimise toggles: a minimised form is restored instead.
        SendMessage(form, WM_SYSCOMMAND, IsIconic(form) ? SC_RESTORE : SC_MINIMIZE, at);
        break;
    case KindMaximize:
        if (IsZoomed(form)) {
            SendMessage(form, WM_SYSCOMMAND, SC_RESTORE, at);
        } else if (IsIconic(form)) {
            // Maximising a minimised form keeps its placement, shown without activation.
            WINDOWPLACEMENT placement;
            GetWindowPlacement(form, &placement);
            SendMessage(form, WM_SYSCOMMAND, SC_MAXIMIZE, at);
            placement.showCmd = SW_SHOWNA;
            SetWindowPlacement(form, &placement);
        } else {
            SendMessage(form, WM_SYSCOMMAND, SC_MAXIMIZE, at);
        }
        break;
    case KindHelp:
        SendMessage(form, WM_SYSCOMMAND, SC_CONTEXTHELP, at);
        break;
    default:
        break;
    }
}
