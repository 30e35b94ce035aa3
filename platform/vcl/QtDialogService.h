#pragma once
// The real message and input boxes: windows of the window system, like the
// forms, each holding a Qt dialog.

#include "platform/vcl/Dialogs.h"

class QtDialogService : public DialogService {
  public:
    int messageBox(TMsgDlgType kind, const std::string& title, const std::string& text,
                   TMsgDlgButtons buttons) override;
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override;
    void closeBoxesOf(TForm& form) override;
};
