#pragma once
// The lesson script, loaded once at start-up from the enciphered lesson file
// beside the executable, and the line index at which each section starts.
// Both are read-only once loaded.

#include "platform/vcl/Classes.h"
#include "platform/win/WinTypes.h"

#include <string>

inline constexpr int MaxSections = 50;

// Deciphers programDir + "Ostrel.bin" into a private temporary file
// "~003dr41.tmp", loads that as the lesson script, deletes it and records the
// section starts. programDir ends in a path separator. A file that cannot be
// opened or created raises EFOpenError or EFCreateError, and the remaining
// steps are left undone; the temporary file never stays behind.
void LoadLessons(const std::string& programDir);

// The lesson lines, or null when loading never got as far as creating them.
const TStringList* LessonScript();

// The line index of section n's title, n from 1 to MaxSections; 0 for a
// section without a title line.
LONG SectionStarts(int section);

// Back to the state before loading: no script, every section start 0.
void ResetLessons();
