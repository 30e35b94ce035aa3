#pragma once
// A dialog service for tests: a test lists the boxes it expects, in order,
// each with its answer. Every box shown is checked against the next entry
// (kind, title, text, buttons; caption, prompt, default). An unexpected or
// different box fails the test and gets a harmless answer (Cancel, No, OK; a
// cancelled input box). Expected boxes that never came fail the test when the
// script ends. While it lives it is the installed dialog service.

#include "platform/vcl/Dialogs.h"

#include <deque>
#include <optional>
#include <string>

class ScriptedDialogs : public DialogService {
  public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    ScriptedDialogs& expectMessage(TMsgDlgType kind, const std::string& title,
                                   const std::string& text, TMsgDlgButtons buttons, int answer);
    // An information box with OK, as MessageDlg(text, mtInformation, [mbOK]) shows it.
    ScriptedDialogs& expectInformation(const std::string& text);
    // The application's error box: stop icon, OK, the given title.
    ScriptedDialogs& expectErrorBox(const std::string& title, const std::string& text);
    // An input box answered with a text, or cancelled (std::nullopt).
    ScriptedDialogs& expectInput(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText, std::optional<std::string> answer);

    // Expected boxes not shown yet.
    int pending() const { return int(expected_.size()); }

    int messageBox(TMsgDlgType kind, const std::string& title, const std::string& text,
                   TMsgDlgButtons buttons) override;
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override;

  private:
    struct Expected {
        bool isInput = false;
        TMsgDlgType kind = mtInformation;
        std::string title; // the caption of an input box
        std::string text;  // the prompt of an input box
        TMsgDlgButtons buttons;
        std::string defaultText;
        int answer = 0;
        std::optional<std::string> inputAnswer;
    };

    DialogService* previous_;
    std::deque<Expected> expected_;
};
