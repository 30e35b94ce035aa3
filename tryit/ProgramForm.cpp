#include "tryit/ProgramForm.h"

#include "caption/WindowCaption.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/MakeControl.h"

namespace {

constexpr int FormWidth = 320;
constexpr int FormHeight = 240;

} // namespace

TProgramForm::TProgramForm(TComponent* AOwner) : TForm(AOwner) {
    SetName("ProgramForm");
    SetCaption("Form1");
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetColor(clBtnFace);
    SetFont(*Font(), "Arial", 11, {}, clWindowText);
    Icon()->Assign(*Application->Icon());
    SetClientWidth(FormWidth);
    SetClientHeight(FormHeight);

    Printed = MakeControl<TMemo>(this, this, "Printed", 0, 0, FormWidth, FormHeight - 48);
    Printed->SetReadOnly(true);
    Printed->SetColor(clBtnFace);
    Printed->SetWordWrap(false);
    Printed->SetTabStop(false);
    Printed->SetAccessibleName("What the program prints");

    Command1 = MakeControl<TButton>(this, this, "Command1", (FormWidth - 116) / 2, FormHeight - 41, 116, 33);
    Command1->SetCaption("Command1");
    Command1->SetHint("The program's button: a click runs its Command1_Click");
    Command1->OnClick = [this](TObject*) {
        if (OnCommand1Click)
            OnCommand1Click();
    };
    ZarnCaption1 = MakeWindowCaption(*this);
}

void TProgramForm::Reset() {
    SetCaption("Form1");
    Printed->Lines()->Clear();
    Command1->SetCaption("Command1");
    Command1->SetEnabled(true);
    Command1->SetVisible(true);
}

void TProgramForm::WndProc(TMessage& message) {
    if (message.Msg == WM_CLOSE && OnCloseRequest)
        OnCloseRequest();
    TForm::WndProc(message);
}
