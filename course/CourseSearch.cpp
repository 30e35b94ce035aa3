/*
 * Walks the lesson script once, keeping track of the section and screen each line belongs to: a
 * title line opens a section at screen 1, and a break or section end starts the next screen on the
 * following line. Only text and short lines after the first title are searched. Each screen yields
 * at most its first matching line, as an excerpt.
 */
#include "course/CourseSearch.h"

#include "basic/Value.h"
#include "course/Exercises.h"
#include "lessons/BTutor.h"


namespace course {

namespace {

constexpr std::size_t ExcerptLength = 70;

// An excerpt short enough for one line of a list, cut at a blank.
std::string Excerpt(const std::string& line) {
    std::string text = Trimmed(line);
    if (text.size() <= ExcerptLength)
        return text;
    const auto cut = text.rfind(' ', ExcerptLength);
    // A line whose last blank up to position 70 is at 50 keeps 50 characters plus " ..."; if the
    // only blanks lie before 35, it is cut hard at 70.
    return text.substr(0, cut == std::string::npos || cut < ExcerptLength / 2 ? ExcerptLength : cut) + " ...";
}

} // namespace

std::vector<FoundPlace> FindInCourse(const TStringList& script, const std::string& word) {
    std::vector<FoundPlace> places;
    const std::string wanted = basic::LowerCase(Trimmed(word));
    if (wanted.empty())
        return places;
    FoundPlace screen{0, "", 0, 0, ""};
    bool found = false;
    for (int i = 0; i < script.Count(); ++i) {
        const std::string& line = script[i];
        switch (LineKind(line)) {
        case lkTitle:
            screen = {screen.section + 1, line.substr(2), 1, i, ""};
            found = false;
            continue;
        case lkBreak:
        case lkSectionEnd:
            ++screen.screen;
            screen.screenStart = i + 1;
            found = false;
            continue;
        case lkCodeHeader:
        case lkPause: continue;
        case lkText:
        case lkShort: break;
        }
        if (screen.section == 0 || found || basic::LowerCase(line).find(wanted) == std::string::npos)
            continue;
        found = true;
        places.push_back(screen);
        places.back().excerpt = Excerpt(line);
    }
    return places;
}

} // namespace course
