/*
 * Writes files whole with POSIX calls: the text goes to a ".new" sibling, which is flushed, closed
 * and then renamed over the target. It also picks the per-user data directory from the XDG and
 * HOME environment variables.
 */
#include "platform/vcl/WholeFile.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

bool WriteFileWhole(const fs::path& target, const std::string& text) {
    // For "progress.txt" the temporary is "progress.txt.new" in the same directory, so the rename
    // stays on one file system; O_TRUNC empties any leftover from an earlier run.
    const fs::path temporary = target.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    // write may accept fewer bytes than asked, so the loop resumes at the offset reached; a zero
    // or negative return gives up and removes the temporary.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += std::size_t(n);
    }
    // fsync runs before the rename so the new bytes are on disk before they take the target's
    // name; a failed close also counts as failure.
    const bool flushed = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !flushed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

fs::path UserDataDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require; an empty HOME
    // counts as missing.
    if (dataHome && fs::path(dataHome).is_absolute())
        base = dataHome;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        return {};
    return base / "ostrel";
}
