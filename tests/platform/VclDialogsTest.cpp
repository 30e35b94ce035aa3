// Message boxes, input boxes and the application's error box, through the
// scripted dialog service.

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Exception.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

struct ErrorTextCase {
    const char* message;
    const char* shown;
};

class ErrorBoxTextTest : public testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorBoxTextTest, AddsAFullStopOnlyWhenMissing) {
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

// Only a trailing '.' counts as a full stop already there. "Asks?" becomes "Asks?." and an empty
// message becomes ".", while "Ends in dots..." is left as it is.
INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxTextTest,
                         testing::Values(ErrorTextCase{"Cannot open file C:\\Ostrel.bin",
                                                       "Cannot open file C:\\Ostrel.bin."},
                                         ErrorTextCase{"Already ends in one.",
                                                       "Already ends in one."},
                                         ErrorTextCase{"Ends in dots...", "Ends in dots..."},
                                         ErrorTextCase{"Asks?", "Asks?."}, ErrorTextCase{"", "."}));

// ShowException takes the box's caption from the application title set just before it. The box
// adds the full stop that the exception text lacks. The scripted service fails the test if a
// different box, or no box, is shown.
TEST(ErrorBox, ShowsTheFailureWithStopIconOkAndTheApplicationTitle) {
    TApplication application;
    application.SetTitle("Ostrel");
    ScriptedDialogs dialogs;
    dialogs.expectErrorBox("Ostrel", "Cannot open file x.bin.");
    application.ShowException(EFOpenError("Cannot open file x.bin"));
}

// RunGuarded catches the exception thrown inside the lambda and reports it in the error box
// instead of letting it escape the test. The assignment after the throw lets the test prove that
// control never comes back into the lambda.
TEST(ErrorBox, AFailingHandlerIsReportedAndGoesNoFurther) {
    TApplication application;
    application.SetTitle("Ostrel");
    ScriptedDialogs dialogs;
    dialogs.expectErrorBox("Ostrel", "Broken.");
    bool reachedEnd = false;
    RunGuarded([&] {
        throw Exception("Broken");
        reachedEnd = true;
    });
    EXPECT_FALSE(reachedEnd);
}

// Pairs a dialog kind with the caption that MessageDlg is expected to give that kind.
struct TitleCase {
    TMsgDlgType kind;
    const char* title;
};

class MessageDlgTitleTest : public testing::TestWithParam<TitleCase> {};

// MessageDlg returns the answer given to expectMessage only when the box matched. So getting mrYes
// back also shows that the kind, caption, text and buttons agreed.
TEST_P(MessageDlgTitleTest, EachKindHasItsTitle) {
    ScriptedDialogs dialogs;
    dialogs.expectMessage(GetParam().kind, GetParam().title, "Move on?", {mbYes, mbNo}, mrYes);
    EXPECT_EQ(MessageDlg("Move on?", GetParam().kind, {mbYes, mbNo}, 0), mrYes);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageDlgTitleTest,
                         testing::Values(TitleCase{mtInformation, "Information"},
                                         TitleCase{mtConfirmation, "Confirm"},
                                         TitleCase{mtWarning, "Warning"},
                                         TitleCase{mtError, "Error"}));

// Whatever result is scripted comes back unchanged, here mrCancel from a three-button box.
TEST(MessageDlg, ReturnsTheScriptedAnswer) {
    ScriptedDialogs dialogs;
    dialogs.expectMessage(mtConfirmation, "Confirm", "Quit?", {mbYes, mbNo, mbCancel}, mrCancel);
    EXPECT_EQ(MessageDlg("Quit?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0), mrCancel);
}

// The last argument of expectInput is the scripted edit. A string is returned as typed.
// std::nullopt stands for a cancel, and InputBox then returns its default: "" for the second call
// and "x" for the third. The three calls come in the same order as the three expectations.
TEST(InputBox, ReturnsTheEditedTextOrTheDefaultWhenCancelled) {
    ScriptedDialogs dialogs;
    dialogs.expectInput("Enter a number between 1 and 10", "Guess it", "5", "7");
    dialogs.expectInput("Security", "Enter username: ", "", std::nullopt);
    dialogs.expectInput("Enter character (ESC to escape): ", "ASCII", "x", std::nullopt);
    EXPECT_EQ(InputBox("Enter a number between 1 and 10", "Guess it", "5"), "7");
    EXPECT_EQ(InputBox("Security", "Enter username: ", ""), "");
    EXPECT_EQ(InputBox("Enter character (ESC to escape): ", "ASCII", "x"), "x");
}

// When nothing is scripted, each box records a non-fatal failure naming its kind and still returns
// a harmless answer. That is mrNo for a Yes/No box and the default text for an input box, so the
// calling code can carry on.
TEST(ScriptedDialogs, FailsOnAnUnexpectedBoxAndAnswersHarmlessly) {
    ScriptedDialogs dialogs;
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(answer = MessageDlg("Surprise", mtConfirmation, {mbYes, mbNo}, 0),
                            "unexpected message box mtConfirmation");
    EXPECT_EQ(answer, mrNo);
    std::string text;
    EXPECT_NONFATAL_FAILURE(text = InputBox("Caption", "Prompt", "fallback"),
                            "unexpected input box");
    EXPECT_EQ(text, "fallback");
}

// Each shown box is checked against the next expectation. The missing "!" fails the first box. A
// message box shown while an input box is expected fails with the expected box's title in the
// message.
TEST(ScriptedDialogs, FailsWhenTheBoxDiffersFromTheExpectedOne) {
    ScriptedDialogs dialogs;
    dialogs.expectInformation("Kazowie!");
    EXPECT_NONFATAL_FAILURE(MessageDlg("Kazowie", mtInformation, {mbOK}, 0), "saying \"Kazowie!\"");
    dialogs.expectInput("Security", "Enter username: ", "", "tovak");
    EXPECT_NONFATAL_FAILURE(MessageDlg("Welcome...", mtInformation, {mbOK}, 0),
                            "expected input box titled \"Security\"");
}

// The check for unmet expectations runs when ScriptedDialogs is destroyed. The failure is
// therefore raised as the inner scope ends, inside EXPECT_NONFATAL_FAILURE.
TEST(ScriptedDialogs, FailsForExpectedBoxesThatNeverCame) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectInformation("TOUCHDOWN!");
        },
        "expected box never shown: message box mtInformation titled \"Information\" saying "
        "\"TOUCHDOWN!\"");
}

// ScriptedDialogs objects nest. The inner one takes over the dialog service while it lives and
// puts the outer one back when it is destroyed. So the second box is matched against the outer
// expectation, and none is left pending.
TEST(ScriptedDialogs, PutsTheOuterServiceBackWhenItEnds) {
    ScriptedDialogs outer;
    outer.expectInformation("outer");
    {
        ScriptedDialogs inner;
        inner.expectInformation("inner");
        MessageDlg("inner", mtInformation, {mbOK}, 0);
    }
    MessageDlg("outer", mtInformation, {mbOK}, 0);
    EXPECT_EQ(outer.pending(), 0);
}

} // namespace
