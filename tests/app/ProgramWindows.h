#pragma once
// What the About box and help tests share: the three windows of a run made
// fresh for each test (index shown, as at the start of a run; tutor shown, as
// after a topic click; About box hidden), help requests caught before they
// reach the viewer, real key presses, and a way to act inside a modal wait.

#include "app/About.h"
#include "index/Main.h"
#include "platform/vcl/Application.h"
#include "platform/win/WindowWidgets.h"
#include "tests/support/RecordingHelpSink.h"
#include "tests/support/ScriptedDialogs.h"
#include "tutor/AboutRequest.h"
#include "tutor/Basict.h"

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A key pressed and released on the window as the window system delivers it:
// to the window's focused widget, with shortcuts tried first.
inline void PressKey(const TForm& form, Qt::Key key) {
    QTest::keyClick(FrameWidget(form.Handle())->windowHandle(), key);
}

// The client area's pixels as they are on the screen now.
inline QImage ClientPixels(const TForm& form) {
    return ClientWidget(form.Handle())->grab().toImage();
}

// Runs the action once the next modal wait has begun (at the next pump of the
// event loop), while it lives. A wait that goes on for long after that is
// ended with mrAbort, so that a failing test cannot hang.
class WhileAboutBoxShown {
  public:
    explicit WhileAboutBoxShown(std::function<void()> action) {
        act_.setSingleShot(true);
        QObject::connect(&act_, &QTimer::timeout, std::move(action));
        act_.start(0);
        rescue_.setSingleShot(true);
        QObject::connect(&rescue_, &QTimer::timeout, [] {
            if (AboutBox && AboutBox->Modal() && AboutBox->ModalResult() == mrNone)
                AboutBox->SetModalResult(mrAbort);
        });
        rescue_.start(RescueMilliseconds);
    }

  private:
    static constexpr int RescueMilliseconds = 10000;
    QTimer act_;
    QTimer rescue_;
};

class ProgramWindowsTest : public testing::Test {
  protected:
    ProgramWindowsTest()
        : indexDialog(std::make_unique<TMultPageDlg>(nullptr)),
          tutor(std::make_unique<TTutor>(nullptr)), aboutBox(std::make_unique<TAboutBox>(nullptr)) {
        MultPageDlg = indexDialog.get();
        Tutor = tutor.get();
        AboutBox = aboutBox.get();
        SetAboutBox(AboutBox);
        Application->SetHelpFile("OSTREL.hlp");
        indexDialog->Show();
        tutor->Show();
    }
    ~ProgramWindowsTest() override {
        Application->SetHelpFile("");
        SetAboutBox(nullptr);
        AboutBox = nullptr;
        Tutor = nullptr;
        MultPageDlg = nullptr;
    }

    ScriptedDialogs dialogs;
    RecordingHelpSink help;
    std::unique_ptr<TMultPageDlg> indexDialog;
    std::unique_ptr<TTutor> tutor;
    std::unique_ptr<TAboutBox> aboutBox;
};
