#pragma once
// Files that are written whole or not at all, for what Ostrel keeps for the
// learner between runs (edits, progress), and where that lives.

#include <filesystem>
#include <string>

// Writes the whole text to a file beside the target, flushes it to the disk,
// then renames it over the target: the target holds the old text or the new,
// never a part. False when any step failed; the target is then unchanged.
bool WriteFileWhole(const std::filesystem::path& target, const std::string& text);

// $XDG_DATA_HOME/ostrel (an absolute XDG_DATA_HOME only), else
// ~/.local/share/ostrel; empty when neither can be found.
std::filesystem::path UserDataDirectory();
