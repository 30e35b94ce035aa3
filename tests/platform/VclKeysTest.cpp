// Keys: Qt keys as virtual-key codes, key-down handlers that leave the key to
// the control, and F1 context help up the parent chain.

#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/KeyMap.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Panels.h"
#include "tests/support/RecordingHelpSink.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// keypad marks the key as being on the numeric keypad. virtualKey is the expected code, 0 for keys
// that have none.
struct KeyCase {
    int qtKey;
    bool keypad;
    WORD virtualKey;
};

class VirtualKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyTest, MapsQtKeysToVirtualKeyCodes) {
    EXPECT_EQ(VirtualKeyFromQtKey(GetParam().qtKey, GetParam().keypad), GetParam().virtualKey);
}

// Shifted and unshifted keys share a code: Key_Greater and Key_Period give 190, Key_Less and
// Key_Comma give 188. The keypad flag changes digits and the period (0x65, 0x6E), but Return and
// keypad Enter both give 13. Key_MediaPlay gives 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyTest,
    testing::Values(KeyCase{Qt::Key_F1, false, 112}, KeyCase{Qt::Key_F5, false, 116},
                    KeyCase{Qt::Key_F12, false, 123}, KeyCase{Qt::Key_Period, false, 190},
                    KeyCase{Qt::Key_Greater, false, 190}, KeyCase{Qt::Key_Comma, false, 188},
                    KeyCase{Qt::Key_Less, false, 188}, KeyCase{Qt::Key_Return, false, 13},
                    KeyCase{Qt::Key_Enter, true, 13}, KeyCase{Qt::Key_Escape, false, 27},
                    KeyCase{Qt::Key_Tab, false, 9}, KeyCase{Qt::Key_Space, false, 32},
                    KeyCase{Qt::Key_Left, false, 37}, KeyCase{Qt::Key_Down, false, 40},
                    KeyCase{Qt::Key_A, false, 65}, KeyCase{Qt::Key_X, false, 88},
                    KeyCase{Qt::Key_Z, false, 90}, KeyCase{Qt::Key_0, false, 48},
                    KeyCase{Qt::Key_9, false, 57}, KeyCase{Qt::Key_5, true, 0x65},
                    KeyCase{Qt::Key_Period, true, 0x6E}, KeyCase{Qt::Key_MediaPlay, false, 0}));

class PlainForm : public TForm {
  public:
    explicit PlainForm(TComponent* owner) : TForm(owner) {}
};

// text is what a control inserts for the press; function keys are sent without text.
void SendKey(QWidget* target, int qtKey, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
}

// The memo and the button sit on a panel on the form. This gives the key and help tests a
// three-level chain: control, panel, form.
class KeysTest : public testing::Test {
  protected:
    KeysTest() {
        application.SetHelpFile("OSTREL.hlp");
        application.CreateForm(form);
        panel = new TPanel(form);
        panel->SetParent(form);
        memo = new TMemo(form);
        memo->SetParent(panel);
        button = new TButton(form);
        button->SetParent(panel);
        form->Show();
    }

    TApplication application;
    ScriptedDialogs dialogs;
    RecordingHelpSink help;
    PlainForm* form = nullptr;
    TPanel* panel;
    TMemo* memo;
    TButton* button;
};

// OnKeyDown gets the virtual-key code, 190 for '.' and 65 for 'a'. Because the handler leaves key
// as it is, each press still reaches the memo, whose text then ends in CR LF.
TEST_F(KeysTest, KeyDownSeesTheVirtualKeyAndTheKeyStillReachesTheControl) {
    std::vector<WORD> seen;
    memo->OnKeyDown = [&](TObject* sender, WORD& key, TShiftState) {
        EXPECT_EQ(sender, memo);
        seen.push_back(key);
    };
    memo->SetFocus();
    SendKey(memo->Widget(), Qt::Key_Period, ".");
    SendKey(memo->Widget(), Qt::Key_A, "a");
    EXPECT_EQ(seen, (std::vector<WORD>{190, 65}));
    EXPECT_EQ(memo->Lines()->Text(), ".a\r\n");
}

// Setting key to 0 in OnKeyDown consumes the press, so the memo gets no text and no lines.
TEST_F(KeysTest, AKeyDownHandlerThatClearsTheKeyKeepsItFromTheControl) {
    memo->OnKeyDown = [](TObject*, WORD& key, TShiftState) { key = 0; };
    memo->SetFocus();
    SendKey(memo->Widget(), Qt::Key_A, "a");
    EXPECT_EQ(memo->Lines()->Count(), 0);
}

// An exception from OnKeyDown, even a std::runtime_error, ends in the error box with its message
// and a full stop. The scripted service fails the test if that box is missing.
TEST_F(KeysTest, AFailingKeyDownHandlerShowsTheErrorBox) {
    application.SetTitle("Ostrel");
    dialogs.expectErrorBox("Ostrel", "No demo.");
    memo->OnKeyDown = [](TObject*, WORD&, TShiftState) { throw std::runtime_error("No demo"); };
    memo->SetFocus();
    SendKey(memo->Widget(), Qt::Key_F5);
}

// Every key-down reaches the form before the memo. Ctrl+Tab arrives as Ctrl (17) and then Tab (9),
// and because the form clears Tab, the memo never sees 9.
TEST_F(KeysTest, WithKeyPreviewTheFormSeesTheKeyFirstAndMayKeepItFromTheControl) {
    std::vector<std::string> seen;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TObject* sender, WORD& key, TShiftState shift) {
        EXPECT_EQ(sender, form);
        seen.push_back("form " + std::to_string(key) + (shift.Contains(ssCtrl) ? " ctrl" : ""));
        if (key == VK_TAB)
            key = 0;
    };
    memo->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        seen.push_back("memo " + std::to_string(key));
    };
    memo->SetFocus();
    QTest::keyClick(memo->Widget(), Qt::Key_A);
    QTest::keyClick(memo->Widget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(seen, (std::vector<std::string>{"form 65", "memo 65", "form 17 ctrl", "memo 17",
                                              "form 9 ctrl"}));
}

// Without SetKeyPreview, the form's OnKeyDown is not called for keys pressed in its controls.
TEST_F(KeysTest, WithoutKeyPreviewTheFormDoesNotSeeTheControlsKeys) {
    int formKeys = 0;
    form->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++formKeys; };
    memo->SetFocus();
    QTest::keyClick(memo->Widget(), Qt::Key_A);
    EXPECT_EQ(formKeys, 0);
}

// Whether the style draws the focus frame of a widget when it has the focus:
// only with this state does it draw one.
bool FocusCuesShown(QWidget* widget) {
    QStyleOption option;
    option.initFrom(widget);
    return option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

// The focus frame must show after SetFocus alone, before any Tab is pressed, and again after the
// form is hidden and shown.
TEST_F(KeysTest, AFocusedButtonShowsItsFocusWithoutATabFirstAndAfterShowingAgain) {
    button->SetFocus();
    ASSERT_TRUE(button->Focused());
    EXPECT_TRUE(FocusCuesShown(button->Widget()));
    form->Hide();
    form->Show();
    EXPECT_TRUE(FocusCuesShown(button->Widget()));
}

// The rendered image is compared, not just the style state, so the check holds only if a focus
// mark is really painted on a 52 by 20 button.
TEST_F(KeysTest, ASmallFocusedButtonIsMarkedToo) {
    button->SetBounds(0, 0, 52, 20);
    memo->SetFocus();
    const QImage unfocused = button->Widget()->grab().toImage();
    button->SetFocus();
    ASSERT_TRUE(button->Focused());
    EXPECT_NE(button->Widget()->grab().toImage(), unfocused);
}

// Help contexts for form, panel and memo, where 0 means none is set. asked is the context that F1
// should request, or nullopt when no request should be made.
struct HelpCase {
    int formContext;
    int panelContext;
    int memoContext;
    std::optional<int> asked;
};

class ContextHelpTest : public KeysTest, public testing::WithParamInterface<HelpCase> {};

TEST_P(ContextHelpTest, F1AsksForTheFirstHelpContextFromTheFocusedControlUp) {
    form->SetHelpContext(GetParam().formContext);
    panel->SetHelpContext(GetParam().panelContext);
    memo->SetHelpContext(GetParam().memoContext);
    memo->SetFocus();
    SendKey(memo->Widget(), Qt::Key_F1);
    if (!GetParam().asked) {
        EXPECT_TRUE(help.Requests().empty());
        return;
    }
    ASSERT_EQ(help.Requests().size(), 1u);
    EXPECT_EQ(help.Requests()[0],
              (HelpRequest{"OSTREL.hlp", HELP_CONTEXT, std::uintptr_t(*GetParam().asked)}));
}

// The first non-zero context from the memo upwards wins: 83 from the memo, otherwise 40 from the
// panel, otherwise 61 from the form. When all are zero, no request is made at all.
INSTANTIATE_TEST_SUITE_P(Chains, ContextHelpTest,
                         testing::Values(HelpCase{61, 40, 83, 83}, HelpCase{61, 40, 0, 40},
                                         HelpCase{61, 0, 0, 61}, HelpCase{0, 0, 0, std::nullopt}));

// With no control focused, F1 sent to the window uses the form's own context.
TEST_F(KeysTest, F1OnAFormWithoutFocusedControlsUsesTheFormsContext) {
    form->SetHelpContext(61);
    form->ContainerWidget()->window()->setFocus();
    form->ContainerWidget()->window()->clearFocus();
    SendKey(form->ContainerWidget()->window(), Qt::Key_F1);
    ASSERT_EQ(help.Requests().size(), 1u);
    EXPECT_EQ(help.Requests()[0].data, 61u);
}

// HelpCommand reaches the help viewer together with the application's help file. As Run ends,
// HELP_QUIT is sent for the same file.
TEST_F(KeysTest, HelpCommandAndTheEndOfTheRunReachTheHelpViewer) {
    application.HelpCommand(HELP_CONTENTS, 0);
    QTimer::singleShot(0, [&] { form->Close(); });
    application.Run();
    EXPECT_EQ(help.Requests(), (std::vector<HelpRequest>{{"OSTREL.hlp", HELP_CONTENTS, 0},
                                                         {"OSTREL.hlp", HELP_QUIT, 0}}));
}

// An empty help file name means no HELP_QUIT is sent when Run ends.
TEST_F(KeysTest, WithoutAHelpFileTheRunEndsWithoutAHelpRequest) {
    application.SetHelpFile("");
    QTimer::singleShot(0, [&] { form->Close(); });
    application.Run();
    EXPECT_TRUE(help.Requests().empty());
}

} // namespace
