#pragma once
// A dialog service for benchmarks, which have nobody to click: it answers the
// tutor's section-end questions with Yes, so a walk moves on to the next page
// and finally returns to the index. Any other box is noted as unexpected and
// cancelled; the benchmark then reports it as an error.

#include "platform/vcl/Dialogs.h"

#include <string>

class ScriptedWalkDialogs : public DialogService {
  public:
    ScriptedWalkDialogs() : previous_(InstallDialogService(this)) {}
    ~ScriptedWalkDialogs() override { InstallDialogService(previous_); }
    ScriptedWalkDialogs(const ScriptedWalkDialogs&) = delete;
    ScriptedWalkDialogs& operator=(const ScriptedWalkDialogs&) = delete;

    int messageBox(TMsgDlgType kind, const std::string&, const std::string& text,
                   TMsgDlgButtons) override {
        if (kind == mtConfirmation && text == "Section Completed.  Move to Next?") {
            ++movesOn;
            return mrYes;
        }
        if (kind == mtConfirmation && text == "Section Completed.  Return to Index?") {
            returnedToIndex = true;
            return mrYes;
        }
        unexpected = text;
        return mrCancel;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string& prompt,
                                        const std::string&) override {
        unexpected = prompt;
        return std::nullopt;
    }

    int movesOn = 0;
    bool returnedToIndex = false;
    // The text of the last box nobody expected; empty when there was none.
    std::string unexpected;

  private:
    DialogService* previous_;
};
