#include "tutor/AboutRequest.h"

#include "platform/vcl/Forms.h"

namespace {
TForm* NamedAboutBox = nullptr;
} // namespace

void SetAboutBox(TForm* box) {
    NamedAboutBox = box;
}

void ShowAboutBox() {
    if (NamedAboutBox)
        NamedAboutBox->ShowModal();
}
