// Help from the running windows: F1 pressed on each control asks for the
// first help context from that control up to its window, the Help commands of
// both windows open the contents, and the end of a run closes the help viewer.

#include "tests/app/ProgramWindows.h"

#include "app/Startup.h"
#include "platform/vcl/SysUtils.h"

#include <optional>
#include <string>

namespace {

using ContextHelpTest = ProgramWindowsTest;

struct FocusedControl {
    const char* name;
    const char* window;
    std::optional<std::uintptr_t> context; // none: no help is asked for
};

class F1Test : public ContextHelpTest, public testing::WithParamInterface<FocusedControl> {};

TEST_P(F1Test, AsksForTheFocusedControlsTopicOrForNothing) {
    TForm* form = std::string(GetParam().window) == "Tutor" ? static_cast<TForm*>(tutor.get())
                                                            : indexDialog.get();
    auto* control = dynamic_cast<TWinControl*>(form->FindComponent(GetParam().name));
    ASSERT_NE(control, nullptr);
    control->SetFocus();
    ASSERT_EQ(form->ActiveControl(), control);

    PressKey(*form, Qt::Key_F1);

    if (!GetParam().context) {
        EXPECT_TRUE(help.Requests().empty());
        return;
    }
    EXPECT_EQ(help.Requests(),
              (std::vector<HelpRequest>{{"OSTREL.hlp", HELP_CONTEXT, *GetParam().context}}));
}

INSTANTIATE_TEST_SUITE_P(Controls, F1Test,
                         testing::Values(FocusedControl{"CancelBtn", "MultPageDlg", 40},
                                         FocusedControl{"HelpBtn", "MultPageDlg", std::nullopt},
                                         FocusedControl{"btnAbout", "MultPageDlg", std::nullopt},
                                         FocusedControl{"MemTut", "Tutor", 83},
                                         FocusedControl{"BitBtnExit", "Tutor", 84},
                                         FocusedControl{"BitBtnLeft", "Tutor", 85},
                                         FocusedControl{"MemCode", "Tutor", 86},
                                         FocusedControl{"BitBtnRight", "Tutor", 87},
                                         FocusedControl{"Command1", "Tutor", 88},
                                         FocusedControl{"BitBtnRun", "Tutor", 89}),
                         [](const testing::TestParamInfo<FocusedControl>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ContextHelpTest, F1InTheAboutBoxAsksForTheBoxsOwnTopic) {
    bool okFocused = false;
    const WhileAboutBoxShown shown([&] {
        okFocused = aboutBox->ActiveControl() == aboutBox->OKButton;
        PressKey(*aboutBox, Qt::Key_F1);
        aboutBox->OKButton->Click();
    });
    indexDialog->btnAbout->Click();
    EXPECT_TRUE(okFocused);
    EXPECT_EQ(help.Requests(), (std::vector<HelpRequest>{{"OSTREL.hlp", HELP_CONTEXT, 61}}));
}

TEST_F(ContextHelpTest, HelpInTheIndexAndContentsInTheTutorBothOpenTheContents) {
    QTest::mouseClick(indexDialog->HelpBtn->Widget(), Qt::LeftButton);
    SendMessage(tutor->Handle(), WM_COMMAND, tutor->Contents1->Command(), 0);
    const HelpRequest contents{"OSTREL.hlp", HELP_CONTENTS, 0};
    EXPECT_EQ(help.Requests(), (std::vector<HelpRequest>{contents, contents}));
}

// A whole run as the program makes it: help asked for while it runs, then
// the index closed. The lesson file is not beside the test, which start-up
// reports and goes on.
TEST(EndOfRun, ClosingTheIndexEndsTheRunAndClosesTheHelpViewer) {
    TApplication application;
    ScriptedDialogs dialogs;
    RecordingHelpSink help;
    dialogs.expectErrorBox("Ostrel", "Cannot open file " + ExtractFilePath(application.ExeName()) +
                                         "Ostrel.bin.");
    StartUp();
    bool stillRunning = false;
    QTimer::singleShot(0, [&] {
        MultPageDlg->CancelBtn->SetFocus();
        PressKey(*MultPageDlg, Qt::Key_F1);
        QTest::mouseClick(MultPageDlg->HelpBtn->Widget(), Qt::LeftButton);
        QTest::mouseClick(MultPageDlg->CancelBtn->Widget(), Qt::LeftButton);
        // Ends a run that "&Close" failed to end, so that the test cannot hang.
        stillRunning = !application.Terminated();
        application.Terminate();
    });
    application.Run();
    EXPECT_FALSE(stillRunning);
    EXPECT_EQ(help.Requests(), (std::vector<HelpRequest>{{"OSTREL.hlp", HELP_CONTEXT, 40},
                                                         {"OSTREL.hlp", HELP_CONTENTS, 0},
                                                         {"OSTREL.hlp", HELP_QUIT, 0}}));
    AboutBox = nullptr;
    Tutor = nullptr;
    MultPageDlg = nullptr;
}

} // namespace
