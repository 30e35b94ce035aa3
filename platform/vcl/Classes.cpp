#include "platform/vcl/Classes.h"

#include "platform/vcl/Exception.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Messages name the file by its full path, so a relative name is expanded.
std::string FullPath(const std::string& fileName) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(fileName, error);
    return error ? fileName : full.string();
}

std::string ReadWholeFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    bool readable = file.is_open();
    std::string bytes;
    // A directory opens but fails on the first read, which the file buffer throws.
    try {
        if (readable)
            bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        readable = false;
    }
    if (!readable)
        throw EFOpenError("Cannot open file " + FullPath(fileName));
    return bytes;
}

// Writes the whole buffer to a file just opened (descriptor -1 when opening
// failed) and closes it.
void WriteAndClose(int descriptor, const std::string& fileName, const std::vector<BYTE>& bytes) {
    if (descriptor < 0)
        throw EFCreateError("Cannot create file " + FullPath(fileName));
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += std::size_t(count);
    }
    const bool closed = close(descriptor) == 0;
    if (written < bytes.size() || !closed)
        throw Exception("Stream write error");
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        const bool crLf = text.compare(end, 2, "\r\n") == 0;
        start = end + (crLf ? 2 : 1);
    }
    return lines;
}

} // namespace

void TStringList::LoadFromFile(const std::string& fileName) {
    lines_ = SplitLines(ReadWholeFile(fileName));
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    const std::string content = ReadWholeFile(fileName);
    bytes_.assign(content.begin(), content.end());
    position_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& fileName) const {
    WriteAndClose(open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), fileName,
                  bytes_);
}

void TMemoryStream::SaveToPrivateFile(const std::string& fileName) const {
    // Removing a plain leftover first lets the exclusive create below make a
    // new file of our own every time. Truncating in place could write into a
    // file someone else linked there, and a link or pipe put in its place
    // between the two steps makes the create fail instead.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(fileName, ignored)))
        std::filesystem::remove(fileName, ignored);
    WriteAndClose(
        open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600),
        fileName, bytes_);
}

int TMemoryStream::Read(void* buffer, int count) {
    const int available = std::clamp(Size() - position_, 0, std::max(count, 0));
    std::copy_n(bytes_.begin() + position_, available, static_cast<BYTE*>(buffer));
    position_ += available;
    return available;
}

int TMemoryStream::Write(const void* buffer, int count) {
    if (count <= 0)
        return 0;
    if (position_ + count > Size())
        bytes_.resize(std::size_t(position_ + count));
    std::copy_n(static_cast<const BYTE*>(buffer), count, bytes_.begin() + position_);
    position_ += count;
    return count;
}
