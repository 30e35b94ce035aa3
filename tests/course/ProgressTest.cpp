// Progress kept across runs: what was read and solved survives a new Progress
// on the same file, is written whole, is forgotten on request, and lasts in
// memory where the file cannot be written; watchers hear of every change.

#include "course/Progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The directory name carries the process id, and it is removed both before and after each test, so
// every test starts with no progress file.
class ProgressTest : public testing::Test {
  protected:
    ProgressTest() : directory_(fs::temp_directory_path() / ("ostrel-progress-" + std::to_string(::getpid()))) {
        fs::remove_all(directory_);
    }
    ~ProgressTest() override { fs::remove_all(directory_); }

    // The file lies two levels below directory_, which is created empty, so Progress has to make
    // the directories itself for the saves to succeed.
    fs::path File() const { return directory_ / "ostrel" / "progress"; }
    std::string Written() const {
        std::ifstream in(File());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path directory_;
};

struct CountingWatcher : course::ProgressWatcher {
    int told = 0;
    void ProgressChanged() override { ++told; }
};

// The inner scope destroys the first Progress before the second one reads the file. Each mark is
// one "read" or "solved" line.
TEST_F(ProgressTest, WhatWasReadAndSolvedSurvivesANewStart) {
    {
        course::Progress progress(File());
        progress.MarkRead("Variables");
        progress.MarkSolved("grades");
        EXPECT_FALSE(progress.SaveFailed());
    }
    const course::Progress again(File());
    EXPECT_TRUE(again.IsRead("Variables"));
    EXPECT_TRUE(again.IsSolved("grades"));
    EXPECT_FALSE(again.IsRead("Constants"));
    EXPECT_FALSE(again.IsSolved("tickets"));
    EXPECT_EQ(Written(), "read Variables\nsolved grades\n");
    EXPECT_FALSE(fs::exists(File().string() + ".new")) << "the file is renamed into place";
}

// A fresh Progress on the same file also sees nothing, so Forget clears the file as well as
// memory.
TEST_F(ProgressTest, ForgettingStartsAfreshOnDiskToo) {
    course::Progress progress(File());
    progress.MarkRead("Variables");
    progress.Forget();
    EXPECT_FALSE(progress.IsRead("Variables"));
    EXPECT_FALSE(course::Progress(File()).IsRead("Variables"));
}

// The CRLF line still gives "Arithmetic" with no trailing "\r", and the unknown "stars" line is
// skipped.
TEST_F(ProgressTest, LinesOfOtherKindsAreLeftAlone) {
    fs::create_directories(File().parent_path());
    std::ofstream(File()) << "read Arithmetic\r\nstars 5\nsolved tickets\n";
    const course::Progress progress(File());
    EXPECT_TRUE(progress.IsRead("Arithmetic"));
    EXPECT_TRUE(progress.IsSolved("tickets"));
}

// A plain file named ostrel stands where a directory is needed, so saving fails, while the mark
// stays in memory.
TEST_F(ProgressTest, AFileThatCannotBeWrittenKeepsProgressUntilTheEnd) {
    fs::create_directories(directory_);
    std::ofstream(directory_ / "ostrel") << "a file where the directory should be";
    course::Progress progress(File());
    progress.MarkSolved("grades");
    EXPECT_TRUE(progress.SaveFailed());
    EXPECT_TRUE(progress.IsSolved("grades"));
}

// The first MarkRead and the MarkSolved notify; the repeated MarkRead does not. Forget comes after
// the watcher is removed, so the count is 2. Installing nullptr leaves no global progress behind
// for later tests.
TEST_F(ProgressTest, WatchersHearOfEachChangeButNotOfARepeat) {
    course::Progress progress(File());
    course::InstallProgress(&progress);
    CountingWatcher watcher;
    course::WatchProgress(&watcher);
    course::CourseProgress().MarkRead("Variables");
    course::CourseProgress().MarkRead("Variables");
    course::CourseProgress().MarkSolved("grades");
    course::UnwatchProgress(&watcher);
    course::CourseProgress().Forget();
    course::InstallProgress(nullptr);
    EXPECT_EQ(watcher.told, 2);
}

// The old value of the variable is restored afterwards, or the variable is unset if it was absent,
// so later tests see the environment unchanged.
TEST(ProgressFile, LivesUnderTheUsersDataDirectory) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string kept = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/data-home", 1);
    EXPECT_EQ(course::Progress::DefaultFile(), fs::path("/tmp/data-home/ostrel/progress"));
    if (old)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
