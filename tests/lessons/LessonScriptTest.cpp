// Loading the lesson file: deciphering, line splitting, the temporary file,
// the section index and its overflow message, and the state a failure leaves.

#include "TempFiles.h"

#include "lessons/EncryptIt.h"
#include "lessons/LessonScript.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/SysUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Answers every message box with OK and keeps what it was asked to show.
class RecordingDialogs : public DialogService {
  public:
    struct Box {
        TMsgDlgType kind;
        std::string title;
        std::string text;
        TMsgDlgButtons buttons;
    };
    int messageBox(TMsgDlgType kind, const std::string& title, const std::string& text,
                   TMsgDlgButtons buttons) override {
        boxes.push_back({kind, title, text, buttons});
        return mrOk;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string& prompt,
                                        const std::string&) override {
        ADD_FAILURE() << "unexpected input box " << prompt;
        return std::nullopt;
    }
    std::vector<Box> boxes;
};

class LoadLessonsTest : public testing::Test {
  protected:
    LoadLessonsTest() {
        ResetLessons();
        previous_ = InstallDialogService(&dialogs_);
    }
    ~LoadLessonsTest() override {
        InstallDialogService(previous_);
        ResetLessons();
    }

    void WriteLessonFile(const std::string& plain) {
        WriteBytes(dir_.File("Ostrel.bin"), EncodeLessonBytes(plain, LessonInitialKey));
    }
    void WriteLessonFile(const Lines& lines) {
        std::string plain;
        for (const std::string& line : lines)
            plain += line + "\r\n";
        WriteLessonFile(plain);
    }
    std::string TempFile() const { return dir_.File("~003dr41.tmp"); }

    static Lines LoadedLines() {
        Lines lines;
        for (int i = 0; i < LessonScript()->Count(); ++i)
            lines.push_back(LessonScript()->Strings(i));
        return lines;
    }
    static std::vector<LONG> Starts() {
        std::vector<LONG> starts;
        for (int section = 1; section <= MaxSections; ++section)
            starts.push_back(SectionStarts(section));
        return starts;
    }
    static std::vector<LONG> NoStarts() { return std::vector<LONG>(MaxSections, 0); }
    static std::vector<LONG> StartsAt(std::vector<LONG> first) {
        first.resize(MaxSections, 0);
        return first;
    }
    int OverflowMessages() const {
        int count = 0;
        for (const RecordingDialogs::Box& box : dialogs_.boxes) {
            EXPECT_EQ(box.kind, mtInformation);
            EXPECT_EQ(box.title, "Information");
            EXPECT_EQ(box.text, "Section Array bounds exceeded!");
            EXPECT_EQ(box.buttons, TMsgDlgButtons{mbOK});
            ++count;
        }
        return count;
    }

    TempDir dir_;
    RecordingDialogs dialogs_;

  private:
    DialogService* previous_ = nullptr;
};

TEST_F(LoadLessonsTest, LoadsTheDecipheredLinesAndDeletesTheTemporaryFile) {
    WriteLessonFile(Lines{"Preface", "~tFirst", "Text", "", "~p", "~tSecond", "More", "~s!"});
    LoadLessons(dir_.Dir());
    ASSERT_NE(LessonScript(), nullptr);
    EXPECT_EQ(LoadedLines(),
              (Lines{"Preface", "~tFirst", "Text", "", "~p", "~tSecond", "More", "~s!"}));
    EXPECT_EQ(Starts(), StartsAt({1, 5}));
    EXPECT_FALSE(FileExists(TempFile()));
    EXPECT_TRUE(FileExists(dir_.File("Ostrel.bin")));
    EXPECT_EQ(OverflowMessages(), 0);
}

TEST_F(LoadLessonsTest, EveryKindOfLineBreakLoadsTheSame) {
    for (const char* plain : {"~ta\r\nb\r\n~tc\r\nd", "~ta\rb\r~tc\rd\r", "~ta\nb\n~tc\nd\n"}) {
        ResetLessons();
        WriteLessonFile(plain);
        LoadLessons(dir_.Dir());
        EXPECT_EQ(LoadedLines(), (Lines{"~ta", "b", "~tc", "d"}));
        EXPECT_EQ(Starts(), StartsAt({0, 2}));
    }
}

TEST_F(LoadLessonsTest, NulCutsTheScriptOff) {
    using namespace std::string_literals;
    WriteLessonFile("~ta\r\nb\0\r\n~tc\r\nd"s);
    LoadLessons(dir_.Dir());
    EXPECT_EQ(LoadedLines(), (Lines{"~ta", "b"}));
    EXPECT_EQ(Starts(), StartsAt({0}));
}

TEST_F(LoadLessonsTest, MissingLessonFileLeavesNothingBehind) {
    try {
        LoadLessons(dir_.Dir());
        FAIL() << "no failure raised";
    } catch (const EFOpenError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot open file " + dir_.Dir() + "Ostrel.bin");
    }
    EXPECT_EQ(LessonScript(), nullptr);
    EXPECT_EQ(Starts(), NoStarts());
    EXPECT_FALSE(FileExists(TempFile()));
}

// A directory in the way of the temporary file stops its creation, whoever runs
// the test; a write-protected directory would not stop the superuser.
TEST_F(LoadLessonsTest, UncreatableTemporaryFileLeavesNoScript) {
    WriteLessonFile(Lines{"~tFirst", "Text"});
    std::filesystem::create_directory(TempFile());
    try {
        LoadLessons(dir_.Dir());
        FAIL() << "no failure raised";
    } catch (const EFCreateError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot create file " + TempFile());
    }
    EXPECT_EQ(LessonScript(), nullptr);
    EXPECT_EQ(Starts(), NoStarts());
}

class TemporaryFileLink : public LoadLessonsTest, public testing::WithParamInterface<bool> {};

// A symbolic link at the temporary file's name is never written through,
// whether the file it names exists or not.
TEST_P(TemporaryFileLink, StopsTheLoadAndLeavesItsTargetAlone) {
    const bool targetExists = GetParam();
    TempDir elsewhere;
    const std::string linkTarget = elsewhere.File("precious.txt");
    if (targetExists)
        WriteBytes(linkTarget, "must stay as it is");
    std::filesystem::create_symlink(linkTarget, TempFile());
    WriteLessonFile(Lines{"~tFirst", "Text"});
    try {
        LoadLessons(dir_.Dir());
        FAIL() << "no failure raised";
    } catch (const EFCreateError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot create file " + TempFile());
    }
    EXPECT_EQ(LessonScript(), nullptr);
    EXPECT_EQ(Starts(), NoStarts());
    if (targetExists)
        EXPECT_EQ(ReadBytes(linkTarget), "must stay as it is");
    else
        EXPECT_FALSE(std::filesystem::exists(linkTarget));
}

INSTANTIATE_TEST_SUITE_P(LinkTarget, TemporaryFileLink, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ExistingFile" : "Dangling";
                         });

TEST_F(LoadLessonsTest, OldTemporaryFileIsOverwrittenThenDeleted) {
    using std::filesystem::perms;
    WriteBytes(TempFile(), "~tLeft over\r\nfrom a run long ago\r\nwith more lines\r\n");
    std::filesystem::permissions(TempFile(), perms::owner_read | perms::owner_write |
                                                 perms::group_read | perms::others_read);
    WriteLessonFile(Lines{"~tNew", "Text"});
    LoadLessons(dir_.Dir());
    EXPECT_EQ(LoadedLines(), (Lines{"~tNew", "Text"}));
    EXPECT_FALSE(FileExists(TempFile()));
}

// A leftover that is a second name of some other file is replaced, so that
// file keeps its text and its mode.
TEST_F(LoadLessonsTest, HardLinkedLeftoverIsReplacedNotWrittenInto) {
    using std::filesystem::perms;
    TempDir elsewhere;
    const std::string other = elsewhere.File("other.txt");
    WriteBytes(other, "must stay as it is");
    const perms otherMode = perms::owner_read | perms::owner_write | perms::group_read;
    std::filesystem::permissions(other, otherMode);
    std::filesystem::create_hard_link(other, TempFile());
    WriteLessonFile(Lines{"~tNew", "Text"});
    LoadLessons(dir_.Dir());
    EXPECT_EQ(LoadedLines(), (Lines{"~tNew", "Text"}));
    EXPECT_EQ(ReadBytes(other), "must stay as it is");
    EXPECT_EQ(std::filesystem::status(other).permissions(), otherMode);
    EXPECT_FALSE(FileExists(TempFile()));
}

TEST_F(LoadLessonsTest, EmptyLessonFileGivesAnEmptyScript) {
    WriteLessonFile(std::string());
    LoadLessons(dir_.Dir());
    ASSERT_NE(LessonScript(), nullptr);
    EXPECT_EQ(LessonScript()->Count(), 0);
    EXPECT_EQ(Starts(), NoStarts());
    EXPECT_FALSE(FileExists(TempFile()));
}

struct ScanCase {
    const char* name;
    Lines lines;
    std::vector<LONG> starts;
};

class SectionScan : public LoadLessonsTest, public testing::WithParamInterface<ScanCase> {};

TEST_P(SectionScan, RecordsTheTitleLines) {
    WriteLessonFile(GetParam().lines);
    LoadLessons(dir_.Dir());
    EXPECT_EQ(Starts(), StartsAt(GetParam().starts));
    EXPECT_EQ(OverflowMessages(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SectionScan,
    testing::Values(ScanCase{"OneLineHasNoSection", {"~tOnly"}, {}},
                    ScanCase{"LastLineTitleIsNotRecorded", {"~tA", "x", "~tB"}, {0}},
                    ScanCase{"BareMarkerCounts", {"x", "~t", "y"}, {1}},
                    ScanCase{"LoneTildeDoesNot", {"~", "~tA", "y"}, {1}},
                    ScanCase{
                        "OtherMarkersDoNot", {"~T", "~c01", "~b", "~p", "~s", "~tA", "y"}, {5}},
                    ScanCase{"TitleOnTheFirstLine", {"~tA", "~tB", "y"}, {0, 1}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

Lines Titles(int count) {
    Lines lines;
    for (int n = 1; n <= count; ++n) {
        lines.push_back("~tSection " + std::to_string(n));
        lines.push_back("Text of section " + std::to_string(n));
    }
    return lines;
}

TEST_F(LoadLessonsTest, FiftyTitlesAreAllRecordedWithOneMessage) {
    WriteLessonFile(Titles(50));
    LoadLessons(dir_.Dir());
    for (int section = 1; section <= 50; ++section)
        EXPECT_EQ(SectionStarts(section), 2 * (section - 1)) << "section " << section;
    EXPECT_EQ(OverflowMessages(), 1);
}

TEST_F(LoadLessonsTest, LaterTitlesOverwriteTheLastEntryWithAMessageEach) {
    WriteLessonFile(Titles(52));
    LoadLessons(dir_.Dir());
    for (int section = 1; section <= 49; ++section)
        EXPECT_EQ(SectionStarts(section), 2 * (section - 1)) << "section " << section;
    EXPECT_EQ(SectionStarts(50), 2 * 51);
    EXPECT_EQ(OverflowMessages(), 3);
}

int MessageBoxesAlive() {
    const auto windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.begin(), windows.end(), [](QWidget* window) {
        return qobject_cast<QMessageBox*>(window) != nullptr;
    }));
}

// Many titles past the limit, with the program's real boxes: each box is gone
// before the next one comes, so a long run of them holds no more windows and
// no more memory than one.
TEST_F(LoadLessonsTest, EachRealOverflowBoxIsGoneBeforeTheNextComes) {
    WriteLessonFile(Titles(300));
    DialogService* const scripted = InstallDialogService(nullptr);
    int answered = 0;
    int mostBoxes = 0;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        mostBoxes = std::max(mostBoxes, MessageBoxesAlive());
        ++answered;
        box->buttons().front()->click();
    });
    answerer.start(0);
    LoadLessons(dir_.Dir());
    answerer.stop();
    InstallDialogService(scripted);
    EXPECT_EQ(answered, 300 - 49);
    EXPECT_EQ(mostBoxes, 1);
    EXPECT_EQ(MessageBoxesAlive(), 0);
    EXPECT_EQ(SectionStarts(50), 2 * 299);
}

TEST_F(LoadLessonsTest, ResetForgetsTheScript) {
    WriteLessonFile(Lines{"~tA", "b"});
    LoadLessons(dir_.Dir());
    ResetLessons();
    EXPECT_EQ(LessonScript(), nullptr);
    EXPECT_EQ(Starts(), NoStarts());
}

} // namespace
