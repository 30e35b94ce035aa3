/*
 * Message boxes and the input box go through whichever dialog service is installed, or through a
 * Qt one built on first use. TBoxesOfForm objects chain through their saved previous owner, so
 * BoxesOwner gives the innermost one still alive; they must end in the reverse order of their
 * creation.
 */
#include "platform/vcl/Dialogs.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/QtDialogService.h"

namespace {

DialogService* installedService = nullptr;
TForm* boxesOwner = nullptr;

} // namespace

DialogService* InstallDialogService(DialogService* service) {
    DialogService* previous = installedService;
    installedService = service;
    return previous;
}

DialogService& CurrentDialogService() {
    static QtDialogService realService;
    // A null installed pointer means the real service, which lives until the program exits.
    return installedService ? *installedService : realService;
}

std::string MessageDlgTitle(TMsgDlgType kind) {
    switch (kind) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirm";
    default:
        // Custom boxes take the application's title, or an empty one while Application is null.
        return Application ? Application->Title() : std::string();
    }
}

TBoxesOfForm::TBoxesOfForm(TForm& form) : previous_(boxesOwner) {
    boxesOwner = &form;
}

TBoxesOfForm::~TBoxesOfForm() {
    boxesOwner = previous_;
}

TForm* BoxesOwner() {
    return boxesOwner;
}

int MessageDlg(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons, int) {
    return CurrentDialogService().messageBox(kind, MessageDlgTitle(kind), text, buttons);
}

std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultText) {
    return CurrentDialogService().inputBox(caption, prompt, defaultText).value_or(defaultText);
}
