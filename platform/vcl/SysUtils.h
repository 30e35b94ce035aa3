#pragma once
// Run-time helpers of the class library for file names, files and texts.

#include <string>

// The directory part of a path including its final separator; empty when the
// path has no separator.
std::string ExtractFilePath(const std::string& fileName);
// The part of a path after its last separator ("guess.bas").
std::string ExtractFileName(const std::string& fileName);
// Removes a file (never a directory); true when it was removed.
bool DeleteFile(const std::string& fileName);
// True when a file (not a directory) of that name exists.
bool FileExists(const std::string& fileName);
// Decimal text with a minus sign for negative numbers.
std::string IntToStr(int value);
// Only the letters a to z change; other bytes, accented letters included, stay.
std::string UpperCase(const std::string& text);
