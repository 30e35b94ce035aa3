#pragma once
// One plain sentence for the learner on what to check when their program
// stops with an error: beside the language's own message, in the Try-it
// window's output pane.

#include <string>

// What to check for a run-time error of this number. Numbers the language does
// not raise itself, such as those of Err.Raise, get a general sentence.
std::string RunTimeAdvice(int errorNumber);

// What to check for a problem found before the program runs, keyed on the
// start of the compiler's message; empty when the message says it all.
std::string CompileAdvice(const std::string& message);
