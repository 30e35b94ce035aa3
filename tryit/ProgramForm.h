#pragma once
// The learner's program as a form of its own: titled by the form's caption,
// with what the program prints above Command1 at its bottom. It stays while
// the program runs, so Command1 can be clicked again and again.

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

    std::function<void()> OnCommand1Click;
    // The learner closed the form: the program ends.
    std::function<void()> OnCloseRequest;

    void WndProc(TMessage& message) override;
};
