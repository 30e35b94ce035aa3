#pragma once
// What Check (F7) in the Try-it window shows in the output pane for the
// learner's program: the exercise it belongs to, a line per case with the
// first wrong case explained, the summary, and the hint while a case is
// wrong. An exercise passed whole is marked solved in the learner's progress.

#include <string>
#include <vector>

// The exercise is named as its lesson's code header names it; an empty or
// unknown name checks nothing and says how to reach an exercise.
std::vector<std::string> CheckAgainstExercise(const std::string& exerciseName, const std::string& program);
