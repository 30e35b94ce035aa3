#pragma once
// The exercises of this run, read once at start-up from the exercise file
// beside the lesson file; read-only afterwards. Without the file there are
// simply no exercises, as with lesson files older than exercises.

#include "course/Exercises.h"

#include <string>
#include <vector>

namespace course {

// Reads the file; the problems of a file that exists but is not sound (the
// exercises that could be read are kept). A missing file gives none.
std::vector<ExerciseProblem> LoadCourseExercises(const std::string& path);
const ExerciseBook& CourseExercises();
// Back to no exercises at all.
void ResetCourseExercises();

} // namespace course
