#pragma once
// What the learner has done: the lessons read to their end and the exercises
// solved. Kept in one file under the user's data directory, written whole or
// not at all after each change; where it cannot be written, progress lasts
// until Ostrel ends.

#include <filesystem>
#include <set>
#include <string>

namespace course {

class Progress {
  public:
    // Reads the file, if there is one; an empty path keeps nothing on disk.
    explicit Progress(std::filesystem::path file);

    // $XDG_DATA_HOME/ostrel/progress, or ~/.local/share/ostrel/progress.
    static std::filesystem::path DefaultFile();

    bool IsRead(const std::string& lessonTitle) const { return read_.count(lessonTitle) > 0; }
    bool IsSolved(const std::string& exerciseName) const { return solved_.count(exerciseName) > 0; }
    // Each change is saved at once and told to the watchers.
    void MarkRead(const std::string& lessonTitle);
    void MarkSolved(const std::string& exerciseName);
    // Nothing read, nothing solved.
    void Forget();

    // Whether the last change could not be written to the file.
    bool SaveFailed() const { return saveFailed_; }
    const std::filesystem::path& File() const { return file_; }

  private:
    void Changed();

    std::filesystem::path file_;
    std::set<std::string> read_;
    std::set<std::string> solved_;
    bool saveFailed_ = false;
};

// A window that shows progress, told after every change.
class ProgressWatcher {
  public:
    virtual void ProgressChanged() = 0;

  protected:
    ProgressWatcher() = default;
    ~ProgressWatcher() = default;
    ProgressWatcher(const ProgressWatcher&) = default;
    ProgressWatcher& operator=(const ProgressWatcher&) = default;
};

void WatchProgress(ProgressWatcher* watcher);
void UnwatchProgress(ProgressWatcher* watcher);

// The progress of this run: the learner's own file, read when first asked
// for, unless a test has installed another; null puts the learner's back.
Progress& CourseProgress();
void InstallProgress(Progress* progress);

} // namespace course
