/*
 * Keeps one form pointer, which SetAboutBox sets and ShowAboutBox shows modally when it is set.
 */
#include "tutor/AboutRequest.h"

#include "platform/vcl/Forms.h"

namespace {
TForm* namedAboutBox = nullptr;
} // namespace

void SetAboutBox(TForm* box) {
    namedAboutBox = box;
}

void ShowAboutBox() {
    if (namedAboutBox)
        namedAboutBox->ShowModal();
}
