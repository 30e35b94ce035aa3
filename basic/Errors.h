#pragma once
// Run-time errors of the language, by their numbers and texts.

#include <string>

namespace basic {

inline constexpr int ErrInvalidCall = 5;
inline constexpr int ErrOverflow = 6;
inline constexpr int ErrOutOfMemory = 7;
inline constexpr int ErrSubscript = 9;
inline constexpr int ErrArrayLocked = 10;
inline constexpr int ErrDivisionByZero = 11;
inline constexpr int ErrTypeMismatch = 13;
inline constexpr int ErrResumeWithoutError = 20;
inline constexpr int ErrOutOfStack = 28;
inline constexpr int ErrForNotInitialized = 92;
inline constexpr int ErrInvalidPropertyValue = 380;

// The language's own text for an error number; numbers it does not know are
// "Application-defined or object-defined error", as Err.Raise gives them.
std::string ErrorText(int number);

// What led to an error, where its number alone does not tell it.
enum class RunTimeCause : unsigned char {
    None,
    TextPlusNumber,  // + between a number and a text that holds no number (& joins them)
};

// A run-time error on its way to a handler or out of the program. The line is
// filled in where the error is caught.
struct RuntimeError {
    explicit RuntimeError(int n) : number(n), description(ErrorText(n)) {}
    RuntimeError(int n, std::string text) : number(n), description(std::move(text)) {}
    int number;
    std::string description;
    int line = 0;
    RunTimeCause cause = RunTimeCause::None;
    bool watched = false;  // a failure watcher has been told of it
};

} // namespace basic
