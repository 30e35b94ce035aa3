#pragma once
// The stream cipher of the lesson file. Each byte is XORed with the high byte
// of a 16-bit key, and the key then advances with the enciphered byte, so both
// directions walk the same key sequence.

#include "platform/win/WinTypes.h"

#include <string>

// The three values of the cipher; Ostrel.bin must be enciphered with these.
inline constexpr WORD LessonInitialKey = 0x7C29;
inline constexpr WORD LessonKeyMultiplier = 0xA17B;
inline constexpr WORD LessonKeyAddend = 0x3E95;

// Deciphers the whole source file into the target file, creating or replacing
// it. The target holds the plain text, so it is made afresh for its owner only
// and never through a symbolic link (TMemoryStream::SaveToPrivateFile). Raises
// EFOpenError for the source and EFCreateError for the target.
void DecodeLessonFile(const std::string& source, const std::string& target, WORD initialKey);

// Enciphering, for authoring the lesson file.
std::string EncodeLessonBytes(const std::string& plain, WORD initialKey);
void EncodeLessonFile(const std::string& source, const std::string& target, WORD initialKey);
