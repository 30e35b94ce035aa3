#pragma once
// The exercises of the course: what each asks, a hint, a model solution,
// wrong programs that its cases must catch, and the cases a learner's program
// is checked with. They are read from a plain text file beside the lesson
// script (README, "Writing exercises"); nothing here needs a window.

#include <istream>
#include <string>
#include <vector>

namespace course {

// One thing a case does to the program, or expects of it, in order.
struct Step {
    enum Kind {
        Type,    // an input box comes and gets this answer
        Cancel,  // an input box comes and is cancelled
        Box,     // a message box comes showing this text; answered OK, Yes or No
        Print,   // this line is printed on the form next
        Click,   // Command1 is clicked
        Caption, // Command1 reads this now
        Title,   // the form's caption reads this now
    } kind;
    std::string text;
    int answer = 1;       // for a box: the language's vbOK, vbYes or vbNo
    std::string boxTitle; // for a box: the title it must have; empty for any
    int line = 0;   // in the exercise file, from 1
};

struct Case {
    std::string label; // "For <label> your program showed ..."
    std::vector<Step> steps;
    int line = 0;
};

struct Exercise {
    std::string name;   // short, unique, in small letters: "grades"
    std::string lesson; // the title of the lesson it belongs to
    std::string title;
    std::string task;
    std::string hint;
    std::string solution;
    std::vector<std::string> wrongs; // programs that must each fail some case
    std::vector<Case> cases;
    int line = 0;
};

struct ExerciseProblem {
    int line; // from 1
    std::string message;
};

struct ExerciseBook {
    std::vector<Exercise> exercises;
    std::vector<ExerciseProblem> problems; // in line order; none for a sound file

    const Exercise* Find(const std::string& name) const;
    // The exercises of one lesson, in the file's order.
    std::vector<const Exercise*> OfLesson(const std::string& lessonTitle) const;
};

// Reads an exercise file. Problems of form are reported with their lines and
// the exercises that could be read are kept.
ExerciseBook ReadExercises(std::istream& in);
ExerciseBook ReadExerciseFile(const std::string& path);

// The exercise a code header of the lesson script presents: the header
// "~cExercise grades 00" shows the start of exercise grades in the code pane.
// Empty for any other header.
std::string ExerciseOfCodeHeader(const std::string& header);

// The text without the blanks at its ends.
std::string Trimmed(const std::string& text);

} // namespace course
