#pragma once
// Line kinds of the lesson script, and the tutor's millisecond wait.

#include <string>

// The kind of one lesson line, decided by its first two characters.
enum LineKind {
    lkText = 0,
    lkTitle,      // "~t": the rest of the line is the title text
    lkCodeHeader, // "~c": the last two characters are the demo number
    lkBreak,      // "~b": ends the screen
    lkPause,      // "~p": stops within the screen
    lkSectionEnd, // "~s": ends the last section of an index page; "~s!" offers only the return
    lkShort,      // fewer than two characters: shown like text
};

// Classifies a line. The function shares its name with the type, so where both
// are visible the type is written `enum LineKind` (or the result taken as auto).
enum LineKind LineKind(const std::string& line);

// Blocks for more than ms milliseconds of the tick counter without handling
// any window message: the window neither repaints nor takes input meanwhile.
void Delay(int ms);
