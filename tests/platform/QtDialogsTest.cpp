// The real message and input boxes: windows of the window system over the
// form in use, their keys and results, what Ctrl+C copies, and the names the
// program gives itself on the desktop.

#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/QtDialogService.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowWidgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A bare TForm subclass, so each test can build forms that belong to its application without any
// content of their own.
class PlainForm : public TForm {
  public:
    explicit PlainForm(TComponent* owner) : TForm(owner) {}
};

// The box up now: its window and the dialog inside it.
struct ShownBox {
    HWND window = nullptr;
    QDialog* dialog = nullptr;
};

// Takes the window system's handle of the active modal widget and searches beneath it for the
// QDialog. With no modal widget up, both fields stay null, and the callers' asserts rely on that.
ShownBox BoxUp() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return {};
    return {WindowFromWidget(modal), modal->findChild<QDialog*>()};
}

// The window that the window system keeps a box above.
QWindow* OwnerOf(const ShownBox& box) {
    // Goes from the box's handle to its frame widget and then to that widget's QWindow, and reads
    // which window it is kept above. The result is null when the box has no such parent.
    return FrameWidget(box.window)->windowHandle()->transientParent();
}

class QtDialogsTest : public testing::Test {
  protected:
    // boxes_ is declared before previous_, so it is fully built before its address is installed;
    // the destructor puts the earlier service back.
    QtDialogsTest() : previous_(InstallDialogService(&boxes_)) {}
    ~QtDialogsTest() override { InstallDialogService(previous_); }

    // Runs act on the box once it is up and has the keys; a box that act
    // leaves up is cancelled.
    static void WhenTheBoxIsUp(std::function<void(const ShownBox&)> act, int triesLeft = 100) {
        // A zero-delay timer runs only once an event loop spins, which here is the nested loop of
        // the modal call. The caller must therefore set this up before calling MessageDlg or
        // InputBox, since those do not return while the box is up. Each retry queues itself again,
        // up to 100 times, until focus is inside the dialog, so keys sent by act reach the box.
        QTimer::singleShot(0, [act, triesLeft] {
            const ShownBox box = BoxUp();
            const QWidget* focus = QApplication::focusWidget();
            const bool ready = box.dialog && focus && box.dialog->isAncestorOf(focus);
            if (!ready && triesLeft > 0) {
                WhenTheBoxIsUp(act, triesLeft - 1);
                return;
            }
            // A failed ASSERT here only returns from the lambda.
            ASSERT_NE(box.dialog, nullptr) << "no box is up";
            ASSERT_NE(box.window, nullptr) << "the box is no window of the window system";
            // If act closes the box and its dialog is deleted, the QPointer becomes null. The
            // check below then skips the dialog instead of touching freed memory.
            const QPointer<QDialog> dialog = box.dialog;
            act(box);
            // Rejecting a box that act left open makes the blocked modal call return, so the test
            // goes on.
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
    }

    TApplication application;

  private:
    QtDialogService boxes_;
    DialogService* previous_;
};

TEST_F(QtDialogsTest, BoxesStandOverTheActiveForm) {
    // Both forms are shown and the second is made active, so the owner check can tell the active
    // form from any visible one.
    PlainForm other(&application);
    PlainForm active(&application);
    other.Show();
    active.Show();
    SetActiveWindow(active.Handle());
    QWindow* messageOwner = nullptr;
    WhenTheBoxIsUp([&](const ShownBox& box) { messageOwner = OwnerOf(box); });
    MessageDlg("Move on?", mtConfirmation, {mbYes, mbNo}, 0);
    // The owner is read inside the callback, while the box exists; after MessageDlg returns, only
    // the recorded pointer is left.
    EXPECT_EQ(messageOwner, FrameWidget(active.Handle())->windowHandle());

    // The next box comes before the form is active again, as one box follows
    // another in a demo.
    QWindow* inputOwner = nullptr;
    WhenTheBoxIsUp([&](const ShownBox& box) { inputOwner = OwnerOf(box); });
    InputBox("", "Enter Radius: ", "");
    EXPECT_EQ(inputOwner, FrameWidget(active.Handle())->windowHandle());

    // Moving activation to the other form must move the owner of the next box with it.
    SetActiveWindow(other.Handle());
    QWindow* laterOwner = nullptr;
    WhenTheBoxIsUp([&](const ShownBox& box) { laterOwner = OwnerOf(box); });
    MessageDlg("Hello", mtInformation, {mbOK}, 0);
    EXPECT_EQ(laterOwner, FrameWidget(other.Handle())->windowHandle());
}

TEST_F(QtDialogsTest, WithoutAVisibleFormABoxStandsAlone) {
    PlainForm hidden(&application);
    // The owner starts as the hidden form's window and not as null. A null result can then only
    // come from the box itself having no owner.
    QWindow* owner = FrameWidget(hidden.Handle())->windowHandle();
    WhenTheBoxIsUp([&](const ShownBox& box) { owner = OwnerOf(box); });
    MessageDlg("Hello", mtInformation, {mbOK}, 0);
    EXPECT_EQ(owner, nullptr);
}

// The boxes are framed and captioned by the window system as the forms are:
// a dialog frame with a close button and no size boxes, the title whole.
TEST_F(QtDialogsTest, BoxesAreDialogWindowsWideEnoughForTheirTitle) {
    // Everything is copied out while the box is up, because the window and dialog are gone once
    // the call returns.
    struct Seen {
        DWORD style = 0;
        DWORD exStyle = 0;
        std::string title;
        int width = 0;
        int widthForTitle = 0;
        QRect dialog;
        QRect client;
    };
    // look returns a callback that writes into the Seen passed by reference. message and input
    // outlive both modal calls.
    const auto look = [](Seen& seen) {
        return [&seen](const ShownBox& box) {
            seen.style = DWORD(GetWindowLong(box.window, GWL_STYLE));
            seen.exStyle = DWORD(GetWindowLong(box.window, GWL_EXSTYLE));
            // The buffer holds 99 characters and a terminator; both titles checked here are
            // shorter.
            char text[100] = {};
            GetWindowText(box.window, text, sizeof text);
            seen.title = text;
            RECT rect;
            GetWindowRect(box.window, &rect);
            seen.width = rect.width();
            seen.widthForTitle = WindowWidthForCaption(box.window);
            seen.dialog = box.dialog->geometry();
            // The dialog's geometry is in its parent's coordinates, and the parent's rect() starts
            // at 0,0, so contains() checks that the dialog lies wholly inside the frame.
            seen.client = box.dialog->parentWidget()->rect();
        };
    };
    Seen message;
    WhenTheBoxIsUp(look(message));
    MessageDlg("Ten", mtInformation, {mbOK}, 0);
    Seen input;
    WhenTheBoxIsUp(look(input));
    InputBox("Enter character (ESC to escape): ", "ASCII", "x");

    // A message box takes its title from its type, mtInformation giving "Information", while
    // InputBox shows its first argument as the title.
    EXPECT_EQ(message.title, "Information");
    EXPECT_EQ(input.title, "Enter character (ESC to escape): ");
    for (const Seen& seen : {message, input}) {
        // Masking and comparing to both bits requires the caption and the system menu together,
        // not just one of them.
        EXPECT_EQ(seen.style & (WS_CAPTION | WS_SYSMENU), DWORD(WS_CAPTION | WS_SYSMENU));
        EXPECT_EQ(seen.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
        EXPECT_NE(seen.exStyle & WS_EX_DLGMODALFRAME, 0u);
        EXPECT_GE(seen.width, seen.widthForTitle) << seen.title;
        EXPECT_TRUE(seen.client.contains(seen.dialog)) << seen.title;
    }
}

// TabReturn moves focus once with Tab and then presses Enter; Close asks for the window to close
// the way the caption's close button does.
enum class Answer { Return, Escape, TabReturn, Close };

struct MessageCase {
    const char* name;
    TMsgDlgButtons buttons;
    Answer answer;
    int result;
};

// How a box is answered from the keyboard or closed from its caption.
void AnswerBox(const ShownBox& box, Answer answer) {
    // Keys are sent to the focused widget, so a box whose focus is elsewhere would get no keys at
    // all.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && box.dialog->isAncestorOf(focus)) << "nothing in the box has the focus";
    switch (answer) {
    case Answer::Return:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
    case Answer::Escape:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case Answer::TabReturn:
        QTest::keyClick(focus, Qt::Key_Tab);
        // After Tab the focus has moved, so the widget is looked up again rather than reusing
        // focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case Answer::Close:
        // WM_SYSCOMMAND with SC_CLOSE goes through the window's close path, not through any button
        // of the box.
        SendMessage(box.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
}

class MessageBoxAnswers : public QtDialogsTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(MessageBoxAnswers, GiveTheirButtonsResult) {
    const MessageCase& c = GetParam();
    WhenTheBoxIsUp([&](const ShownBox& box) { AnswerBox(box, c.answer); });
    EXPECT_EQ(MessageDlg("Section Completed.  Move to Next?", mtConfirmation, c.buttons, 0),
              c.result);
}

// Enter picks the first button, and Tab then Enter picks the second. Escape and closing give the
// same result: mrOk with only OK, mrNo with Yes and No, and mrCancel once Cancel is present. The
// lambda turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    KeysAndClosing, MessageBoxAnswers,
    testing::Values(MessageCase{"EnterOnOk", {mbOK}, Answer::Return, mrOk},
                    MessageCase{"EscapeOnOk", {mbOK}, Answer::Escape, mrOk},
                    MessageCase{"EnterIsYes", {mbYes, mbNo}, Answer::Return, mrYes},
                    MessageCase{"TabThenEnterIsNo", {mbYes, mbNo}, Answer::TabReturn, mrNo},
                    MessageCase{"EscapeIsNo", {mbYes, mbNo}, Answer::Escape, mrNo},
                    MessageCase{"ClosingIsNo", {mbYes, mbNo}, Answer::Close, mrNo},
                    MessageCase{"EscapeIsCancel", {mbYes, mbNo, mbCancel}, Answer::Escape,
                                mrCancel},
                    MessageCase{"ClosingIsCancel", {mbYes, mbNo, mbCancel}, Answer::Close,
                                mrCancel}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST_F(QtDialogsTest, TheInputBoxGivesTheTypedTextOrItsDefault) {
    WhenTheBoxIsUp([](const ShownBox& box) {
        // The result is "7", not "57", so the default text must start out selected, and typing
        // must replace it.
        QTest::keyClicks(QApplication::focusWidget(), "7");
        AnswerBox(box, Answer::Return);
    });
    EXPECT_EQ(InputBox("Enter a number between 1 and 10", "Guess it", "5"), "7");
    // Escape and closing both throw away the typed "7" and give back the default "5".
    for (const Answer cancel : {Answer::Escape, Answer::Close}) {
        WhenTheBoxIsUp([cancel](const ShownBox& box) {
            QTest::keyClicks(QApplication::focusWidget(), "7");
            AnswerBox(box, cancel);
        });
        EXPECT_EQ(InputBox("Enter a number between 1 and 10", "Guess it", "5"), "5");
    }
}

// The owner takes no input while the box is up, yet its controls look as
// they did; afterwards it is the active window again.
TEST_F(QtDialogsTest, TheOwnerWaitsUnderTheBoxWithoutGreying) {
    PlainForm owner(&application);
    // The button belongs to the owner form, and SetParent places it on that form.
    auto* next = new TButton(&owner);
    next->SetParent(&owner);
    next->SetCaption("Next");
    int clicks = 0;
    next->OnClick = [&](TObject*) { ++clicks; };
    owner.Show();
    bool ownerEnabled = true;
    bool buttonLooksEnabled = false;
    WhenTheBoxIsUp([&](const ShownBox&) {
        // This is read while the box is up, since the owner is expected to be enabled again once
        // the box has gone.
        ownerEnabled = IsWindowEnabled(owner.Handle());
        buttonLooksEnabled = next->Widget()->isEnabled();
        // A click that reached the button would raise clicks above zero.
        QTest::mouseClick(next->Widget(), Qt::LeftButton);
    });
    MessageDlg("Kazowie!", mtInformation, {mbOK}, 0);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(buttonLooksEnabled);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    EXPECT_EQ(GetActiveWindow(), owner.Handle());
}

TEST_F(QtDialogsTest, CtrlCCopiesTitleTextAndButtons) {
    WhenTheBoxIsUp([](const ShownBox& box) {
        // The action is triggered directly rather than by pressing keys, so the test does not
        // depend on focus. Only an action bound to the standard Copy sequence counts.
        for (QAction* action : box.dialog->actions())
            if (action->shortcut() == QKeySequence(QKeySequence::Copy))
                action->trigger();
    });
    // The clipboard is cleared first, so that text left there earlier cannot pass the check.
    QGuiApplication::clipboard()->clear();
    MessageDlg("今日は 2026/12/17", mtConfirmation, {mbYes, mbNo}, 0);
    // Dashed lines frame the title, the message and the buttons. The title "Confirm" comes from
    // mtConfirmation, and the button captions are joined by three spaces.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "---------------------------\n"
                                                                  "Confirm\n"
                                                                  "---------------------------\n"
                                                                  "今日は 2026/12/17\n"
                                                                  "---------------------------\n"
                                                                  "Yes   No\n"
                                                                  "---------------------------\n");
}

TEST(DesktopIdentity, NamesTheProgramForTaskBarsAndItsDesktopEntry) {
    TApplication application;
    // The first name becomes both the application name and its display name; the second becomes
    // the desktop file name.
    application.SetDesktopIdentity("Ostrel", "org.ostrel.Ostrel");
    EXPECT_EQ(QCoreApplication::applicationName(), "Ostrel");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Ostrel");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.ostrel.Ostrel");
}

TEST(ApplicationIcon, IsTheIconOfWindowsWithoutOne) {
    TApplication application;
    // The application icon is cleared first, so the red pixel can only come from the loaded
    // picture.
    QApplication::setWindowIcon(QIcon());
    // This is a 2 by 2 image using a single colour, red, with one character per pixel.
    static const char* const redSquare[] = {"2 2 1 1", "r c #FF0000", "rr", "rr"};
    application.Icon()->LoadFromXpm(redSquare);
    const QImage shown = QApplication::windowIcon().pixmap(2, 2).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
}

} // namespace
