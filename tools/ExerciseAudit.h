#pragma once
// Checks the course's exercises before they ship: every model solution passes
// its cases, every case is failed by one of the exercise's wrong programs,
// every exercise belongs to a lesson and is shown by an exercise code block of
// the lesson script, and no start program shown there passes already.

#include "course/Exercises.h"
#include "platform/vcl/Classes.h"
#include "tools/LessonCheck.h"

#include <vector>

struct ExerciseAuditResult {
    std::vector<LessonProblem> inExercises; // lines of the exercise file
    std::vector<LessonProblem> inScript;    // lines of the lesson script
};

ExerciseAuditResult AuditExercises(const course::ExerciseBook& book, const TStringList& script);
