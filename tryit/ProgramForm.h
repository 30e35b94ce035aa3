#pragma once
// The learner's program as a form of its own: titled by the form's caption,
// with what the program prints above Command1 at its bottom. It stays while
// the program runs, so Command1 can be clicked again and again. The learner
// can size it; Command1 grows with its caption, and the form with Command1.

#include "caption/zarnCap.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Memo.h"

#include <functional>

class TProgramForm : public TForm {
  public:
    explicit TProgramForm(TComponent* AOwner);

    TMemo* Printed;
    TButton* Command1;
    TZarnCaption* ZarnCaption1;

    // A fresh form for a new run: "Form1", nothing printed, Command1 as new.
    void Reset();
    void SetCommand1Caption(const std::string& caption);

    std::function<void()> OnCommand1Click;
    // The learner closed the form: the program ends.
    std::function<void()> OnCloseRequest;
    // A key pressed while the form has the keyboard; setting it to 0 keeps it
    // from the form's controls.
    TKeyEvent OnRunKey;

    void WndProc(TMessage& message) override;

  private:
    void LayOut();
};
