#include "platform/vcl/PrivateTempFile.h"

#include "platform/vcl/Exception.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

const std::string DirectoryTemplate = "ostrel-XXXXXX";

// The runtime directory is meant to be the user's own; it is used only when it
// is, because the files put there hold text that must not be read by others.
bool IsPrivateDirectory(const char* path) {
    struct stat status {};
    return path && path[0] == '/' && lstat(path, &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string WithSeparator(std::string directory) {
    if (directory.back() != '/')
        directory += '/';
    return directory;
}

std::string PrivateTempBase() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsPrivateDirectory(runtime))
        return WithSeparator(runtime);
    const char* temporary = std::getenv("TMPDIR");
    if (temporary && temporary[0] == '/')
        return WithSeparator(temporary);
    return "/tmp/";
}

} // namespace

PrivateTempFile::PrivateTempFile(const std::string& name) {
    const std::string pattern = PrivateTempBase() + DirectoryTemplate;
    std::vector<char> directory(pattern.begin(), pattern.end());
    directory.push_back('\0');
    if (!mkdtemp(directory.data()))
        throw EFCreateError("Cannot create file " + pattern + "/" + name);
    directory_ = directory.data();
    path_ = directory_ + "/" + name;
}

PrivateTempFile::~PrivateTempFile() {
    unlink(path_.c_str());
    rmdir(directory_.c_str());
}
