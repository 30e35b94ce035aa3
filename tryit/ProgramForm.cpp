#include "tryit/ProgramForm.h"

#include "caption/WindowCaption.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/MakeControl.h"

#include <algorithm>

namespace {

constexpr int FormWidth = 320;
constexpr int FormHeight = 240;
constexpr int Command1Width = 116;
constexpr int Command1Height = 33;
// Room below Command1, and on each side of a caption that widens it.
constexpr int Command1Margin = 7;
constexpr int CaptionPadding = 24;

} // namespace

TProgramForm::TProgramForm(TComponent* AOwner) : TForm(AOwner) {
    SetName("ProgramForm");
    SetCaption("Form1");
    SetBorderStyle(bsSizeable);
    SetBorderIcons({biSystemMenu, biMinimize, biMaximize});
    SetColor(clBtnFace);
    SetFont(*Font(), "Arial", 11, {}, clWindowText);
    Icon()->Assign(*Application->Icon());
    SetKeyPreview(true);
    SetClientWidth(FormWidth);
    SetClientHeight(FormHeight);
    Constraints().MinWidth = Command1Width + 2 * Command1Margin;
    Constraints().MinHeight = 2 * Command1Height + Command1Margin;

    Printed = MakeControl<TMemo>(this, this, "Printed", 0, 0, FormWidth, FormHeight - 48);
    Printed->SetReadOnly(true);
    Printed->SetColor(clBtnFace);
    Printed->SetWordWrap(false);
    Printed->SetTabStop(false);
    Printed->SetAccessibleName("What the program prints");

    Command1 = MakeControl<TButton>(this, this, "Command1", (FormWidth - Command1Width) / 2,
                                    FormHeight - Command1Height - Command1Margin, Command1Width, Command1Height);
    Command1->SetCaption("Command1");
    Command1->SetHint("The program's button: a click runs its Command1_Click");
    Command1->OnClick = [this](TObject*) {
        if (OnCommand1Click)
            OnCommand1Click();
    };
    OnResize = [this](TObject*) { LayOut(); };
    OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) {
        if (OnRunKey)
            OnRunKey(sender, key, shift);
    };
    ZarnCaption1 = MakeWindowCaption(*this);
}

void TProgramForm::Reset() {
    SetCaption("Form1");
    Printed->Lines()->Clear();
    SetCommand1Caption("Command1");
    Command1->SetEnabled(true);
    Command1->SetVisible(true);
}

// A caption wider than Command1 widens it, and the form with it as far as the
// screen allows, so that the whole caption shows.
void TProgramForm::SetCommand1Caption(const std::string& caption) {
    Command1->SetCaption(caption);
    const int wanted = TextWidth(*Command1->Font(), caption) + CaptionPadding + 2 * Command1Margin;
    if (wanted > ClientWidth()) {
        const int frame = Width() - ClientWidth();
        SetWidth(std::min(wanted + frame, Screen->Width()));
        SetLeft(std::clamp(Left(), 0, std::max(0, Screen->Width() - Width())));
    }
    LayOut();
}

void TProgramForm::LayOut() {
    const int width = ClientWidth();
    const int height = ClientHeight();
    const int buttonWidth = std::clamp(TextWidth(*Command1->Font(), Command1->Caption()) + CaptionPadding,
                                       Command1Width, std::max(Command1Width, width - 2 * Command1Margin));
    const int buttonTop = std::max(0, height - Command1Height - Command1Margin);
    Command1->SetBounds((width - buttonWidth) / 2, buttonTop, buttonWidth, Command1Height);
    Printed->SetBounds(0, 0, width, std::max(0, buttonTop - Command1Margin));
}

void TProgramForm::WndProc(TMessage& message) {
    if (message.Msg == WM_CLOSE && OnCloseRequest)
        OnCloseRequest();
    TForm::WndProc(message);
}
