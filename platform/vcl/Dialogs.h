#pragma once
// Message boxes and the input box. All of them, and the application's error
// box, go through one dialog service, which tests replace with a scripted one.

#include "platform/vcl/Forms.h"
#include "platform/vcl/Sets.h"

#include <optional>
#include <string>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbHelp };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

class DialogService {
  public:
    virtual ~DialogService() = default;
    // A modal box with the kind's icon and the given buttons; returns the
    // modal result of the button pressed (mrCancel, or mrNo, when closed).
    virtual int messageBox(TMsgDlgType kind, const std::string& title, const std::string& text,
                           TMsgDlgButtons buttons) = 0;
    // A modal box with an edit field; the edited text, or nothing when the box
    // is cancelled.
    virtual std::optional<std::string> inputBox(const std::string& caption,
                                                const std::string& prompt,
                                                const std::string& defaultText) = 0;
    // Closes the boxes open over form, as their close buttons would. Boxes
    // that answer at once have none open.
    virtual void closeBoxesOf(TForm& form) { (void)form; }
};

// While one lives, the boxes shown come up over form and are modal to it
// alone: the other windows go on taking input, so that the program a form
// belongs to can be stopped while one of its boxes is open.
class TBoxesOfForm {
  public:
    explicit TBoxesOfForm(TForm& form);
    ~TBoxesOfForm();
    TBoxesOfForm(const TBoxesOfForm&) = delete;
    TBoxesOfForm& operator=(const TBoxesOfForm&) = delete;

  private:
    TForm* previous_;
};
// The form that boxes shown now belong to alone, or null.
TForm* BoxesOwner();

// Installs a dialog service; nullptr puts the real one back. Returns the one
// that was installed before (null when that was the real one).
DialogService* InstallDialogService(DialogService* service);
DialogService& CurrentDialogService();

// The title a message box of this kind gets ("Information", "Confirm", ...);
// custom boxes carry the application's title.
std::string MessageDlgTitle(TMsgDlgType kind);

int MessageDlg(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext);
// Returns the edited text, or the default when the box is cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultText);
