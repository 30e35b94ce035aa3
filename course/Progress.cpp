/*
 * Keeps two sets of names, the lessons read and the exercises solved, loaded line by line from a
 * file and written back whole after each change. Every change passes through Changed, which saves
 * and then tells each registered watcher. CourseProgress hands out one shared instance: one set by
 * InstallProgress, or else one made on first use from the default file.
 */
#include "course/Progress.h"

#include "platform/vcl/WholeFile.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace course {

namespace {

// One fact a line: "read <lesson title>" or "solved <exercise name>". Lines
// of any other kind are passed over, so that a later Ostrel may add some.
const std::string ReadMark = "read ";
const std::string SolvedMark = "solved ";

std::vector<ProgressWatcher*> watchers;
Progress* installed = nullptr;
std::unique_ptr<Progress> learners;

} // namespace

Progress::Progress(fs::path file) : file_(std::move(file)) {
    if (file_.empty())
        return;
    // A missing or unreadable file leaves both sets empty, since the loop then reads no line.
    std::ifstream in(file_, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // Dropping the carriage return of a CR LF ending makes the stored name match the one that
        // was marked.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // rfind at position 0 tests for a prefix, so "read Loops" stores "Loops".
        if (line.rfind(ReadMark, 0) == 0)
            read_.insert(line.substr(ReadMark.size()));
        else if (line.rfind(SolvedMark, 0) == 0)
            solved_.insert(line.substr(SolvedMark.size()));
    }
}

fs::path Progress::DefaultFile() {
    const fs::path data = UserDataDirectory();
    return data.empty() ? fs::path() : data / "progress";
}

void Progress::MarkRead(const std::string& lessonTitle) {
    // Only a name not held yet causes a save and a notice; marking the same lesson twice does
    // nothing.
    if (read_.insert(lessonTitle).second)
        Changed();
}

void Progress::MarkSolved(const std::string& exerciseName) {
    if (solved_.insert(exerciseName).second)
        Changed();
}

void Progress::Forget() {
    read_.clear();
    solved_.clear();
    Changed();
}

void Progress::Changed() {
    if (!file_.empty()) {
        std::string text;
        for (const std::string& lesson : read_)
            text += ReadMark + lesson + "\n";
        for (const std::string& exercise : solved_)
            text += SolvedMark + exercise + "\n";
        std::error_code error;
        // An existing directory is no error; a failure here or in the write sets saveFailed_,
        // while the sets keep the change in memory.
        fs::create_directories(file_.parent_path(), error);
        saveFailed_ = error || !WriteFileWhole(file_, text);
    }
    // A copy: a watcher may stop watching while it is told.
    const std::vector<ProgressWatcher*> told = watchers;
    for (ProgressWatcher* watcher : told)
        watcher->ProgressChanged();
}

void WatchProgress(ProgressWatcher* watcher) {
    watchers.push_back(watcher);
}

void UnwatchProgress(ProgressWatcher* watcher) {
    watchers.erase(std::remove(watchers.begin(), watchers.end(), watcher), watchers.end());
}

Progress& CourseProgress() {
    if (installed)
        return *installed;
    // The learner's own progress is made once and stays loaded while another is installed, so
    // installing null brings it back unchanged.
    if (!learners)
        learners = std::make_unique<Progress>(Progress::DefaultFile());
    return *learners;
}

void InstallProgress(Progress* progress) {
    installed = progress;
}

} // namespace course
