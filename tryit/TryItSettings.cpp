/*
 * Reads and writes the Try-it window's remembered state as integers and strings in two sections of
 * an ini file. Values that were never written, or that are out of range, count as absent. The
 * recent-file list lives in a fixed set of numbered keys. Every change to it reads the list, edits
 * it in memory, and rewrites all the slots, blanking the unused ones.
 */
#include "tryit/TryItSettings.h"

#include <algorithm>

namespace {

const std::string WindowSection = "TryIt";
const std::string RecentSection = "RecentFiles";
// Marks a setting that was never written.
constexpr int Missing = -1;

// Keys count from 1: index 0 is File1 and index 5 is File6.
std::string RecentIdent(int index) {
    return "File" + std::to_string(index + 1);
}

} // namespace

TryItSettings::TryItSettings(const std::string& fileName) : ini_(fileName) {}

std::optional<RECT> TryItSettings::WindowBounds() const {
    const int width = ini_.ReadInteger(WindowSection, "Width", Missing);
    const int height = ini_.ReadInteger(WindowSection, "Height", Missing);
    // A zero or negative size is treated like a missing one. Left and top fall back to 0 only once
    // a size is known.
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const int left = ini_.ReadInteger(WindowSection, "Left", 0);
    const int top = ini_.ReadInteger(WindowSection, "Top", 0);
    return RECT{left, top, left + width, top + height};
}

bool TryItSettings::Maximised() const {
    return ini_.ReadInteger(WindowSection, "Maximized", 0) != 0;
}

void TryItSettings::SetWindow(const RECT& normalBounds, bool maximised) {
    ini_.WriteInteger(WindowSection, "Left", normalBounds.left);
    ini_.WriteInteger(WindowSection, "Top", normalBounds.top);
    ini_.WriteInteger(WindowSection, "Width", normalBounds.width());
    ini_.WriteInteger(WindowSection, "Height", normalBounds.height());
    ini_.WriteInteger(WindowSection, "Maximized", maximised ? 1 : 0);
}

int TryItSettings::PointSize() const {
    // A negative stored value reads as 0, the same as none kept.
    return std::max(0, ini_.ReadInteger(WindowSection, "PointSize", 0));
}

void TryItSettings::SetPointSize(int points) {
    ini_.WriteInteger(WindowSection, "PointSize", points);
}

std::optional<POINT> TryItSettings::ProgramFormPlace() const {
    const int left = ini_.ReadInteger(WindowSection, "FormLeft", Missing);
    const int top = ini_.ReadInteger(WindowSection, "FormTop", Missing);
    // Either coordinate being negative, including the -1 of an absent key, gives no place.
    if (left < 0 || top < 0)
        return std::nullopt;
    return POINT{left, top};
}

void TryItSettings::SetProgramFormPlace(POINT place) {
    ini_.WriteInteger(WindowSection, "FormLeft", place.x);
    ini_.WriteInteger(WindowSection, "FormTop", place.y);
}

std::vector<std::string> TryItSettings::RecentFiles() const {
    std::vector<std::string> paths;
    for (int i = 0; i < RecentCount; ++i)
        if (std::string path = ini_.ReadString(RecentSection, RecentIdent(i), ""); !path.empty())
            paths.push_back(std::move(path));
    return paths;
}

void TryItSettings::AddRecentFile(const std::string& path) {
    std::vector<std::string> paths = RecentFiles();
    // Removing the path first keeps it from appearing twice; putting it at the front pushes the
    // oldest entry past the last slot, where SetRecentFiles drops it.
    std::erase(paths, path);
    paths.insert(paths.begin(), path);
    SetRecentFiles(paths);
}

void TryItSettings::ForgetRecentFile(const std::string& path) {
    std::vector<std::string> paths = RecentFiles();
    std::erase(paths, path);
    SetRecentFiles(paths);
}

void TryItSettings::SetRecentFiles(const std::vector<std::string>& paths) {
    for (int i = 0; i < RecentCount; ++i)
        ini_.WriteString(RecentSection, RecentIdent(i), std::size_t(i) < paths.size() ? paths[std::size_t(i)] : "");
}

bool TryItSettings::Save() {
    // Returns what UpdateFile reports for writing the ini file.
    return ini_.UpdateFile();
}
