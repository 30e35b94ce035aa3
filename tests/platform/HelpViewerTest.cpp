// The help viewer behind WinHelp: opening at contents or a context number,
// a missing topic or file, HELP_QUIT, and the window's reading aids.

#include "platform/vcl/HelpViewer.h"
#include "platform/vcl/HelpService.h"
#include "platform/win/WinApi.h"
#include "tests/lessons/TempFiles.h"
#include "tests/support/RecordingHelpSink.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// The contents topic links to both other topics, once by id alone and once with its own text. keys
// has context 84 and holds the word comma three times, which the find test relies on.
const char* const HelpText = R"(@topic contents - Test Help
@contents
Start here. Read [[keys]] or [[run-button|about Run]].

@topic keys 84 Keys
The comma key goes back and the full stop goes on.
The comma is easy to find. Once more: comma.

@topic run-button 89 The Run Button
Run acts out the example. Back to [[contents|the contents]].
)";

struct Notice {
    std::string title;
    std::string text;
};

// Each test runs with a fresh temporary folder holding OSTREL.hlp as the current directory, and
// every notice the help code sends is recorded in notices_.
class HelpViewerTest : public testing::Test {
  protected:
    void SetUp() override {
        WriteBytes(dir_.File("OSTREL.hlp"), HelpText);
        // The viewer looks in the current folder first, so changing into the temporary folder lets
        // the bare name OSTREL.hlp be found.
        std::filesystem::current_path(dir_.Dir());
        InstallHelpNoticeSink([this](const std::string& title, const std::string& text) {
            notices_.push_back({title, text});
        });
    }
    void TearDown() override {
        // Closes any viewer left open before the sink and folder are restored, so the next test
        // starts with none.
        WinHelp(nullptr, "OSTREL.hlp", HELP_QUIT, 0);
        InstallHelpNoticeSink({});
        std::filesystem::current_path(startDir_);
    }

    // Opens the viewer at the contents and makes it the active window, so that
    // its keyboard shortcuts answer.
    HelpViewer& OpenViewer() {
        EXPECT_TRUE(WinHelp(nullptr, "OSTREL.hlp", HELP_CONTENTS, 0));
        auto* viewer = CurrentHelpViewer();
        EXPECT_NE(viewer, nullptr);
        QApplication::setActiveWindow(viewer);
        return *viewer;
    }

    static std::string TopicId(const HelpViewer& viewer) {
        return viewer.CurrentTopic() ? viewer.CurrentTopic()->id : "(none)";
    }

    // Finds a child widget or action by object name; a missing one is recorded as a failure and
    // returned as null.
    template <typename T> static T* Part(const HelpViewer& viewer, const char* name) {
        auto* part = viewer.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(part, nullptr) << name;
        return part;
    }

    TempDir dir_;
    // Initialised when the fixture is built, before SetUp changes the current directory.
    std::filesystem::path startDir_ = std::filesystem::current_path();
    std::vector<Notice> notices_;
};

TEST_F(HelpViewerTest, ContentsOpensTheViewerAtTheContentsTopic) {
    ASSERT_TRUE(WinHelp(nullptr, "OSTREL.hlp", HELP_CONTENTS, 0));
    auto* viewer = CurrentHelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(TopicId(*viewer), "contents");
    // The window title adds the contents topic's title after "Ostrel Help - ".
    EXPECT_EQ(viewer->windowTitle().toStdString(), "Ostrel Help - Test Help");
    EXPECT_TRUE(Part<QTextBrowser>(*viewer, "topicText")->toPlainText().contains("Start here."));
    EXPECT_TRUE(notices_.empty());
}

TEST_F(HelpViewerTest, ContextOpensTheTopicOfThatNumber) {
    const struct {
        std::uintptr_t context;
        const char* topic;
    } cases[] = {{84, "keys"}, {89, "run-button"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WinHelp(nullptr, "OSTREL.hlp", HELP_CONTEXT, c.context));
        ASSERT_NE(CurrentHelpViewer(), nullptr);
        EXPECT_EQ(TopicId(*CurrentHelpViewer()), c.topic) << c.context;
        EXPECT_TRUE(CurrentHelpViewer()->isVisible());
    }
    EXPECT_TRUE(notices_.empty());
}

TEST_F(HelpViewerTest, MissingTopicIsReportedAndTheContentsShown) {
    // Context 61 has no topic in this file: the call still succeeds, shows the contents and sends
    // one notice.
    EXPECT_TRUE(WinHelp(nullptr, "OSTREL.hlp", HELP_CONTEXT, 61));
    ASSERT_NE(CurrentHelpViewer(), nullptr);
    EXPECT_EQ(TopicId(*CurrentHelpViewer()), "contents");
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].title, "Ostrel Help");
    EXPECT_EQ(notices_[0].text, "The help file OSTREL.hlp has no topic for help context 61. "
                                "Its contents are shown instead.");
}

TEST_F(HelpViewerTest, MissingFileIsReportedByTheViewerAndNothingOpens) {
    // Both calls fail and each sends its own notice, hence two.
    EXPECT_FALSE(WinHelp(nullptr, "NOHELP.hlp", HELP_CONTENTS, 0));
    EXPECT_FALSE(WinHelp(nullptr, "NOHELP.hlp", HELP_CONTEXT, 84));
    EXPECT_EQ(CurrentHelpViewer(), nullptr);
    ASSERT_EQ(notices_.size(), 2u);
    EXPECT_EQ(notices_[0].title, "Ostrel Help");
    EXPECT_EQ(notices_[0].text, "Cannot find the help file NOHELP.hlp in the current folder or "
                                "in the folder of the program.");
}

TEST_F(HelpViewerTest, DamagedFileIsReportedWithItsFirstMistake) {
    WriteBytes(dir_.File("BINARY.hlp"), std::string("?_\x03\x00\x01\x02", 6));
    EXPECT_FALSE(WinHelp(nullptr, "BINARY.hlp", HELP_CONTENTS, 0));
    EXPECT_EQ(CurrentHelpViewer(), nullptr);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].text, "The help file " + dir_.File("BINARY.hlp") +
                                    " is damaged and cannot be shown (line 1: unexpected "
                                    "control character (code 3); is this a text file?).");
}

TEST_F(HelpViewerTest, QuitClosesTheViewerAndIsHarmlessWithoutOne) {
    // With no viewer open, quitting still succeeds.
    EXPECT_TRUE(WinHelp(nullptr, "OSTREL.hlp", HELP_QUIT, 0));
    EXPECT_EQ(CurrentHelpViewer(), nullptr);

    ASSERT_TRUE(WinHelp(nullptr, "OSTREL.hlp", HELP_CONTENTS, 0));
    QPointer<HelpViewer> viewer = CurrentHelpViewer();
    ASSERT_FALSE(viewer.isNull());
    EXPECT_TRUE(WinHelp(nullptr, "OSTREL.hlp", HELP_QUIT, 0));
    // The QPointer turning null shows the viewer was deleted, not just hidden.
    EXPECT_TRUE(viewer.isNull());
    EXPECT_EQ(CurrentHelpViewer(), nullptr);
    EXPECT_TRUE(notices_.empty());
}

TEST_F(HelpViewerTest, UnknownCommandIsRefused) {
    // A command value WinHelp does not handle returns false and opens nothing.
    EXPECT_FALSE(WinHelp(nullptr, "OSTREL.hlp", 0x0B, 0));
    EXPECT_EQ(CurrentHelpViewer(), nullptr);
}

TEST_F(HelpViewerTest, ClosedViewerComesBackOnTheNextRequest) {
    auto& viewer = OpenViewer();
    // Escape hides the window; the next request shows the same object again at the new topic.
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_FALSE(viewer.isVisible());
    ASSERT_TRUE(WinHelp(nullptr, "OSTREL.hlp", HELP_CONTEXT, 89));
    EXPECT_EQ(CurrentHelpViewer(), &viewer);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(TopicId(viewer), "run-button");
}

TEST_F(HelpViewerTest, RecordedRequestsOpenNothing) {
    // While the recording sink exists, requests are stored in order with their file, command and
    // data, and no viewer is made and no notice sent.
    RecordingHelpSink recorded;
    EXPECT_TRUE(WinHelp(nullptr, "OSTREL.hlp", HELP_CONTEXT, 40));
    EXPECT_TRUE(WinHelp(nullptr, "OSTREL.hlp", HELP_QUIT, 0));
    EXPECT_EQ(recorded.Requests(), (std::vector<HelpRequest>{{"OSTREL.hlp", HELP_CONTEXT, 40},
                                                             {"OSTREL.hlp", HELP_QUIT, 0}}));
    EXPECT_EQ(CurrentHelpViewer(), nullptr);
    EXPECT_TRUE(notices_.empty());
}

TEST_F(HelpViewerTest, LinksBackForwardAndContentsFromTheKeyboard) {
    auto& viewer = OpenViewer();
    auto* text = Part<QTextBrowser>(viewer, "topicText");
    text->setFocus();

    // Tab reaches the first link, Enter follows it.
    QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(TopicId(viewer), "keys");

    // Alt+Left and Alt+Right step through the history. Alt+Home goes to the contents as a new
    // step, so Back stays enabled and Forward is cleared.
    QTest::keyClick(&viewer, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(TopicId(viewer), "contents");
    QTest::keyClick(&viewer, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(TopicId(viewer), "keys");
    QTest::keyClick(&viewer, Qt::Key_Home, Qt::AltModifier);
    EXPECT_EQ(TopicId(viewer), "contents");
    EXPECT_TRUE(Part<QAction>(viewer, "backAction")->isEnabled());
    EXPECT_FALSE(Part<QAction>(viewer, "forwardAction")->isEnabled());
}

TEST_F(HelpViewerTest, LinkTextComesFromTheFileOrTheTopicTitle) {
    auto& viewer = OpenViewer();
    auto* text = Part<QTextBrowser>(viewer, "topicText");
    // [[keys]] shows its topic title "Keys", and the other link shows its own text; both point at
    // "help:" followed by the topic id.
    EXPECT_TRUE(text->toPlainText().contains("Read Keys or about Run."));
    const auto html = text->toHtml();
    EXPECT_TRUE(html.contains("href=\"help:keys\"")) << html.toStdString();
    EXPECT_TRUE(html.contains("href=\"help:run-button\"")) << html.toStdString();
}

TEST_F(HelpViewerTest, FindInTopicSelectsEachMatchInTurn) {
    auto& viewer = OpenViewer();
    // Moves the open viewer to the keys topic, whose text holds "comma" three times.
    ASSERT_TRUE(WinHelp(nullptr, "OSTREL.hlp", HELP_CONTEXT, 84));
    auto* text = Part<QTextBrowser>(viewer, "topicText");
    auto* field = Part<QLineEdit>(viewer, "findField");

    QTest::keyClick(&viewer, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(field->hasFocus());
    // Typing searches as it goes and selects the first match.
    QTest::keyClicks(field, "comma");
    const auto first = text->textCursor().selectionStart();
    EXPECT_EQ(text->textCursor().selectedText(), "comma");

    std::vector<int> starts{first};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(field, Qt::Key_F3);
        starts.push_back(text->textCursor().selectionStart());
    }
    // Three matches, then back to the first.
    EXPECT_LT(starts[0], starts[1]);
    EXPECT_LT(starts[1], starts[2]);
    // F3 after the third match wraps to the first, and the status stays empty while a match
    // exists.
    EXPECT_EQ(starts[3], starts[0]);
    EXPECT_EQ(Part<QLabel>(viewer, "findStatus")->text(), "");

    // Shift+F3 from the first match wraps backwards to the third.
    QTest::keyClick(field, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(text->textCursor().selectionStart(), starts[2]);

    // The field now reads "commaxyz", which is nowhere in the topic.
    QTest::keyClicks(field, "xyz");
    EXPECT_EQ(Part<QLabel>(viewer, "findStatus")->text(), "Not found");
}

TEST_F(HelpViewerTest, SearchListsMatchingTopicsAndOpensTheChosenOne) {
    auto& viewer = OpenViewer();
    auto* field = Part<QLineEdit>(viewer, "searchField");
    auto* list = Part<QListWidget>(viewer, "topicList");
    EXPECT_EQ(list->count(), 3); // every topic while nothing is asked

    QTest::keyClick(&viewer, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(field->hasFocus());
    // Words match regardless of case and must all be in one topic: only run-button has both
    // "example" and "run".
    QTest::keyClicks(field, "EXAMPLE run");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "The Run Button");
    // The tooltip shows a piece of the topic's text around the match.
    EXPECT_TRUE(list->item(0)->toolTip().contains("acts out the example"));
    EXPECT_EQ(Part<QLabel>(viewer, "topicListCaption")->text(), "1 topic found:");

    // Enter in the field moves the focus to the list; Enter there opens the selected topic.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(TopicId(viewer), "run-button");

    // Setting the text directly refreshes the list and caption just as typing does.
    field->setText("nothing like this");
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(Part<QLabel>(viewer, "topicListCaption")->text(),
              "No topic holds all of these words.");
}

TEST_F(HelpViewerTest, TextSizeFollowsCtrlPlusMinusWheelAndZero) {
    auto& viewer = OpenViewer();
    auto* text = Part<QTextBrowser>(viewer, "topicText");
    const int normal = viewer.TextPointSize();
    EXPECT_EQ(text->font().pointSize(), normal);

    // Ctrl+Plus and Ctrl+Equal both enlarge, Ctrl+0 returns to the starting size, and Ctrl+Minus
    // shrinks.
    QTest::keyClick(&viewer, Qt::Key_Plus, Qt::ControlModifier);
    const int larger = viewer.TextPointSize();
    EXPECT_GT(larger, normal);
    EXPECT_EQ(text->font().pointSize(), larger);
    QTest::keyClick(&viewer, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(viewer.TextPointSize(), larger);

    QTest::keyClick(&viewer, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(viewer.TextPointSize(), normal);
    QTest::keyClick(&viewer, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(viewer.TextPointSize(), normal);

    // One wheel notch down makes it smaller, two up larger again.
    const QPoint centre = text->viewport()->rect().center();
    auto turnWheel = [&](int notches) {
        // One notch is DefaultDeltasPerStep (120) on the vertical axis, negative for downward. The
        // event goes to the viewport, where the text browser takes its wheel events, with Ctrl
        // held.
        QWheelEvent wheel(centre, text->viewport()->mapToGlobal(centre), {},
                          {0, notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(text->viewport(), &wheel);
    };
    const int beforeWheel = viewer.TextPointSize();
    turnWheel(-1);
    EXPECT_LT(viewer.TextPointSize(), beforeWheel);
    turnWheel(2);
    EXPECT_GT(viewer.TextPointSize(), beforeWheel);

    // The sizes stop at both ends.
    viewer.ChangeTextSize(-100);
    const int smallest = viewer.TextPointSize();
    // A step of -100 reaches the lower limit, so one more step down changes nothing, and the limit
    // is still above zero.
    viewer.ChangeTextSize(-1);
    EXPECT_EQ(viewer.TextPointSize(), smallest);
    EXPECT_GT(smallest, 0);
}

TEST_F(HelpViewerTest, EveryPartThatTakesTheFocusHasAnAccessibleName) {
    auto& viewer = OpenViewer();
    EXPECT_FALSE(viewer.accessibleName().isEmpty());
    int focusable = 0;
    for (auto* widget : viewer.findChildren<QWidget*>()) {
        // Widgets that never take focus, are hidden, or hand their focus to a proxy are skipped;
        // each of the rest must have a name.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&viewer) ||
            widget->focusProxy())
            continue;
        ++focusable;
        EXPECT_FALSE(widget->accessibleName().isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
    // At least four parts take the focus, and the text's name follows the title of the topic
    // shown.
    EXPECT_GE(focusable, 4);
    EXPECT_EQ(Part<QTextBrowser>(viewer, "topicText")->accessibleName().toStdString(),
              "Topic: Test Help");
}

TEST_F(HelpViewerTest, FileIsFoundInTheCurrentDirectoryFirst) {
    TempDir exeDir;
    const std::filesystem::path current = dir_.Dir();
    const std::filesystem::path beside = exeDir.Dir();
    WriteBytes(exeDir.File("BESIDE.hlp"), HelpText);
    WriteBytes(exeDir.File("OSTREL.hlp"), HelpText);
    // A folder named like a help file must not be taken as the file.
    std::filesystem::create_directory(current / "FOLDER.hlp");

    // OSTREL.hlp exists in both folders and the current one wins; BESIDE.hlp exists only beside
    // the program; a folder or an absent name gives nullopt.
    EXPECT_EQ(LocateHelpFile("OSTREL.hlp", current, beside), current / "OSTREL.hlp");
    EXPECT_EQ(LocateHelpFile("BESIDE.hlp", current, beside), beside / "BESIDE.hlp");
    EXPECT_EQ(LocateHelpFile("FOLDER.hlp", current, beside), std::nullopt);
    EXPECT_EQ(LocateHelpFile("NONE.hlp", current, beside), std::nullopt);
}

} // namespace
