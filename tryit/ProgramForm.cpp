/*
 * Builds the program's window in code: a canvas that fills the client area, and one button. The
 * VCL's mouse, key, click and close events are turned into the interpreter's numbers and passed on
 * through the std::function hooks, and an unset hook drops its event. Key-down is caught by the
 * form itself under key preview, so OnRunKey sees a key before the program and can swallow it.
 * Reset restores the starting state for a new run. Printed lines are mirrored into the canvas's
 * accessible description.
 */
#include "tryit/ProgramForm.h"

#include "basic/FormGraphics.h"
#include "caption/WindowCaption.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/MakeControl.h"

#include <algorithm>

namespace {

// Room on each side of a caption that widens Command1.
constexpr int CaptionPadding = 24;

// Any button other than right or middle counts as left.
int ButtonOf(TMouseButton button) {
    switch (button) {
    case mbRight: return basic::vbRightButton;
    case mbMiddle: return basic::vbMiddleButton;
    default: return basic::vbLeftButton;
    }
}

// A move reports every button held, so left and right together give vbLeftButton | vbRightButton.
// Down and up events report only their one button.
int ButtonsHeld(TShiftState shift) {
    return (shift.Contains(ssLeft) ? basic::vbLeftButton : 0) | (shift.Contains(ssRight) ? basic::vbRightButton : 0) |
           (shift.Contains(ssMiddle) ? basic::vbMiddleButton : 0);
}

int ShiftOf(TShiftState shift) {
    return (shift.Contains(ssShift) ? basic::vbShiftMask : 0) | (shift.Contains(ssCtrl) ? basic::vbCtrlMask : 0) |
           (shift.Contains(ssAlt) ? basic::vbAltMask : 0);
}

} // namespace

TProgramForm::TProgramForm(TComponent* AOwner) : TForm(AOwner) {
    SetName("ProgramForm");
    SetCaption("Form1");
    SetBorderStyle(bsSizeable);
    SetBorderIcons({biSystemMenu, biMinimize, biMaximize});
    SetColor(clBtnFace);
    SetFont(*Font(), "Arial", 11, {}, clWindowText);
    Icon()->Assign(*Application->Icon());
    SetClientWidth(basic::DefaultPictureWidth);
    SetClientHeight(basic::DefaultPictureHeight);
    // Key preview makes the form's OnKeyDown run for keys aimed at the canvas, which is what lets
    // OnRunKey come first.
    SetKeyPreview(true);

    Canvas = new TFormCanvas(this, TColor(basic::DefaultBackColor));
    Canvas->SetParent(this);
    Canvas->SetName("Canvas");
    Canvas->SetBounds(0, 0, basic::DefaultPictureWidth, basic::DefaultPictureHeight);
    Canvas->SetAccessibleName("The program's form");
    Canvas->OnClick = [this](TObject*) {
        if (OnFormClick)
            OnFormClick();
    };
    // Makes one handler per event, each capturing the event it reports, so that down and up share
    // the button translation.
    const auto mouse = [this](basic::FormEvent event) {
        return [this, event](TMouseButton button, TShiftState shift, int x, int y) {
            if (OnProgramMouse)
                OnProgramMouse(event, ButtonOf(button), ShiftOf(shift), x, y);
        };
    };
    Canvas->OnMouseDown = mouse(basic::FormEvent::MouseDown);
    Canvas->OnMouseUp = mouse(basic::FormEvent::MouseUp);
    Canvas->OnMouseMove = [this](TShiftState shift, int x, int y) {
        if (OnProgramMouse)
            OnProgramMouse(basic::FormEvent::MouseMove, ButtonsHeld(shift), ShiftOf(shift), x, y);
    };
    Canvas->OnKeyUp = [this](WORD key, TShiftState shift) {
        if (OnProgramKey)
            OnProgramKey(basic::FormEvent::KeyUp, key, ShiftOf(shift));
    };
    // KeyPress carries a character code, not a key, and always reports shift as 0.
    Canvas->OnKeyPress = [this](int character) {
        if (OnProgramKey)
            OnProgramKey(basic::FormEvent::KeyPress, character, 0);
    };
    OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) {
        if (OnRunKey)
            OnRunKey(sender, key, shift);
        // A key that OnRunKey set to 0 is not passed on to the program.
        if (OnProgramKey && key)
            OnProgramKey(basic::FormEvent::KeyDown, key, ShiftOf(shift));
    };

    Command1 = MakeControl<TButton>(this, this, "Command1", basic::DefaultButtonLeft, basic::DefaultButtonTop,
                                    basic::DefaultButtonWidth, basic::DefaultButtonHeight);
    Command1->SetCaption("Command1");
    Command1->SetHint("The program's button: a click runs its Command1_Click");
    Command1->OnClick = [this](TObject*) {
        if (OnCommand1Click)
            OnCommand1Click();
    };
    // A form the learner sizes keeps its picture, and shows more of it.
    OnResize = [this](TObject*) {
        // The picture is resized to the new client size first, and then the canvas is stretched
        // over it.
        Canvas->Picture().Resize(ClientWidth(), ClientHeight());
        Canvas->SetBounds(0, 0, ClientWidth(), ClientHeight());
    };
    ZarnCaption1 = MakeWindowCaption(*this);
}

void TProgramForm::Reset() {
    SetCaption("Form1");
    SetClientWidth(basic::DefaultPictureWidth);
    SetClientHeight(basic::DefaultPictureHeight);
    Canvas->SetBounds(0, 0, basic::DefaultPictureWidth, basic::DefaultPictureHeight);
    // The picture is cleared to the default back colour and presented at once, so no drawing from
    // the last run stays on screen.
    Canvas->Picture().Clear(TColor(basic::DefaultBackColor));
    Canvas->Picture().Present();
    ClearPrinted();
    Command1->SetCaption("Command1");
    Command1->SetBounds(basic::DefaultButtonLeft, basic::DefaultButtonTop, basic::DefaultButtonWidth,
                        basic::DefaultButtonHeight);
    Command1->SetEnabled(true);
    Command1->SetVisible(true);
}

void TProgramForm::AddPrintedLine(const std::string& line) {
    printed_.push_back(line);
    // The whole description is rebuilt from every line on each call, with each line ending in a
    // line feed.
    std::string all;
    for (const std::string& printed : printed_)
        all += printed + "\n";
    Canvas->SetAccessibleDescription(all);
}

void TProgramForm::ClearPrinted() {
    printed_.clear();
    Canvas->SetAccessibleDescription("");
}

void TProgramForm::PlaceCommand1(int left, int top, int width, int height) {
    Command1->SetBounds(left, top, width, height);
}

void TProgramForm::SetCommand1Caption(const std::string& caption) {
    Command1->SetCaption(caption);
    const int wanted = TextWidth(*Command1->Font(), caption) + CaptionPadding;
    // A caption that fits leaves the button unchanged, so Command1 never shrinks here.
    if (wanted <= Command1->Width())
        return;
    // Widens the form by the missing client width plus its frame, at most to the screen's width.
    // Then it moves the form left where needed, so that its right edge stays on screen.
    if (wanted > ClientWidth()) {
        const int frame = Width() - ClientWidth();
        SetWidth(std::min(wanted + frame, Screen->Width()));
        SetLeft(std::clamp(Left(), 0, std::max(0, Screen->Width() - Width())));
    }
    const int width = std::min(wanted, ClientWidth());
    // Grows the button about its centre, clamped inside the client area. For example, left 100 and
    // width 80 growing to 120 moves left to 80.
    const int left = std::clamp(Command1->Left() - (width - Command1->Width()) / 2, 0, ClientWidth() - width);
    Command1->SetBounds(left, Command1->Top(), width, Command1->Height());
}

void TProgramForm::SetPictureSize(int width, int height) {
    SetClientWidth(width);
    SetClientHeight(height);
    // Takes the size as given; the runner's host bounds it by the screen before calling.
    Canvas->SetBounds(0, 0, width, height);
}

void TProgramForm::WndProc(TMessage& message) {
    // The close request is reported, and TForm still handles the message afterwards.
    if (message.Msg == WM_CLOSE && OnCloseRequest)
        OnCloseRequest();
    TForm::WndProc(message);
}
