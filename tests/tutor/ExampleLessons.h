#pragma once
// Small lesson scripts that the stepper's tests read, with and without the
// windows.

#include "tests/tutor/ReadingSupport.h"

// Two index pages, the first with two sections and the second with one.
inline const Texts TwoPageLesson = {
    "Example lesson script",
    "~tPrinting",
    "The PRINT statement shows a value on the screen.",
    "",
    "Press Next to see an example.",
    "~p",
    "This program stores a number and prints it:",
    "~cExample 07",
    "A = 5",
    "PRINT A",
    "~p",
    "Press Run to see what it prints.",
    "~b",
    "~tPrinting Numbers",
    "PRINT can show the result of a sum as well.",
    "~s",
    "~tLoops",
    "A loop repeats statements.",
    "~s!",
};

// Three screens of one section, ended by breaks and a pause.
inline const Texts ThreeScreens = {"~tA", "a", "~b", "b", "~b", "c", "~p", "d", "~p"};

// A section ending in a move-on question, one ending in a return question,
// and a third.
inline const Texts SectionEnds = {"~tA", "a", "~s", "~tB", "b", "~s!", "~tC", "c"};
