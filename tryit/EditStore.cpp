/*
 * Keeps a learner's edited code and breakpoints for each example as two files in one directory,
 * named by the example's key plus ".bas" or ".breakpoints". Read and Write are the only paths to
 * disk. A write that fails leaves the text in unsaved_, and Read looks there first, so the copy in
 * memory shadows the file until a later write succeeds or Forget drops it. An empty directory path
 * makes the store keep everything in memory only.
 */
#include "tryit/EditStore.h"

#include "platform/vcl/WholeFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

EditStore::EditStore(fs::path directory) : directory_(std::move(directory)) {}

fs::path EditStore::DefaultDirectory() {
    // An empty data directory gives an empty path, and Read, Write and Forget then never touch the
    // disk.
    const fs::path data = UserDataDirectory();
    return data.empty() ? fs::path() : data / "edits";
}

std::string EditStore::KeyOf(const std::string& exampleCode) {
    // FNV-1a, 64 bits.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : exampleCode) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits plus the terminating null; %016llx pads with zeros so every key has the
    // same length, e.g. a hash of 0x1f gives "000000000000001f".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

fs::path EditStore::FileOf(const std::string& name) const {
    return directory_ / name;
}

std::optional<std::string> EditStore::Read(const std::string& name) const {
    // A text in unsaved_ exists only after a failed write, so it is newer than any file on disk
    // and must win.
    if (const auto it = unsaved_.find(name); it != unsaved_.end())
        return it->second;
    if (directory_.empty())
        return std::nullopt;
    std::ifstream in(FileOf(name), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool EditStore::Write(const std::string& name, const std::string& text) {
    std::error_code error;
    // A failed directory creation or file write falls through to keep the text in memory and
    // return false; a success erases the memory copy so later reads come from the file.
    if (!directory_.empty()) {
        fs::create_directories(directory_, error);
        if (!error && WriteFileWhole(FileOf(name), text)) {
            unsaved_.erase(name);
            return true;
        }
    }
    unsaved_[name] = text;
    return false;
}

std::optional<std::string> EditStore::Load(const std::string& key) const {
    return Read(key + ".bas");
}

bool EditStore::Save(const std::string& key, const std::string& code) {
    return Write(key + ".bas", code);
}

std::set<int> EditStore::LoadBreakpoints(const std::string& key) const {
    std::set<int> lines;
    // A missing edit reads as empty text and so gives no breakpoints; reading stops at the first
    // token that is not an integer, and numbers below 1 are skipped, e.g. "3\n0\n7" gives {3, 7}.
    std::istringstream text(Read(key + ".breakpoints").value_or(""));
    for (int line; text >> line;)
        if (line > 0)
            lines.insert(line);
    return lines;
}

bool EditStore::SaveBreakpoints(const std::string& key, const std::set<int>& lines) {
    std::string text;
    // The set iterates in ascending order, so the file lists one line number per line, smallest
    // first.
    for (int line : lines)
        text += std::to_string(line) + "\n";
    return Write(key + ".breakpoints", text);
}

void EditStore::Forget(const std::string& key) {
    // Both the memory copy and the file go; the error_code overload of remove keeps a file that
    // was never written from throwing.
    for (const std::string& name : {key + ".bas", key + ".breakpoints"}) {
        unsaved_.erase(name);
        if (directory_.empty())
            continue;
        std::error_code error;
        fs::remove(FileOf(name), error);
    }
}
