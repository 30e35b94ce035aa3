// Loading the lesson file: deciphering, line splitting, the temporary file,
// the section index and its overflow message, and the state a failure leaves.

#include "TempFiles.h"

#include "lessons/EncryptIt.h"
#include "lessons/LessonScript.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/PrivateTempFile.h"
#include "platform/vcl/SysUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <future>
#include <algorithm>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Answers every message box with OK and keeps what it was asked to show.
class RecordingDialogs : public DialogService {
  public:
    // One box as it was requested: its type, title, text and buttons.
    struct Box {
        TMsgDlgType kind;
        std::string title;
        std::string text;
        TMsgDlgButtons buttons;
    };
    // Records the request and answers mrOk, so loading goes on as if the user had clicked OK.
    int messageBox(TMsgDlgType kind, const std::string& title, const std::string& text,
                   TMsgDlgButtons buttons) override {
        boxes.push_back({kind, title, text, buttons});
        return mrOk;
    }
    // Loading is expected to show only message boxes, so any input box fails the test.
    std::optional<std::string> inputBox(const std::string&, const std::string& prompt,
                                        const std::string&) override {
        ADD_FAILURE() << "unexpected input box " << prompt;
        return std::nullopt;
    }
    std::vector<Box> boxes;
};

// Loading runs with a private runtime directory of its own, so a test sees
// every file that loading makes.
class LoadLessonsTest : public testing::Test {
  protected:
    // Gives the runtime directory owner-only access, clears any script a previous test left, and
    // routes dialogs to the recorder, keeping the old service so the destructor can put it back.
    LoadLessonsTest() {
        std::filesystem::permissions(runtime_.Path(), std::filesystem::perms::owner_all);
        ResetLessons();
        previous_ = InstallDialogService(&dialogs_);
    }
    // Undoes the constructor's steps and clears the script again, so no loaded lines or section
    // starts reach the next test.
    ~LoadLessonsTest() override {
        InstallDialogService(previous_);
        ResetLessons();
    }

    // Writes the text enciphered with the initial key as the lesson file in the program directory.
    void WriteLessonFile(const std::string& plain) {
        WriteBytes(dir_.File("Ostrel.bin"), EncodeLessonBytes(plain, LessonInitialKey));
    }
    // Each line, the last one included, gets a CR LF ending.
    void WriteLessonFile(const Lines& lines) {
        std::string plain;
        for (const std::string& line : lines)
            plain += line + "\r\n";
        WriteLessonFile(plain);
    }
    // The temporary file's name beside the program, where it must never go.
    std::string TempFile() const { return dir_.File("~003dr41.tmp"); }
    // True only when the runtime and temporary directories are empty and no temporary file lies
    // beside the program.
    bool LeftNothingBehind() const {
        return runtime_.Empty() && temporary_.Empty() && !FileExists(TempFile());
    }

    static Lines LoadedLines() {
        Lines lines;
        for (int i = 0; i < LessonScript()->Count(); ++i)
            lines.push_back(LessonScript()->Strings(i));
        return lines;
    }
    // SectionStarts is numbered from 1, so this collects entries 1 through MaxSections in order.
    static std::vector<LONG> Starts() {
        std::vector<LONG> starts;
        for (int section = 1; section <= MaxSections; ++section)
            starts.push_back(SectionStarts(section));
        return starts;
    }
    static std::vector<LONG> NoStarts() { return std::vector<LONG>(MaxSections, 0); }
    // Pads with zeros to MaxSections, so a test lists only the starts it expects and every later
    // entry must be 0.
    static std::vector<LONG> StartsAt(std::vector<LONG> first) {
        first.resize(MaxSections, 0);
        return first;
    }
    // Every recorded box must be the section overflow notice, checked field by field. The count
    // tells how many appeared.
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
    TempDir runtime_;
    TempDir temporary_;
    RecordingDialogs dialogs_;

  private:
    // These are declared after the TempDirs, so runtime_ and temporary_ already exist when their
    // paths are read. The variables then point at those directories for the fixture's whole life.
    const ScopedEnvironment runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.Path().string()};
    const ScopedEnvironment temporaryVariable_{"TMPDIR", temporary_.Path().string()};
    DialogService* previous_ = nullptr;
};

TEST_F(LoadLessonsTest, LoadsTheDecipheredLinesAndDeletesTheTemporaryFile) {
    WriteLessonFile(Lines{"Preface", "~tFirst", "Text", "", "~p", "~tSecond", "More", "~s!"});
    LoadLessons(dir_.Dir());
    ASSERT_NE(LessonScript(), nullptr);
    EXPECT_EQ(LoadedLines(),
              (Lines{"Preface", "~tFirst", "Text", "", "~p", "~tSecond", "More", "~s!"}));
    EXPECT_EQ(Starts(), StartsAt({1, 5}));
    EXPECT_TRUE(LeftNothingBehind());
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

// When the lesson file cannot be opened, no script object is made, no start is recorded and no
// file is left. The message names the program directory followed by the file name.
TEST_F(LoadLessonsTest, MissingLessonFileLeavesNothingBehind) {
    try {
        LoadLessons(dir_.Dir());
        FAIL() << "no failure raised";
    } catch (const EFOpenError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot open file " + dir_.Dir() + "Ostrel.bin");
    }
    EXPECT_EQ(LessonScript(), nullptr);
    EXPECT_EQ(Starts(), NoStarts());
    EXPECT_TRUE(LeftNothingBehind());
}

// With no private runtime directory and a temporary directory that is not
// there, the file has nowhere to go, whoever runs the test.
TEST_F(LoadLessonsTest, UncreatableTemporaryFileLeavesNoScript) {
    // With XDG_RUNTIME_DIR unset and TMPDIR pointing at a directory that does not exist, the
    // message names the path loading would have used, with its directory pattern still unfilled.
    WriteLessonFile(Lines{"~tFirst", "Text"});
    const std::string missing = temporary_.File("missing");
    const ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedEnvironment missingTemporary("TMPDIR", missing);
    try {
        LoadLessons(dir_.Dir());
        FAIL() << "no failure raised";
    } catch (const EFCreateError& failure) {
        EXPECT_EQ(failure.Message(),
                  "Cannot create file " + missing + "/ostrel-XXXXXX/~003dr41.tmp");
    }
    EXPECT_EQ(LessonScript(), nullptr);
    EXPECT_EQ(Starts(), NoStarts());
    EXPECT_TRUE(LeftNothingBehind());
}

// A program installed for everyone sits in a directory that its users cannot
// write to; loading adds nothing there, whoever runs it.
TEST_F(LoadLessonsTest, ReadOnlyProgramDirectoryIsLeftAsItIs) {
    namespace fs = std::filesystem;
    WriteLessonFile(Lines{"~tFirst", "Text"});
    // Read and search only, so nothing can be created beside the program. Write access is given
    // back before the checks so that a failing check does not leave the directory locked for
    // cleanup.
    fs::permissions(dir_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    LoadLessons(dir_.Dir());
    fs::permissions(dir_.Path(), fs::perms::owner_all);
    EXPECT_EQ(LoadedLines(), (Lines{"~tFirst", "Text"}));
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
        entries.push_back(entry.path().filename());
    // The listing must be exactly the lesson file: no temporary file was made there, not even
    // briefly kept.
    EXPECT_EQ(entries, std::vector<fs::path>{"Ostrel.bin"});
    EXPECT_TRUE(LeftNothingBehind());
}

// Links planted at the temporary file's name, beside the program and in the
// runtime directory, lead nowhere: loading neither follows nor removes them.
TEST_F(LoadLessonsTest, PlantedLinksAreNeitherFollowedNorRemoved) {
    TempDir elsewhere;
    const std::string precious = elsewhere.File("precious.txt");
    WriteBytes(precious, "must stay as it is");
    // One link stands beside the program and one in the runtime directory, both pointing at a file
    // outside either.
    const std::string planted[] = {TempFile(), runtime_.File("~003dr41.tmp")};
    for (const std::string& link : planted)
        std::filesystem::create_symlink(precious, link);
    WriteLessonFile(Lines{"~tNew", "Text"});
    LoadLessons(dir_.Dir());
    EXPECT_EQ(LoadedLines(), (Lines{"~tNew", "Text"}));
    EXPECT_EQ(ReadBytes(precious), "must stay as it is");
    for (const std::string& link : planted)
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
}

// A second copy of the program starting while the first still loads uses a
// file of its own: the first one's file keeps its text, and stays.
TEST_F(LoadLessonsTest, AnotherRunsTemporaryFileIsNotShared) {
    // Holds a file under the same temporary name for the whole test, as a concurrent run would.
    // Loading must still succeed and leave that file's text unchanged.
    const PrivateTempFile otherRun("~003dr41.tmp");
    WriteBytes(otherRun.Path(), "~tOther run\r\nits text\r\n");
    WriteLessonFile(Lines{"~tNew", "Text"});
    LoadLessons(dir_.Dir());
    EXPECT_EQ(LoadedLines(), (Lines{"~tNew", "Text"}));
    EXPECT_EQ(ReadBytes(otherRun.Path()), "~tOther run\r\nits text\r\n");
}

// Two loads at once, from two programs with different lessons, as two copies
// of Ostrel started together would run them: each reads only its own text.
TEST_F(LoadLessonsTest, TwoLoadsAtOnceEachReadTheirOwnText) {
    // The second program directory lies inside the first but has its own, different lesson file.
    const std::string otherProgram = dir_.Dir() + "other/";
    std::filesystem::create_directory(otherProgram);
    WriteLessonFile(Lines{"~tFirst program", "Text"});
    WriteBytes(otherProgram + "Ostrel.bin",
               EncodeLessonBytes("~tSecond program\r\nOther text\r\n", LessonInitialKey));
    // Repeats the steps of a load 50 times with its own temporary file, keeping the lines in a
    // local list instead of the single script LessonScript returns. It reports false at the first
    // round whose line count or first line belongs to the other program.
    auto loadRepeatedly = [](const std::string& programDir, const Lines& expected) {
        for (int round = 0; round < 50; ++round) {
            const PrivateTempFile deciphered("~003dr41.tmp");
            DecodeLessonFile(programDir + "Ostrel.bin", deciphered.Path(), LessonInitialKey);
            TStringList lines;
            lines.LoadFromFile(deciphered.Path());
            if (lines.Count() != int(expected.size()) || lines[0] != expected[0])
                return false;
        }
        return true;
    };
    // std::launch::async runs the second loop on another thread while this one runs the first. get
    // waits for it and returns its result.
    auto second = std::async(std::launch::async, loadRepeatedly, otherProgram,
                             Lines{"~tSecond program", "Other text"});
    EXPECT_TRUE(loadRepeatedly(dir_.Dir(), Lines{"~tFirst program", "Text"}));
    EXPECT_TRUE(second.get());
    // Checked after both loops end: every temporary file from both threads must be gone by then.
    EXPECT_TRUE(LeftNothingBehind());
}

// Folder names are bytes as the file system holds them, whatever they spell:
// UTF-8 in Cyrillic or with accents, blanks, or bytes that are no UTF-8 at all.
class ProgramFolderName : public LoadLessonsTest,
                          public testing::WithParamInterface<const char*> {};

// The folder path is passed with a trailing "/", the same form Dir gives, since the lesson file
// name is appended to it.
TEST_P(ProgramFolderName, LessonsLoadFromIt) {
    const std::filesystem::path folder = dir_.Path() / GetParam();
    std::filesystem::create_directory(folder);
    WriteBytes((folder / "Ostrel.bin").string(),
               EncodeLessonBytes("~tFirst\r\nText\r\n", LessonInitialKey));
    LoadLessons(folder.string() + "/");
    EXPECT_EQ(LoadedLines(), (Lines{"~tFirst", "Text"}));
    EXPECT_TRUE(LeftNothingBehind());
}

// The failure message must repeat the folder's bytes exactly, including the one that is not valid
// UTF-8.
TEST_P(ProgramFolderName, AMissingLessonFileIsNamedByItsBytes) {
    const std::string folder = dir_.Dir() + GetParam() + "/";
    std::filesystem::create_directory(folder);
    try {
        LoadLessons(folder);
        FAIL() << "no failure raised";
    } catch (const EFOpenError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot open file " + folder + "Ostrel.bin");
    }
}

// Names come from the index because the parameters hold characters a test name cannot. The order
// must match the values listed at the instantiation, and at throws if there are more values than
// names.
std::string FolderCaseName(const testing::TestParamInfo<const char*>& info) {
    const std::array<const char*, 4> names{"Cyrillic", "Accents", "Blanks", "NotUtf8"};
    return names.at(info.index);
}

INSTANTIATE_TEST_SUITE_P(Names, ProgramFolderName,
                         testing::Values("Уроки программирования", "café déjà", "  blanks  around ",
                                         "caf\xE9 in Latin-1"),
                         FolderCaseName);

// An empty plain text enciphers to an empty file. Loading it still creates a script, with zero
// lines, unlike a failed load, which leaves nullptr.
TEST_F(LoadLessonsTest, EmptyLessonFileGivesAnEmptyScript) {
    WriteLessonFile(std::string());
    LoadLessons(dir_.Dir());
    ASSERT_NE(LessonScript(), nullptr);
    EXPECT_EQ(LessonScript()->Count(), 0);
    EXPECT_EQ(Starts(), NoStarts());
    EXPECT_TRUE(LeftNothingBehind());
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

// A title on the last line is not recorded, so a single-line file has no section. A bare "~t"
// counts, while "~" alone, "~T" and the other markers do not.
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

// Fifty titles fill entries 1 to 50 with starts 0 to 98, and the 50th title already brings one
// notice.
TEST_F(LoadLessonsTest, FiftyTitlesAreAllRecordedWithOneMessage) {
    WriteLessonFile(Titles(50));
    LoadLessons(dir_.Dir());
    for (int section = 1; section <= 50; ++section)
        EXPECT_EQ(SectionStarts(section), 2 * (section - 1)) << "section " << section;
    EXPECT_EQ(OverflowMessages(), 1);
}

// From the 50th title on, each title gets a notice and overwrites entry 50. Titles 50, 51 and 52
// give three notices, and entry 50 ends as title 52's line, 2 * 51 = 102.
TEST_F(LoadLessonsTest, LaterTitlesOverwriteTheLastEntryWithAMessageEach) {
    WriteLessonFile(Titles(52));
    LoadLessons(dir_.Dir());
    for (int section = 1; section <= 49; ++section)
        EXPECT_EQ(SectionStarts(section), 2 * (section - 1)) << "section " << section;
    EXPECT_EQ(SectionStarts(50), 2 * 51);
    EXPECT_EQ(OverflowMessages(), 3);
}

// Message boxes, whether in a window or one themselves.
int MessageBoxesAlive() {
    int alive = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        alive += int(window->findChildren<QMessageBox*>().size()) +
                 (qobject_cast<QMessageBox*>(window) ? 1 : 0);
    return alive;
}

// Many titles past the limit, with the program's real boxes: each box is gone
// before the next one comes, so a long run of them holds no more windows and
// no more memory than one.
TEST_F(LoadLessonsTest, EachRealOverflowBoxIsGoneBeforeTheNextComes) {
    WriteLessonFile(Titles(300));
    // Taking the recorder out puts the real dialogs in use. Its pointer is kept and reinstalled
    // after loading, before the fixture's destructor restores the original.
    DialogService* const scripted = InstallDialogService(nullptr);
    int answered = 0;
    int mostBoxes = 0;
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    auto mostWindows = windowsBefore;
    QTimer answerer;
    // A zero-interval timer fires whenever an event loop is idle, including the loop each modal
    // box runs. It looks for a message box in the active modal window, records how many boxes and
    // windows exist, then clicks the first button.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        auto* box = window ? window->findChild<QMessageBox*>() : nullptr;
        if (!box)
            return;
        mostBoxes = std::max(mostBoxes, MessageBoxesAlive());
        mostWindows = std::max(mostWindows, QApplication::topLevelWidgets().size());
        ++answered;
        box->buttons().front()->click();
    });
    answerer.start(0);
    LoadLessons(dir_.Dir());
    answerer.stop();
    InstallDialogService(scripted);
    // Titles 50 through 300 each show a box: 300 - 49 = 251. Entry 50 ends as title 300's line, 2
    // * 299 = 598.
    EXPECT_EQ(answered, 300 - 49);
    // At most one box existed at any moment, and at most one window beyond those present before.
    // Once loading returns, no box and no extra window remains.
    EXPECT_EQ(mostBoxes, 1);
    EXPECT_LE(mostWindows, windowsBefore + 1);
    EXPECT_EQ(MessageBoxesAlive(), 0);
    EXPECT_LE(QApplication::topLevelWidgets().size(), windowsBefore);
    EXPECT_EQ(SectionStarts(50), 2 * 299);
}

// After a successful load, ResetLessons drops the script to nullptr and zeroes every section
// start.
TEST_F(LoadLessonsTest, ResetForgetsTheScript) {
    WriteLessonFile(Lines{"~tA", "b"});
    LoadLessons(dir_.Dir());
    ResetLessons();
    EXPECT_EQ(LessonScript(), nullptr);
    EXPECT_EQ(Starts(), NoStarts());
}

} // namespace
