// The real message and input boxes: whose windows they are, what Ctrl+C copies,
// and the names the program gives itself on the desktop.

#include "platform/vcl/Application.h"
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
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

class PlainForm : public TForm {
  public:
    explicit PlainForm(TComponent* owner) : TForm(owner) {}
};

class QtDialogsTest : public testing::Test {
  protected:
    QtDialogsTest() : previous_(InstallDialogService(&boxes_)) {}
    ~QtDialogsTest() override { InstallDialogService(previous_); }

    // Runs look on the box once it is up, then closes it.
    static void WhenTheBoxIsUp(std::function<void(QDialog&)> look) {
        QTimer::singleShot(0, [look] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no box is up";
            look(*box);
            box->reject();
        });
    }

    TApplication application;

  private:
    QtDialogService boxes_;
    DialogService* previous_;
};

TEST_F(QtDialogsTest, BoxesAreWindowsOfTheActiveForm) {
    PlainForm other(&application);
    PlainForm active(&application);
    other.Show();
    active.Show();
    SetActiveWindow(active.Handle());
    QWidget* messageParent = nullptr;
    WhenTheBoxIsUp([&](QDialog& box) { messageParent = box.parentWidget(); });
    MessageDlg("Move on?", mtConfirmation, {mbYes, mbNo}, 0);
    EXPECT_EQ(messageParent, FrameWidget(active.Handle()));

    // The next box comes before the form is active again, as one box follows
    // another in a demo.
    QWidget* inputParent = nullptr;
    WhenTheBoxIsUp([&](QDialog& box) { inputParent = box.parentWidget(); });
    InputBox("", "Enter Radius: ", "");
    EXPECT_EQ(inputParent, FrameWidget(active.Handle()));

    SetActiveWindow(other.Handle());
    QWidget* laterParent = nullptr;
    WhenTheBoxIsUp([&](QDialog& box) { laterParent = box.parentWidget(); });
    MessageDlg("Hello", mtInformation, {mbOK}, 0);
    EXPECT_EQ(laterParent, FrameWidget(other.Handle()));
}

TEST_F(QtDialogsTest, WithoutAVisibleFormABoxStandsAlone) {
    PlainForm hidden(&application);
    QWidget* parent = FrameWidget(hidden.Handle());
    WhenTheBoxIsUp([&](QDialog& box) { parent = box.parentWidget(); });
    MessageDlg("Hello", mtInformation, {mbOK}, 0);
    EXPECT_EQ(parent, nullptr);
}

TEST_F(QtDialogsTest, CtrlCCopiesTitleTextAndButtons) {
    WhenTheBoxIsUp([](QDialog& box) {
        for (QAction* action : box.actions())
            if (action->shortcut() == QKeySequence(QKeySequence::Copy))
                action->trigger();
    });
    QGuiApplication::clipboard()->clear();
    MessageDlg("今日は 2026/12/17", mtConfirmation, {mbYes, mbNo}, 0);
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
    application.SetDesktopIdentity("Ostrel", "org.ostrel.Ostrel");
    EXPECT_EQ(QCoreApplication::applicationName(), "Ostrel");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Ostrel");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.ostrel.Ostrel");
}

TEST(ApplicationIcon, IsTheIconOfWindowsWithoutOne) {
    TApplication application;
    QApplication::setWindowIcon(QIcon());
    static const char* const redSquare[] = {"2 2 1 1", "r c #FF0000", "rr", "rr"};
    application.Icon()->LoadFromXpm(redSquare);
    const QImage shown = QApplication::windowIcon().pixmap(2, 2).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
}

} // namespace
