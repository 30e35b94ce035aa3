/*
 * Holds the run's exercise book in one file-local variable, which loading replaces and resetting
 * empties.
 */
#include "course/CourseExercises.h"

#include <filesystem>

namespace course {

namespace {
ExerciseBook loaded;
}

std::vector<ExerciseProblem> LoadCourseExercises(const std::string& path) {
    std::error_code error;
    // An error while checking for the file also counts as a missing file.
    if (!std::filesystem::exists(path, error)) {
        loaded = {};
        return {};
    }
    loaded = ReadExerciseFile(path);
    return loaded.problems;
}

const ExerciseBook& CourseExercises() {
    return loaded;
}

void ResetCourseExercises() {
    loaded = {};
}

} // namespace course
