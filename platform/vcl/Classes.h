#pragma once
// String lists and memory streams of the class library: just what loading and
// enciphering the lesson file need. Texts are 8-bit bytes, never converted.

#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

// An ordered list of lines, indexed from 0.
class TStringList {
  public:
    int Count() const { return int(lines_.size()); }
    const std::string& Strings(int index) const { return lines_.at(std::size_t(index)); }
    const std::string& operator[](int index) const { return Strings(index); }
    void Add(const std::string& line) { lines_.push_back(line); }
    void Clear() { lines_.clear(); }

    // Replaces the list with the file's lines. A line ends at CR LF, a lone CR
    // or a lone LF; a break at the very end adds no empty line; the text stops
    // at the first NUL byte. Raises EFOpenError "Cannot open file %s".
    void LoadFromFile(const std::string& fileName);

  private:
    std::vector<std::string> lines_;
};

// A growable byte buffer with a read/write position.
class TMemoryStream {
  public:
    // The whole file becomes the buffer, positioned at its start.
    // Raises EFOpenError "Cannot open file %s".
    void LoadFromFile(const std::string& fileName);
    // Creates or truncates the file and writes the whole buffer.
    // Raises EFCreateError "Cannot create file %s".
    void SaveToFile(const std::string& fileName) const;
    // As SaveToFile, for a file that no one else may read or swap: it is made
    // afresh, owner-only (0600), replacing a plain file of that name. Anything
    // else at the name, a symbolic link above all (even a dangling one), raises
    // EFCreateError and is left as it is.
    void SaveToPrivateFile(const std::string& fileName) const;

    // Copy up to count bytes from the position on; returns how many were copied.
    int Read(void* buffer, int count);
    // Stores count bytes at the position, growing the buffer as needed.
    int Write(const void* buffer, int count);

    int Size() const { return int(bytes_.size()); }
    // The buffer itself, for working on its bytes in place.
    BYTE* Memory() { return bytes_.data(); }
    int Position() const { return position_; }

  private:
    std::vector<BYTE> bytes_;
    int position_ = 0;
};
