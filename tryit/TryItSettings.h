#pragma once
// What the Try-it window remembers from one run of Ostrel to the next: its
// place and size, whether it was maximised, the size of its text, where the
// learner put the program's form, and the program files opened last.

#include "platform/vcl/IniFiles.h"
#include "platform/win/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

class TryItSettings {
  public:
    // At most this many programs are offered under File.
    static constexpr int RecentCount = 6;

    explicit TryItSettings(const std::string& fileName);

    std::optional<RECT> WindowBounds() const;
    bool Maximised() const;
    void SetWindow(const RECT& normalBounds, bool maximised);
    // The text size of the editor and panes in points; 0 when none was kept.
    int PointSize() const;
    void SetPointSize(int points);
    std::optional<POINT> ProgramFormPlace() const;
    void SetProgramFormPlace(POINT place);
    // The newest first.
    std::vector<std::string> RecentFiles() const;
    void AddRecentFile(const std::string& path);
    void ForgetRecentFile(const std::string& path);

    // False when the settings could not be written; they last until Ostrel ends.
    bool Save();

  private:
    void SetRecentFiles(const std::vector<std::string>& paths);

    TIniFile ini_;
};
