#pragma once
// What the fuzz targets share: a dialog service that answers every box from
// a fixed cycle and aborts on a box nobody should see, the application objects
// for the targets that need windows, and a scratch directory that lives as
// long as the process.

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "tests/fuzz/FuzzFailure.h"
#include "tests/lessons/TempFiles.h"

#include <QApplication>

#include <cstdlib>
#include <set>
#include <string>

// Answers each box with the next of Yes, No, Cancel, OK that the box offers
// and counts the boxes; a box whose text is not allowed is a finding.
class CyclingDialogs : public DialogService {
  public:
    CyclingDialogs() : previous_(InstallDialogService(this)) {}
    ~CyclingDialogs() override { InstallDialogService(previous_); }
    CyclingDialogs(const CyclingDialogs&) = delete;
    CyclingDialogs& operator=(const CyclingDialogs&) = delete;

    int messageBox(TMsgDlgType, const std::string&, const std::string& text,
                   TMsgDlgButtons buttons) override {
        if (!allowed.contains(text))
            FuzzFailure("unexpected box \"" + text + "\"");
        ++boxes;
        for (int tries = 0; tries < 4; ++tries) {
            const auto [button, result] = AnswerCycle[next_++ % 4];
            if (buttons.Contains(button))
                return result;
        }
        return mrCancel;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string& prompt,
                                        const std::string&) override {
        FuzzFailure("unexpected input box \"" + prompt + "\"");
    }

    std::set<std::string> allowed;
    int boxes = 0;

  private:
    struct Answer {
        TMsgDlgBtn button;
        int result;
    };
    static constexpr Answer AnswerCycle[4] = {
        {mbYes, mrYes}, {mbNo, mrNo}, {mbCancel, mrCancel}, {mbOK, mrOk}};

    DialogService* previous_;
    unsigned next_ = 0;
};

// The Qt and class-library application objects, made once per process on
// Qt's offscreen platform unless the environment names another. They are kept
// to the end of the process: taken down after Qt's own statics, they crash.
inline void MakeApplicationOnce() {
    static int argc = 1;
    static char name[] = "ostrel-fuzz";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    [[maybe_unused]] static const QApplication* const qtApplication = new QApplication(argc, argv);
    [[maybe_unused]] static const TApplication* const application = new TApplication;
}

// One scratch directory for the whole run, removed at exit.
inline const TempDir& ScratchDir() {
    static const TempDir dir;
    return dir;
}
