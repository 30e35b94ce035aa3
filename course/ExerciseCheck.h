#pragma once
// Checks a learner's program against an exercise: each case runs the program
// afresh through a scripted host that answers its boxes, clicks Command1 and
// compares what the program shows with what the case expects. A program that
// fails or never ends fails its case with the reason; the whole check is held
// to a step budget and a time limit, so it always ends within two seconds.

#include "basic/Diagnostics.h"
#include "course/Exercises.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace course {

// Statements the whole check may run, shared out among its cases, and the
// time past which the cases still running are stopped.
inline constexpr std::uint64_t CheckStepBudget = 3'000'000;
inline constexpr std::chrono::milliseconds CheckTimeLimit{1200};

struct CaseResult {
    std::string label;
    bool right = false;
    // Why the case is wrong, in the learner's words: "For 49 your program
    // showed C; the exercise wants Fail."
    std::string reason;
};

struct CheckReport {
    std::vector<basic::Diagnostic> problems; // the program does not compile
    std::vector<CaseResult> cases;

    bool AllRight() const;
    int RightCount() const;
    // One line per case ("Case 49: right"), the first wrong case explained,
    // then the summary as a sentence.
    std::vector<std::string> Lines() const;
    // "all cases right (5 of 5)", "3 of 5 cases right", or why none ran.
    std::string Summary() const;
};

CheckReport CheckProgram(const Exercise& exercise, const std::string& source,
                         std::uint64_t stepBudget = CheckStepBudget);

} // namespace course
