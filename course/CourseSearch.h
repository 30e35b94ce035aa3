#pragma once
// Finds a word in the whole course: every lesson's text and example code.
// Each screen that holds it is one place, named by its section and opened at
// the line where that screen begins.

#include "platform/vcl/Classes.h"

#include <string>
#include <vector>

namespace course {

struct FoundPlace {
    int section;          // from 1, as the index numbers topics
    std::string title;    // the section's title
    int screen;           // the screen's number within its section, from 1
    int screenStart;      // the line the screen begins at
    std::string excerpt;  // the first line of the screen that holds the word
};

// The places in script order, found without regard to capitals; none for a
// text of blanks only.
std::vector<FoundPlace> FindInCourse(const TStringList& script, const std::string& word);

} // namespace course
