#pragma once
// One plain sentence for the learner on what to check when their program
// stops with an error, or cannot start: beside the language's own message,
// in the Try-it window's output pane. The sentence is chosen by the kind of
// problem, never by the wording of its message.

#include "basic/Diagnostics.h"
#include "basic/Errors.h"

#include <string>

// What to check for a run-time error of this number and cause. Numbers the
// language does not raise itself, such as those of Err.Raise, get a general
// sentence.
std::string RunTimeAdvice(int errorNumber, basic::RunTimeCause cause = basic::RunTimeCause::None);

// What to check for a problem found before the program runs, with the
// closest known name when the problem names an unknown one; empty when the
// message says it all.
std::string CompileAdvice(const basic::Diagnostic& problem);

// The output pane's line for a problem or a warning: where it is, what it
// is, and what to check.
std::string ProblemLine(const basic::Diagnostic& problem);
std::string WarningLine(const basic::Diagnostic& warning);
