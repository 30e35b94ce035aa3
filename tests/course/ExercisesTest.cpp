// Reading the exercise file: fields, programs, changed lines, cases and their
// steps, and the problems an author is told of.

#include "course/Exercises.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using course::Step;
using testing::ElementsAre;
using testing::HasSubstr;

// Wraps the text in a stream, since ReadExercises reads from an istream.
course::ExerciseBook Read(const std::string& text) {
    std::istringstream in(text);
    return course::ReadExercises(in);
}

// A '#' line before the first exercise is a note and gives no problem. An indented line continues
// the task. Solution lines lose their four leading blanks, and its empty line stays empty. Quotes
// keep the blanks in "  7 ", "\n" in a box text becomes a line feed, and "(title Game) -> yes"
// gives the box's title and answer.
const char* const Grades = R"(# notes for authors
exercise grades
lesson: Else If Then
title: Pass or fail
task: Ask for a mark and show Pass
  from 50, Fail below.
hint: Use If and Else.
solution:
    Sub Form_Load()
       If Val(InputBox("Mark?")) >= 50 Then

          MsgBox "Pass"
       Else
          MsgBox "Fail"
       End If
    End Sub
wrong 2:    If Val(InputBox("Mark?")) > 50 Then
wrong:
    Sub Form_Load()
       MsgBox "Pass"
    End Sub
case 50
    type 50
    box Pass
case "  7 "
    type "  7 "
    box Fail
case again
    cancel
    box Play again?\nSay so (title Game) -> yes
    click
    caption 3
    title Game
    print "  x"
    type
)";

TEST(ExerciseFile, ReadsEveryField) {
    const course::ExerciseBook book = Read(Grades);
    ASSERT_THAT(book.problems, testing::IsEmpty());
    ASSERT_EQ(book.exercises.size(), 1u);
    const course::Exercise& e = book.exercises[0];
    EXPECT_EQ(e.name, "grades");
    EXPECT_EQ(e.lesson, "Else If Then");
    EXPECT_EQ(e.title, "Pass or fail");
    EXPECT_EQ(e.task, "Ask for a mark and show Pass from 50, Fail below.");
    EXPECT_EQ(e.hint, "Use If and Else.");
    EXPECT_EQ(e.solution, "Sub Form_Load()\n   If Val(InputBox(\"Mark?\")) >= 50 Then\n\n      MsgBox \"Pass\"\n"
                          "   Else\n      MsgBox \"Fail\"\n   End If\nEnd Sub\n");
    ASSERT_EQ(e.wrongs.size(), 2u);
    EXPECT_EQ(e.wrongs[0], "Sub Form_Load()\n   MsgBox \"Pass\"\nEnd Sub\n");
    EXPECT_THAT(e.wrongs[1], HasSubstr("\n   If Val(InputBox(\"Mark?\")) > 50 Then\n\n      MsgBox"));
    ASSERT_EQ(e.cases.size(), 3u);
    EXPECT_EQ(e.cases[1].label, "\"  7 \"");
    EXPECT_EQ(e.cases[1].steps[0].text, "  7 ");
    const std::vector<Step>& steps = e.cases[2].steps;
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].kind, Step::Cancel);
    EXPECT_EQ(steps[1].kind, Step::Box);
    EXPECT_EQ(steps[1].text, "Play again?\nSay so");
    EXPECT_EQ(steps[1].answer, 6);
    EXPECT_EQ(steps[1].boxTitle, "Game");
    EXPECT_EQ(steps[2].kind, Step::Click);
    EXPECT_EQ(steps[3].kind, Step::Caption);
    EXPECT_EQ(steps[4].kind, Step::Title);
    EXPECT_EQ(steps[5].text, "  x");
    EXPECT_EQ(steps[6].kind, Step::Type);
    EXPECT_EQ(steps[6].text, "");
    EXPECT_EQ(steps[6].line, 35);
    EXPECT_EQ(book.Find("grades"), &e);
    EXPECT_EQ(book.Find("other"), nullptr);
    EXPECT_THAT(book.OfLesson("Else If Then"), ElementsAre(&e));
    EXPECT_THAT(book.OfLesson("Arithmetic"), testing::IsEmpty());
}

// line is the expected line of the problem, and message a piece of its text.
struct Faulty {
    const char* text;
    int line;
    const char* message;
};

class FaultyExerciseFile : public testing::TestWithParam<Faulty> {};

// A file may give several problems, so one of them must match both the line and the message.
TEST_P(FaultyExerciseFile, NamesTheProblemAndItsLine) {
    const course::ExerciseBook book = Read(GetParam().text);
    EXPECT_THAT(book.problems, testing::Contains(testing::AllOf(
                                   testing::Field(&course::ExerciseProblem::line, GetParam().line),
                                   testing::Field(&course::ExerciseProblem::message, HasSubstr(GetParam().message)))));
}

// A sound exercise, to which each row adds or takes away one thing.
#define SOUND_START "exercise a\nlesson: L\ntitle: T\ntask: Do it.\nhint: So.\n"
#define SOUND_SOLUTION "solution:\n    MsgBox 1\n"
#define SOUND_REST "wrong 1: MsgBox 2\ncase one\n    box 1\n"

INSTANTIATE_TEST_SUITE_P(
    Rows, FaultyExerciseFile,
    testing::Values(Faulty{"lesson: L\n", 1, "before the first exercise"},
                    Faulty{"exercise Big\n", 1, "small letters"},
                    Faulty{SOUND_START SOUND_SOLUTION SOUND_REST "colour: red\n", 11, "no field"},
                    Faulty{SOUND_START "solution:\n  MsgBox 1\n" SOUND_REST, 7, "four blanks"},
                    Faulty{SOUND_START SOUND_SOLUTION "wrong 3: x\ncase one\n    box 1\n", 8, "no line 3"},
                    Faulty{SOUND_START SOUND_SOLUTION "wrong x: y\n", 8, "wrong N: the line"},
                    Faulty{SOUND_START SOUND_SOLUTION SOUND_REST "    shout 1\n", 11, "\"shout\" is no step"},
                    Faulty{SOUND_START SOUND_SOLUTION SOUND_REST "    click now\n", 11, "takes no text"},
                    Faulty{SOUND_START SOUND_SOLUTION SOUND_REST "    box\n", 11, "needs a text"},
                    Faulty{SOUND_START SOUND_SOLUTION "wrong 1: x\ncase one\n    type 5\n", 9, "expects nothing"},
                    Faulty{SOUND_START SOUND_SOLUTION "case one\n    box 1\n", 1, "no wrong program"},
                    Faulty{SOUND_START SOUND_REST, 1, "no solution:"},
                    Faulty{"exercise a\nlesson: L\ntitle: T\ntask: Do.\n" SOUND_SOLUTION SOUND_REST, 1, "no hint:"},
                    Faulty{SOUND_START SOUND_SOLUTION "wrong 1: x\n", 1, "no case"},
                    Faulty{SOUND_START SOUND_SOLUTION SOUND_REST SOUND_START SOUND_SOLUTION SOUND_REST, 11,
                           "a second exercise named a"},
                    Faulty{SOUND_START "hint: again\n" SOUND_SOLUTION SOUND_REST, 6, "a second hint:"},
                    Faulty{"  stray\n", 1, "belongs to no field"}));

// The empty exercise b is still listed after a, with its problems reported, so one faulty exercise
// does not cost the rest of the file.
TEST(ExerciseFile, KeepsTheSoundExercisesOfAFileWithProblems) {
    const course::ExerciseBook book = Read(SOUND_START SOUND_SOLUTION SOUND_REST "exercise b\n");
    ASSERT_EQ(book.exercises.size(), 2u);
    EXPECT_EQ(book.exercises[0].name, "a");
    EXPECT_FALSE(book.problems.empty());
}

// An unreadable path gives a single problem naming it, instead of an exception or an empty book.
TEST(ExerciseFile, AMissingFileIsAProblem) {
    const course::ExerciseBook book = course::ReadExerciseFile("/nonexistent/exercises.txt");
    ASSERT_EQ(book.problems.size(), 1u);
    EXPECT_THAT(book.problems[0].message, HasSubstr("cannot read /nonexistent/exercises.txt"));
}

// The name is the word between "~cExercise" and the trailing number. Extra blanks, hyphens and
// digits are allowed. "Example", a missing name or a missing "~c" give an empty name.
TEST(ExerciseFile, KnowsTheExerciseOfACodeHeader) {
    EXPECT_EQ(course::ExerciseOfCodeHeader("~cExercise grades 00"), "grades");
    EXPECT_EQ(course::ExerciseOfCodeHeader("~cExercise  guess-2   00"), "guess-2");
    EXPECT_EQ(course::ExerciseOfCodeHeader("~cExample 00"), "");
    EXPECT_EQ(course::ExerciseOfCodeHeader("~cExercise 00"), "");
    EXPECT_EQ(course::ExerciseOfCodeHeader("Exercise grades 00"), "");
}

} // namespace
