#pragma once
// Text files that the user names: read whole, and written whole or not at all
// (the old file stays as it was when anything goes wrong). Paths are the file
// system's bytes.

#include <optional>
#include <string>

struct TextFileResult {
    bool ok = false;
    // Why it failed, in words for the user ("Permission denied").
    std::string error;
};

// The file's bytes; no value, with the reason, when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path, std::string& error);
TextFileResult WriteTextFileWhole(const std::string& path, const std::string& text);

// The user's documents folder, or the home folder where there is none.
std::string DocumentsDirectory();
