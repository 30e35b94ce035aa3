#include "tryit/EditStore.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Writes the whole text to a file beside the target, flushes it to the disk,
// then renames it over the target: the target holds the old text or the new,
// never a part.
bool WriteWhole(const fs::path& target, const std::string& text) {
    const fs::path temporary = target.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += std::size_t(n);
    }
    const bool flushed = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !flushed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

EditStore::EditStore(fs::path directory) : directory_(std::move(directory)) {}

fs::path EditStore::DefaultDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (dataHome && fs::path(dataHome).is_absolute())
        base = dataHome;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        return {};
    return base / "ostrel" / "edits";
}

std::string EditStore::KeyOf(const std::string& exampleCode) {
    // FNV-1a, 64 bits.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : exampleCode) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

fs::path EditStore::FileOf(const std::string& name) const {
    return directory_ / name;
}

std::optional<std::string> EditStore::Read(const std::string& name) const {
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
    if (!directory_.empty()) {
        fs::create_directories(directory_, error);
        if (!error && WriteWhole(FileOf(name), text)) {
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
    std::istringstream text(Read(key + ".breakpoints").value_or(""));
    for (int line; text >> line;)
        if (line > 0)
            lines.insert(line);
    return lines;
}

bool EditStore::SaveBreakpoints(const std::string& key, const std::set<int>& lines) {
    std::string text;
    for (int line : lines)
        text += std::to_string(line) + "\n";
    return Write(key + ".breakpoints", text);
}

void EditStore::Forget(const std::string& key) {
    for (const std::string& name : {key + ".bas", key + ".breakpoints"}) {
        unsaved_.erase(name);
        if (directory_.empty())
            continue;
        std::error_code error;
        fs::remove(FileOf(name), error);
    }
}
