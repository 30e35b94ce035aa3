// Start-up and the end of a run: the splash is up while the lessons load (and
// under any box that loading shows), the index dialog becomes the main window,
// the run shows it and Esc ends the run. The splash window's layout.

#include "app/Startup.h"
#include "app/About.h"
#include "app/Splash.h"
#include "index/Main.h"
#include "lessons/LessonScript.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "tests/support/LessonFileBesideProgram.h"
#include "tests/support/RecordingHelpSink.h"
#include "tutor/AboutRequest.h"
#include "tutor/Basict.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Looks the splash up among the screen's forms by its name rather than through the frmSplash
// pointer, so the check still works after start-up has cleared that pointer. A splash that exists
// but is hidden counts as not shown.
bool SplashShown() {
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->Name() == "frmSplash" && Screen->Forms(i)->Visible())
            return true;
    return false;
}

// Answers every box with OK and notes what was on the screen under it.
class BoxWatcher : public DialogService {
  public:
    // One entry per box, in the order the boxes came up. The last two fields record what was on
    // the screen when the box was asked for, not what was there afterwards.
    struct Box {
        TMsgDlgType kind;
        std::string title;
        std::string text;
        bool overTheSplash;
        bool indexShown;
    };

    // Installs itself as the dialog service and keeps the one it replaced, and the destructor puts
    // that one back. Copying is deleted so that only one object ever restores the previous
    // service.
    BoxWatcher() : previous_(InstallDialogService(this)) {}
    ~BoxWatcher() override { InstallDialogService(previous_); }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    // Every box is answered with OK, whatever buttons it offers. indexShown is false while
    // MultPageDlg is still null, that is, before the index has been made.
    int messageBox(TMsgDlgType kind, const std::string& title, const std::string& text,
                   TMsgDlgButtons) override {
        boxes.push_back({kind, title, text, SplashShown(), MultPageDlg && MultPageDlg->Visible()});
        return mrOk;
    }
    // No start-up path here should ask for input, so any input box fails the test and is answered
    // as if cancelled.
    std::optional<std::string> inputBox(const std::string&, const std::string& prompt,
                                        const std::string&) override {
        ADD_FAILURE() << "unexpected input box " << prompt;
        return std::nullopt;
    }

    std::vector<Box> boxes;

  private:
    DialogService* previous_;
};

// Builds a script of two lines per section, a "~t" title line and then its text. For example, 3
// sections give 6 lines, which is the count the main-window test expects LessonScript to hold.
Lines ScriptOfTitles(int sections) {
    Lines lines;
    for (int section = 1; section <= sections; ++section) {
        lines.push_back("~tSection " + std::to_string(section));
        lines.push_back("Text of section " + std::to_string(section));
    }
    return lines;
}

// Sends only a key press, with no release, to the focused widget of the form's top-level window,
// or to the window itself if nothing there has focus. sendEvent delivers it at once, without
// waiting for the event loop.
void PressKey(TForm& form, int qtKey) {
    QWidget* window = form.ContainerWidget()->window();
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// A run of its own per test, so that its first form becomes its main window.
class StartupTest : public testing::Test {
  protected:
    // Lessons are reset both before and after each test, so every StartUp loads its own file and
    // leaves nothing behind for the next test.
    StartupTest() { ResetLessons(); }
    ~StartupTest() override {
        SetAboutBox(nullptr);
        ResetLessons();
    }

    // Declared before the application, so the watcher is constructed first and destroyed last. Its
    // dialog service is therefore in place for the application's whole life.
    BoxWatcher boxes;
    TApplication application;
};

struct LoadingBoxCase {
    const char* name;
    // This field decides whether the test writes a lesson file at all; any other value is the
    // number of sections in the file it writes.
    std::optional<int> sections; // none: no lesson file at all
    TMsgDlgType kind;
    std::string title;
    std::string text;
};

class LoadingBoxTest : public StartupTest, public testing::WithParamInterface<LoadingBoxCase> {};

// The file is written before StartUp, and exactly one box must come up. That box must appear while
// the splash is visible and before the index is shown, and afterwards start-up must still finish
// with the index as the main form and the splash gone.
TEST_P(LoadingBoxTest, TheBoxComesUpOverTheSplashAndStartUpGoesOn) {
    const LoadingBoxCase& expected = GetParam();
    // Both branches of the conditional make the same type, so the conditional has one type. The
    // file stays beside the program until the test ends.
    const auto lessonFile =
        expected.sections
            ? std::make_unique<LessonFileBesideProgram>(ScriptOfTitles(*expected.sections))
            : std::make_unique<LessonFileBesideProgram>();
    StartUp();

    ASSERT_EQ(boxes.boxes.size(), 1u);
    const BoxWatcher::Box& box = boxes.boxes.front();
    EXPECT_EQ(box.kind, expected.kind);
    EXPECT_EQ(box.title, expected.title);
    EXPECT_EQ(box.text, expected.text);
    EXPECT_TRUE(box.overTheSplash);
    EXPECT_FALSE(box.indexShown);
    EXPECT_EQ(application.MainForm(), MultPageDlg);
    EXPECT_FALSE(SplashShown());
}

// A missing file gives an error box with the path in its text. A script of 50 sections gives the
// information box about array bounds instead.
INSTANTIATE_TEST_SUITE_P(
    Loading, LoadingBoxTest,
    testing::Values(LoadingBoxCase{"MissingLessonFile", std::nullopt, mtError, "Ostrel",
                                   "Cannot open file " + LessonFileBesideProgram::Path() + "."},
                    LoadingBoxCase{"FiftySections", 50, mtInformation, "Information",
                                   "Section Array bounds exceeded!"}),
    [](const testing::TestParamInfo<LoadingBoxCase>& info) { return info.param.name; });

// A script of 3 sections loads without any box. After StartUp the splash pointer is null, and the
// screen holds exactly three forms in the order index, tutor, About box. Each is owned by the
// application, and none is visible until the run begins.
TEST_F(StartupTest, TheIndexIsTheMainWindowAndTheSplashIsGoneBeforeTheRun) {
    const LessonFileBesideProgram lessonFile(ScriptOfTitles(3));
    StartUp();

    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(application.Title(), "Ostrel");
    EXPECT_EQ(application.HelpFile(), "OSTREL.hlp");
    EXPECT_EQ(application.Icon()->Width(), 32);
    EXPECT_EQ(application.Icon()->Height(), 32);
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_EQ(application.MainForm(), MultPageDlg);
    const std::vector<TForm*> made = {MultPageDlg, Tutor, AboutBox};
    ASSERT_EQ(Screen->FormCount(), int(made.size()));
    for (int i = 0; i < Screen->FormCount(); ++i) {
        EXPECT_EQ(Screen->Forms(i), made[std::size_t(i)]);
        EXPECT_EQ(Screen->Forms(i)->Owner(), &application);
        EXPECT_FALSE(Screen->Forms(i)->Visible());
    }
    EXPECT_EQ(LessonScript()->Count(), 6);
}

// The zero-delay timer fires only once Run's event loop is pumping, so the check sees the windows
// as the run first shows them. Esc then has to terminate the run for Run to return. The help sink
// must be alive before StartUp so that it records the quit request.
TEST_F(StartupTest, TheRunShowsTheIndexOnItsFirstPageAndEscEndsIt) {
    const LessonFileBesideProgram lessonFile(ScriptOfTitles(3));
    const RecordingHelpSink help;
    StartUp();
    bool indexShownOnFirstPage = false;
    QTimer::singleShot(0, [&] {
        indexShownOnFirstPage = MultPageDlg->Visible() && MultPageDlg->Notebook->PageIndex() == 0 &&
                                !Tutor->Visible() && !AboutBox->Visible();
        PressKey(*MultPageDlg, Qt::Key_Escape);
    });
    application.Run();

    EXPECT_TRUE(indexShownOnFirstPage);
    EXPECT_TRUE(application.Terminated());
    // The help viewer is told to close with the run.
    EXPECT_EQ(help.Requests(), (std::vector<HelpRequest>{{"OSTREL.hlp", HELP_QUIT, 0}}));
}

// A zero-delay timer is queued before each Click. The About box's modal wait pumps the event loop,
// the timer fires inside that wait, and Close ends the wait so that Click returns. A count of 2
// means both menus showed the box modally.
TEST_F(StartupTest, AboutInTheIndexAndInTheTutorShowsTheAboutBoxModally) {
    const LessonFileBesideProgram lessonFile(ScriptOfTitles(3));
    StartUp();
    int shownModally = 0;
    const auto closeTheBoxOnceShown = [&] {
        QTimer::singleShot(0, [&] {
            shownModally += AboutBox->Visible() && AboutBox->Modal();
            AboutBox->Close();
        });
    };
    closeTheBoxOnceShown();
    MultPageDlg->btnAbout->Click();
    closeTheBoxOnceShown();
    Tutor->About1->Click();
    EXPECT_EQ(shownModally, 2);
    EXPECT_FALSE(AboutBox->Visible());
}

// ---- the splash window -----------------------------------------------------

TEST_F(StartupTest, TheSplashLayout) {
    // Made with the application as owner, outside StartUp, and deleted before the test ends.
    auto* splash = new TfrmSplash(&application);
    EXPECT_EQ(splash->Caption(), "frmSplash");
    EXPECT_EQ(splash->ClientWidth(), 335);
    EXPECT_EQ(splash->ClientHeight(), 185);
    EXPECT_EQ(splash->BorderStyle(), bsSizeable);
    EXPECT_EQ(splash->Position(), poScreenCenter);
    EXPECT_EQ(splash->Font()->Name(), "Arial");
    EXPECT_EQ(splash->Font()->PixelHeight(), 11);
    EXPECT_TRUE(splash->Font()->Style().Empty());
    EXPECT_EQ(splash->Icon()->Width(), 32);

    // Each expected rectangle is written as left, top, left plus width, top plus height.
    EXPECT_EQ(splash->Label1->BoundsRect(), (RECT{80, 16, 80 + 184, 16 + 67}));
    EXPECT_EQ(splash->Label1->Caption(), "Ostrel!");
    EXPECT_EQ(splash->Label1->Font()->Name(), "Comic Sans MS");
    EXPECT_EQ(splash->Label1->Font()->PixelHeight(), 48);
    EXPECT_TRUE(splash->Label1->Font()->Style().Contains(fsBold));
    EXPECT_EQ(splash->Label1->Font()->Color(), clGreen);

    EXPECT_EQ(splash->Image1->BoundsRect(), (RECT{144, 88, 144 + 41, 88 + 33}));
    EXPECT_EQ(splash->Image1->Picture()->Graphic().Width(), 32);
    EXPECT_EQ(splash->Image1->Picture()->Graphic().Height(), 32);

    EXPECT_EQ(splash->Label2->BoundsRect(), (RECT{24, 168, 24 + 297, 168 + 14}));
    // Only the shape of Label2's text is checked: it must be non-empty and fit on one line.
    EXPECT_FALSE(splash->Label2->Caption().empty());
    EXPECT_EQ(splash->Label2->Caption().find('\n'), std::string::npos);
    EXPECT_TRUE(splash->Label2->ParentFont());
    delete splash;
}

} // namespace
