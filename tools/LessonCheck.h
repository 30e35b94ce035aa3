#pragma once
// Checks a lesson script before it is enciphered into Ostrel.bin: its titles
// against the index's topics, the section ends at the ends of the index pages,
// the demo numbers of the code blocks, and whether screens and code blocks fit
// their panes of the tutor window.

#include "platform/vcl/Classes.h"

#include <string>
#include <vector>

struct LessonProblem {
    int line; // from 1, as an editor counts
    std::string message;
};

// The problems in line order; none for a script the program can show as meant.
std::vector<LessonProblem> CheckLessonScript(const TStringList& script);
