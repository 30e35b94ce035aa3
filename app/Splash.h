#pragma once
// The splash window: up while start-up loads the lessons, gone before the
// message loop runs. It has no handlers of its own.

#include "caption/zarnCap.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Label.h"

class TfrmSplash : public TForm {
  public:
    explicit TfrmSplash(TComponent* AOwner);

    TLabel* Label1;
    TImage* Image1;
    TLabel* Label2;
    TZarnCaption* ZarnCaption1;
};

extern TfrmSplash* frmSplash;
