// Finding a word in the course: one place per screen that holds it, in text
// or code, whatever its capitals, named by section and screen.

#include "course/CourseSearch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Lines are added in order, so an index into the list is the same as the line's index in the
// vector; screenStart values refer to these indices.
TStringList Script(const std::vector<std::string>& lines) {
    TStringList script;
    for (const std::string& line : lines)
        script.Add(line);
    return script;
}

const TStringList Course = Script({
    "Notes for authors: Loop", // 0, before the first title: never found
    "~tFirst",                 // 1
    "A loop repeats.",         // 2
    "~p",
    "LOOP again on the same screen.", // 4
    "~b",
    "Nothing here.", // 6
    "~b",
    "~cExample 00", // 8
    "Do",
    "Loop", // 10
    "~p",
    "~s",
    "~tSecond", // 13
    "No loops? Loops.",
});

TEST(FindInCourse, ListsEachScreenThatHoldsTheWordOnce) {
    const std::vector<course::FoundPlace> places = course::FindInCourse(Course, "loop");
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].section, 1);
    EXPECT_EQ(places[0].title, "First");
    EXPECT_EQ(places[0].screen, 1);
    EXPECT_EQ(places[0].screenStart, 1);
    EXPECT_EQ(places[0].excerpt, "A loop repeats.");
    EXPECT_EQ(places[1].screen, 3) << "the code of the third screen";
    EXPECT_EQ(places[1].screenStart, 8);
    EXPECT_EQ(places[1].excerpt, "Loop");
    EXPECT_EQ(places[2].section, 2);
    EXPECT_EQ(places[2].title, "Second");
    EXPECT_EQ(places[2].screenStart, 13);
}

TEST(FindInCourse, FindsNothingForBlanksOrAnAbsentWord) {
    EXPECT_THAT(course::FindInCourse(Course, "   "), testing::IsEmpty());
    EXPECT_THAT(course::FindInCourse(Course, "authors"), testing::IsEmpty());
    EXPECT_EQ(course::FindInCourse(Course, "  same screen ").size(), 1u);
}

// The line holds 60 a's, " needle " and 40 b's. The excerpt ends at the blank after the match and
// adds "...", so all the b's are dropped.
TEST(FindInCourse, ShortensALongLineAtABlank) {
    const TStringList script = Script({"~tT", std::string(60, 'a') + " needle " + std::string(40, 'b')});
    const std::vector<course::FoundPlace> places = course::FindInCourse(script, "needle");
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].excerpt, std::string(60, 'a') + " needle ...");
}

} // namespace
