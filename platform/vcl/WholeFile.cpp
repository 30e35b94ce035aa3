#include "platform/vcl/WholeFile.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

bool WriteFileWhole(const fs::path& target, const std::string& text) {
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

namespace {

// Ostrel's folder under the XDG base directory named by variable, else under
// the home folder's fallback for it.
fs::path OstrelDirectory(const char* variable, const fs::path& fallback) {
    const char* base = std::getenv(variable);
    if (base && fs::path(base).is_absolute())
        return fs::path(base) / "ostrel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / fallback / "ostrel";
    return {};
}

} // namespace

fs::path UserDataDirectory() {
    return OstrelDirectory("XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path UserConfigDirectory() {
    return OstrelDirectory("XDG_CONFIG_HOME", ".config");
}
