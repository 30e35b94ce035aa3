/*
 * Path helpers split only at '/', and the file helpers pass a std::error_code to every filesystem
 * call, so failures come back as false instead of exceptions.
 */
#include "platform/vcl/SysUtils.h"

#include <algorithm>
#include <filesystem>

std::string ExtractFilePath(const std::string& fileName) {
    // For "lessons/guess.bas" the last '/' is at 7, so the path is "lessons/" and the name
    // "guess.bas"; a name without '/' gives an empty path and the whole name.
    const std::size_t separator = fileName.rfind('/');
    return separator == std::string::npos ? std::string() : fileName.substr(0, separator + 1);
}

std::string ExtractFileName(const std::string& fileName) {
    const std::size_t separator = fileName.rfind('/');
    return separator == std::string::npos ? fileName : fileName.substr(separator + 1);
}

bool DeleteFile(const std::string& fileName) {
    std::error_code error;
    // With an error_code, a failed status check reports false rather than throwing, and removal is
    // still attempted.
    if (std::filesystem::is_directory(fileName, error))
        return false;
    return std::filesystem::remove(fileName, error);
}

bool FileExists(const std::string& fileName) {
    std::error_code error;
    const auto status = std::filesystem::status(fileName, error);
    // A missing file and a failed status call both give a status for which exists() is false.
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::string IntToStr(int value) {
    return std::to_string(value);
}

std::string UpperCase(const std::string& text) {
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return upper;
}
