/*
 * Finds the named exercise, checks the program against it and turns the report into output lines:
 * the exercise's title with the summary first, then the report's own lines without their last one.
 * A program that passes is recorded as solved in the progress; any other program gets the
 * exercise's hint as the closing line.
 */
#include "tryit/ExerciseCheckText.h"

#include "course/CourseExercises.h"
#include "course/ExerciseCheck.h"
#include "course/Progress.h"

std::vector<std::string> CheckAgainstExercise(const std::string& exerciseName, const std::string& program) {
    const course::Exercise* exercise = course::CourseExercises().Find(exerciseName);
    if (!exercise)
        return {"This program belongs to no exercise, so there is nothing to check it against. In a lesson, "
                "press F6 on an exercise's start program, then F7 here."};
    const course::CheckReport report = course::CheckProgram(*exercise, program);
    // The verdict comes first, where the eye lands; the cases follow.
    std::vector<std::string> lines = {"Exercise \"" + exercise->title + "\": " + report.Summary() + "."};
    std::vector<std::string> detail = report.Lines();
    detail.pop_back();
    lines.insert(lines.end(), detail.begin(), detail.end());
    if (report.AllRight())
        course::CourseProgress().MarkSolved(exercise->name);
    else
        lines.push_back("Hint: " + exercise->hint);
    return lines;
}
