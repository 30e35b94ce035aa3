// Forms and the application: main form, creation failures, closing, modal
// forms, default and cancel buttons, caption through the message hook.

#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Panels.h"
#include "platform/win/WindowWidgets.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A form with nothing added, used wherever a test only needs a TForm that CreateForm can
// construct.
class PlainForm : public TForm {
  public:
    explicit PlainForm(TComponent* owner) : TForm(owner) {}
};

// FormCreate fails half way.
class FailingForm : public TForm {
  public:
    explicit FailingForm(TComponent* owner) : TForm(owner) {}
    // stepsDone records how far FormCreate got. A value of 1 means it ran up to the throw. The
    // assignment after the throw exists only so the test can show that nothing after the throw
    // runs.
    void FormCreate() override {
        stepsDone = 1;
        throw EFOpenError("Cannot open file /nowhere/Ostrel.bin");
        stepsDone = 2;
    }
    int stepsDone = 0;
};

// Sends a key press to the widget that has the focus in the form's window.
void PressKey(TForm& form, int qtKey) {
    // When no widget has the focus, the event goes to the window itself. This lets the tests
    // exercise the default button and Esc with no control focused.
    QWidget* window = form.ContainerWidget()->window();
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// Each test gets its own application, titled for the error box, and a scripted dialog service, so
// any box a test does not expect fails it. Members are destroyed in reverse order, so dialogs ends
// before application.
class FormsTest : public testing::Test {
  protected:
    FormsTest() { application.SetTitle("Ostrel"); }
    TApplication application;
    ScriptedDialogs dialogs;
};

// The splash form is built with new rather than through CreateForm, so it never becomes the main
// form. The first CreateForm call sets the main form, and deleting the splash afterwards leaves
// that unchanged. CreateForm makes the application the owner of the forms it builds.
TEST_F(FormsTest, TheFirstFormMadeByCreateFormIsTheMainForm) {
    auto* splash = new PlainForm(&application);
    PlainForm* index = nullptr;
    PlainForm* tutor = nullptr;
    application.CreateForm(index);
    application.CreateForm(tutor);
    EXPECT_EQ(application.MainForm(), index);
    delete splash;
    EXPECT_EQ(application.MainForm(), index);
    EXPECT_EQ(tutor->Owner(), &application);
}

// Minimizing the frame through Qt shows up in WindowState as wsMinimized. A second Show must
// restore the state set before, wsMaximized, and make the form the active window again.
TEST_F(FormsTest, ShowBringsBackAFormThatTheDesktopIconified) {
    PlainForm form(&application);
    form.SetWindowState(wsMaximized);
    form.Show();
    QWidget* frame = FrameWidget(form.Handle());
    frame->setWindowState(frame->windowState() | Qt::WindowMinimized);
    ASSERT_EQ(form.WindowState(), wsMinimized);
    form.Show();
    EXPECT_EQ(form.WindowState(), wsMaximized);
    EXPECT_EQ(GetActiveWindow(), form.Handle());
}

// CreateForm reports the exception from FormCreate through the error box instead of passing it on.
// It still stores the new form in the pointer and makes it the main form. A stepsDone of 1 shows
// that FormCreate stopped at the throw.
TEST_F(FormsTest, AFailingFormCreateIsReportedAndTheFormStillExists) {
    dialogs.expectErrorBox("Ostrel", "Cannot open file /nowhere/Ostrel.bin.");
    FailingForm* form = nullptr;
    application.CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->stepsDone, 1);
    EXPECT_EQ(application.MainForm(), form);
}

// Close on a form that is not the main form only hides it and leaves the run going. Close on the
// main form sets Terminated.
TEST_F(FormsTest, ClosingTheMainFormEndsTheRunAndOtherFormsOnlyHide) {
    PlainForm* index = nullptr;
    PlainForm* tutor = nullptr;
    application.CreateForm(index);
    application.CreateForm(tutor);
    tutor->Show();
    ASSERT_TRUE(tutor->Visible());
    tutor->Close();
    EXPECT_FALSE(tutor->Visible());
    EXPECT_FALSE(application.Terminated());
    index->Close();
    EXPECT_TRUE(application.Terminated());
}

TEST_F(FormsTest, WmCloseClosesTheForm) {
    PlainForm* index = nullptr;
    PlainForm* about = nullptr;
    application.CreateForm(index);
    application.CreateForm(about);
    about->Show();
    // A WM_CLOSE sent to the handle takes the same path as Close, so a secondary form is only
    // hidden.
    SendMessage(about->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(about->Visible());
}

// The zero-delay timer fires only once Run's event loop is running. It can therefore see whether
// Run showed the main form before closing it, and Run must then return instead of waiting.
TEST_F(FormsTest, RunShowsTheMainFormAndReturnsAfterTerminate) {
    PlainForm* index = nullptr;
    application.CreateForm(index);
    bool wasVisible = false;
    QTimer::singleShot(0, [&] {
        wasVisible = index->Visible();
        index->Close();
    });
    application.Run();
    EXPECT_TRUE(wasVisible);
    EXPECT_TRUE(application.Terminated());
}

// ShowModal runs its own loop, and the timer fires inside it. The timer checks that the other
// form's window is disabled meanwhile, then clicks the OK-kind button, whose modal result ends the
// loop. Afterwards the other form is enabled again and the modal form is hidden.
TEST_F(FormsTest, ShowModalReturnsTheModalResultOfThePressedButton) {
    PlainForm* index = nullptr;
    PlainForm* about = nullptr;
    application.CreateForm(index);
    application.CreateForm(about);
    index->Show();
    auto* ok = new TBitBtn(about);
    ok->SetParent(about);
    ok->SetKind(bkOK);
    bool otherFormDisabled = false;
    QTimer::singleShot(0, [&] {
        otherFormDisabled = !IsWindowEnabled(index->Handle());
        ok->Click();
    });
    EXPECT_EQ(about->ShowModal(), mrOk);
    EXPECT_TRUE(otherFormDisabled);
    EXPECT_TRUE(IsWindowEnabled(index->Handle()));
    EXPECT_FALSE(about->Visible());
}

// The window manager keeps a modal form above the window that was active.
TEST_F(FormsTest, AModalFormIsATransientModalDialogOfTheActiveWindowWhileItRuns) {
    // The window properties are read inside the modal loop. There the frame is a window-modal
    // Qt::Dialog whose transient parent is the window of the form shown last. After ShowModal
    // returns, all three go back to a plain Qt::Window with no transient parent and no modality.
    PlainForm* tutor = nullptr;
    PlainForm* about = nullptr;
    application.CreateForm(tutor);
    application.CreateForm(about);
    tutor->Show();
    QWindow* owner = FrameWidget(tutor->Handle())->windowHandle();
    QWidget* box = FrameWidget(about->Handle());
    const QWindow* transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::WindowType type = Qt::Widget;
    QTimer::singleShot(0, [&] {
        transientParent = box->windowHandle()->transientParent();
        modality = box->windowModality();
        type = box->windowType();
        about->Close();
    });
    about->ShowModal();
    EXPECT_EQ(transientParent, owner);
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_EQ(type, Qt::Dialog);
    EXPECT_EQ(box->windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    EXPECT_EQ(box->windowType(), Qt::Window);
}

// The forms under a modal form take no input, yet their controls look as
// they did: a button stays enabled and is not pressed by a click or a key.
// Afterwards the window that was active is active again.
TEST_F(FormsTest, FormsUnderAModalFormLookAsTheyDidButTakeNoInput) {
    PlainForm* index = nullptr;
    PlainForm* tutor = nullptr;
    PlainForm* about = nullptr;
    application.CreateForm(index);
    application.CreateForm(tutor);
    application.CreateForm(about);
    auto* help = new TButton(index);
    help->SetParent(index);
    int clicks = 0;
    help->OnClick = [&](TObject*) { ++clicks; };
    index->Show();
    help->SetFocus();
    tutor->Show();
    bool looksEnabled = false;
    // The press, the release and the Space key are sent directly to the button's widget while the
    // modal loop runs. The widget must still report itself enabled, yet OnClick must not run.
    QTimer::singleShot(0, [&] {
        looksEnabled = help->Widget()->isEnabled();
        const QPointF inside(5, 5);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent mouse(type, inside, help->Widget()->mapToGlobal(inside), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(help->Widget(), &mouse);
        }
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(help->Widget(), &space);
        about->Close();
    });
    about->ShowModal();
    EXPECT_TRUE(looksEnabled);
    EXPECT_EQ(clicks, 0);
    // tutor was the active form when ShowModal began, so it is the one active again afterwards.
    EXPECT_EQ(GetActiveWindow(), tutor->Handle());
}

// Hiding the active form hands the keys to the shown form that was active
// last before it.
TEST_F(FormsTest, HidingTheActiveFormActivatesTheFormActiveBeforeIt) {
    PlainForm* index = nullptr;
    PlainForm* help = nullptr;
    PlainForm* tutor = nullptr;
    application.CreateForm(index);
    application.CreateForm(help);
    application.CreateForm(tutor);
    index->Show();
    help->Show();
    tutor->Show();
    // help is not the active form, so hiding it leaves tutor active. Hiding tutor then falls back
    // to index and skips the hidden help.
    help->Hide();
    EXPECT_EQ(GetActiveWindow(), tutor->Handle());
    tutor->Hide();
    EXPECT_EQ(GetActiveWindow(), index->Handle());
}

// Closing a modal form without pressing a button gives mrCancel. The form is only hidden, and the
// application is not terminated, because about is not the main form.
TEST_F(FormsTest, ClosingAModalFormEndsItsLoopWithCancel) {
    PlainForm* index = nullptr;
    PlainForm* about = nullptr;
    application.CreateForm(index);
    application.CreateForm(about);
    QTimer::singleShot(0, [&] { about->Close(); });
    EXPECT_EQ(about->ShowModal(), mrCancel);
    EXPECT_FALSE(about->Visible());
    EXPECT_FALSE(application.Terminated());
}

// ---- Enter and Esc ---------------------------------------------------------

class DialogKeysTest : public FormsTest {
  protected:
    // Three buttons are made in creation order, with Close as the cancel button and About as the
    // default, plus a memo to check that Enter stays in a multi-line edit. The form is shown last
    // so that the tests can set the focus on its controls.
    DialogKeysTest() {
        application.CreateForm(form);
        close = AddButton("&Close");
        help = AddButton("&Help");
        about = AddButton("&About");
        close->SetCancel(true);
        about->SetDefault(true);
        memo = new TMemo(form);
        memo->SetParent(form);
        form->Show();
    }

    // Each button's OnClick appends its caption, so pressed lists the clicked buttons in order,
    // with the ampersand kept as written.
    TButton* AddButton(const std::string& caption) {
        auto* button = new TButton(form);
        button->SetParent(form);
        button->SetCaption(caption);
        // caption is captured by value because it is a reference parameter. A captured reference
        // would dangle once AddButton returns.
        button->OnClick = [this, caption](TObject*) { pressed.push_back(caption); };
        return button;
    }

    PlainForm* form = nullptr;
    TButton* close;
    TButton* help;
    TButton* about;
    TMemo* memo;
    std::vector<std::string> pressed;
};

TEST_F(DialogKeysTest, EnterPressesTheFocusedButton) {
    help->SetFocus();
    PressKey(*form, Qt::Key_Return);
    EXPECT_EQ(pressed, std::vector<std::string>{"&Help"});
}

TEST_F(DialogKeysTest, EnterPressesTheDefaultButtonWhenNoButtonHasTheFocus) {
    // Setting and then clearing the window's focus leaves no control focused. The key then goes to
    // the window itself, and Enter falls to the default button.
    form->ContainerWidget()->window()->setFocus();
    form->ContainerWidget()->window()->clearFocus();
    PressKey(*form, Qt::Key_Return);
    EXPECT_EQ(pressed, std::vector<std::string>{"&About"});
}

TEST_F(DialogKeysTest, EnterInAMemoStaysInTheMemo) {
    memo->SetFocus();
    PressKey(*form, Qt::Key_Return);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(DialogKeysTest, EscPressesTheCancelButtonWhateverHasTheFocus) {
    // The loop tries a plain button, the default button and the memo in turn. Esc must reach the
    // cancel button from each, and a failure names the control that had the focus.
    for (TWinControl* focus : std::vector<TWinControl*>{about, help, memo}) {
        pressed.clear();
        focus->SetFocus();
        PressKey(*form, Qt::Key_Escape);
        EXPECT_EQ(pressed, std::vector<std::string>{"&Close"}) << focus->Caption();
    }
}

TEST_F(DialogKeysTest, EscDoesNothingWithoutACancelButton) {
    // Without a cancel button, Esc clicks nothing, not even the focused About button, which is
    // also the default.
    close->SetCancel(false);
    about->SetFocus();
    PressKey(*form, Qt::Key_Escape);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(DialogKeysTest, TheFirstControlInTabOrderHasTheFocusWhenShownFirst) {
    // later is created first, yet SetTabOrder puts first ahead of it, and the first Show must give
    // first the focus.
    PlainForm* second = nullptr;
    application.CreateForm(second);
    auto* later = new TButton(second);
    later->SetParent(second);
    auto* first = new TButton(second);
    first->SetParent(second);
    first->SetTabOrder(0);
    later->SetTabOrder(1);
    second->Show();
    EXPECT_EQ(second->ActiveControl(), first);
}

TEST_F(DialogKeysTest, PanelsAndGroupBoxesNeverTakeTheFocus) {
    // The panel and the group box come before the button in creation order. Even so, the first
    // Show passes over both and focuses the button nested inside the panel.
    PlainForm* second = nullptr;
    application.CreateForm(second);
    auto* panel = new TPanel(second);
    panel->SetParent(second);
    auto* groupBox = new TGroupBox(second);
    groupBox->SetParent(second);
    auto* button = new TButton(second);
    button->SetParent(panel);
    second->Show();
    EXPECT_EQ(second->ActiveControl(), button);
    EXPECT_FALSE(panel->CanFocus());
    EXPECT_FALSE(groupBox->CanFocus());
}

// ---- caption through the message hook ------------------------------------------

TEST_F(FormsTest, CaptionTravelsThroughTheReplaceableMessageHook) {
    // By default SetCaption and Caption go through the form's own window text.
    PlainForm* form = nullptr;
    application.CreateForm(form);
    form->SetCaption("Zeror Uvidozuvuz");
    EXPECT_EQ(form->Caption(), "Zeror Uvidozuvuz");

    // A component that takes over the caption keeps the text itself.
    std::string ownedText;
    // seen records every message that reaches the replacement WindowProc. The check below thus
    // proves that SetCaption and Caption use exactly these three messages, in this order.
    std::vector<UINT> seen;
    // The old method is kept so that other messages are forwarded to it. It is restored at the
    // end, because messages sent after the test body would otherwise reach a lambda whose captured
    // locals are gone.
    const TWndMethod previous = form->WindowProc;
    form->WindowProc = [&](TMessage& message) {
        seen.push_back(message.Msg);
        switch (message.Msg) {
        case WM_SETTEXT:
            ownedText = reinterpret_cast<const char*>(message.LParam);
            message.Result = 1;
            break;
        case WM_GETTEXTLENGTH:
            message.Result = LRESULT(ownedText.size());
            break;
        case WM_GETTEXT:
            // strncpy copies at most WParam bytes, and the reported length is capped at WParam -
            // 1. For example, a 26-character text reports 26 with WParam 64 and 9 with WParam 10.
            std::strncpy(reinterpret_cast<char*>(message.LParam), ownedText.c_str(),
                         message.WParam);
            message.Result = LRESULT(std::min<std::size_t>(ownedText.size(), message.WParam - 1));
            break;
        default:
            previous(message);
        }
    };
    form->SetCaption("Zeror Uvidozuvuz - Strings");
    EXPECT_EQ(ownedText, "Zeror Uvidozuvuz - Strings");
    EXPECT_EQ(form->Caption(), "Zeror Uvidozuvuz - Strings");
    EXPECT_EQ(seen, (std::vector<UINT>{WM_SETTEXT, WM_GETTEXTLENGTH, WM_GETTEXT}));
    char windowText[64] = {};
    // GetWindowText does not go through WindowProc here. It still returns the caption set before
    // the hook was installed, since the hook kept the new text to itself.
    GetWindowText(form->Handle(), windowText, sizeof windowText);
    EXPECT_STREQ(windowText, "Zeror Uvidozuvuz");
    form->WindowProc = previous;
}

} // namespace
