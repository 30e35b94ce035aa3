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

fs::path EditStore::FileOf(const std::string& key) const {
    return directory_ / (key + ".bas");
}

std::optional<std::string> EditStore::Load(const std::string& key) const {
    if (const auto it = unsaved_.find(key); it != unsaved_.end())
        return it->second;
    if (directory_.empty())
        return std::nullopt;
    std::ifstream in(FileOf(key), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool EditStore::Save(const std::string& key, const std::string& code) {
    std::error_code error;
    if (!directory_.empty()) {
        fs::create_directories(directory_, error);
        if (!error && WriteWhole(FileOf(key), code)) {
            unsaved_.erase(key);
            return true;
        }
    }
    unsaved_[key] = code;
    return false;
}

void EditStore::Forget(const std::string& key) {
    unsaved_.erase(key);
    if (directory_.empty())
        return;
    std::error_code error;
    fs::remove(FileOf(key), error);
}
