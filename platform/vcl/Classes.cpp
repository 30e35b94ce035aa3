#include "platform/vcl/Classes.h"

#include "platform/vcl/Exception.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Messages name the file by its full path, so a relative name is expanded.
std::string FullPath(const std::string& fileName) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(fileName, error);
    return error ? fileName : full.string();
}

// Reads the whole file a block at a time. Its size, when known, is reserved
// first so that the buffer never regrows.
template <class Bytes>
void ReadBlocks(std::filebuf& file, const std::string& fileName, Bytes& bytes) {
    std::error_code unknownSize;
    const std::uintmax_t size = std::filesystem::file_size(fileName, unknownSize);
    if (!unknownSize)
        bytes.reserve(size);
    std::array<typename Bytes::value_type, 1 << 16> block;
    for (;;) {
        const std::streamsize count =
            file.sgetn(reinterpret_cast<char*>(block.data()), std::streamsize(block.size()));
        if (count <= 0)
            return;
        bytes.insert(bytes.end(), block.begin(), block.begin() + count);
    }
}

// Bytes is std::string or std::vector<BYTE>.
template <class Bytes> Bytes ReadWholeFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    bool readable = file.is_open();
    Bytes bytes;
    // A directory opens but fails on the first read, which the file buffer throws.
    try {
        if (readable)
            ReadBlocks(*file.rdbuf(), fileName, bytes);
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

// Where the line from start ends: at its CR or LF, or at the end of the text.
// A plain scan, since find_first_of looks each character up in the set.
std::size_t LineEnd(std::string_view text, std::size_t start) {
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    return std::size_t(std::find_if(text.begin() + std::ptrdiff_t(start), text.end(), isBreak) -
                       text.begin());
}

// Calls take with each line of the text, without its break.
template <class Take> void ForEachLine(std::string_view text, Take take) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = LineEnd(text, start);
        take(text.substr(start, end - start));
        const bool crLf = text.compare(end, 2, "\r\n") == 0;
        start = end + (crLf ? 2 : 1);
    }
}

std::vector<std::string> SplitLines(std::string_view bytes) {
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    // Counted first, so that the list is made once at its full size: growing
    // it line by line would move every line again and again.
    std::size_t count = 0;
    ForEachLine(text, [&count](std::string_view) { ++count; });
    std::vector<std::string> lines;
    lines.reserve(count);
    ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

} // namespace

void TStringList::LoadFromFile(const std::string& fileName) {
    lines_ = SplitLines(ReadWholeFile<std::string>(fileName));
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    bytes_ = ReadWholeFile<std::vector<BYTE>>(fileName);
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
