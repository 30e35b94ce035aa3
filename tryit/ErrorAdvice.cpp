#include "tryit/ErrorAdvice.h"

#include "basic/Errors.h"

#include <string_view>

std::string RunTimeAdvice(int errorNumber) {
    switch (errorNumber) {
    case basic::ErrInvalidCall:
        return "A built-in function was handed a value it cannot work with: check that Left, Right and Mid get "
               "no negative length and no start below 1, and that Asc does not get an empty text.";
    case basic::ErrOverflow:
        return "An Integer holds -32,768 to 32,767 and a Long about -2.1 to 2.1 billion; a result that does not "
               "fit its variable overflows. Declare the variable As Long, or As Double for bigger numbers.";
    case basic::ErrOutOfMemory:
        return "The program asked for more memory than Ostrel gives it: look for an array declared far too big, "
               "or a text that grows inside a loop that never ends.";
    case basic::ErrSubscript:
        return "An index lies outside the bounds of its array: check the numbers in the Dim or ReDim, and that "
               "the loop's counter runs from LBound to UBound and no further.";
    case basic::ErrArrayLocked:
        return "An array cannot be given a new size with ReDim or cleared with Erase while one of its items is "
               "handed to a Sub or Function that is still running: change the array after the call instead.";
    case basic::ErrDivisionByZero:
        return "The number after /, \\ or Mod is 0 here: check it with an If before you divide, for example "
               "If People <> 0 Then.";
    case basic::ErrTypeMismatch:
        return "A value is of the wrong kind, most often a text that is not a number where a number belongs: "
               "turn text into a number with Val, and check what was typed.";
    case basic::ErrResumeWithoutError:
        return "Resume and Resume Next belong in the error lines below the label: put Exit Sub before the label, "
               "so that a normal run never reaches them.";
    case basic::ErrOutOfStack:
        return "A Sub or Function calls itself, or two of them call each other, over and over without end: check "
               "the condition that should stop the calls.";
    default:
        return "The program raised this error itself, for example with Err.Raise: look at the marked line to see "
               "why, and catch the error with On Error GoTo if the program expects it.";
    }
}

namespace {

struct CompileHint {
    std::string_view start;
    std::string_view advice;
};

// The first entry whose start the message begins with gives the advice, so a
// longer start stands before a shorter one that it begins with.
constexpr CompileHint CompileHints[] = {
    {"Variable not defined",
     "With Option Explicit, every variable needs a Dim before it is used: check the spelling of the name, or add "
     "a Dim line for it at the top of the Sub."},
    {"Assignment to constant not permitted",
     "A Const keeps the value it was given for the whole run: if the value must change, declare it with Dim as a "
     "variable instead."},
    {"Expected: End Sub to close",
     "Every Sub ends with its own End Sub line: add it below the Sub's last line, before the next Sub starts."},
    {"Expected: End Function to close",
     "Every Function ends with its own End Function line: add it below the Function's last line."},
    {"Expected: End If to close",
     "A block If that starts with If ... Then at the end of its line needs an End If below its last line: add "
     "it, or check that an End If was not deleted."},
    {"Expected: End Select to close", "Every Select Case ends with End Select below its last Case: add it."},
    {"Expected: Next to close", "Every For loop ends with a Next line below its body: add it."},
    {"Expected: Loop to close", "Every Do loop ends with a Loop line below its body: add it."},
    {"Expected: Wend to close", "Every While loop ends with a Wend line below its body: add it."},
    {"Expected: a closing quote",
     "A text starts and ends with a quote mark on the same line: add the missing \" at the end of the text."},
    {"Expected: the end of the statement",
     "Something is left over after a complete statement: look for a missing & between two texts, a missing "
     "comma between arguments, or a missing sign in a sum."},
    {"Expected: a value",
     "A value is missing here: look for a sign with nothing after it, an empty bracket, or a word of the "
     "language where a number, a text or a name belongs."},
    {"Expected: = after",
     "A variable on its own is not a statement: give it a value with =, as in Score = 10."},
    {"Sub or Function not defined",
     "Check the spelling of the name, and that a Sub or Function of that name is written in the program, below "
     "the End Sub of the one before it."},
    {"Wrong number of arguments",
     "Hand the Sub or Function exactly as many values as its first line has parameters, separated by commas."},
    {"ByRef argument type mismatch",
     "A variable handed over by reference must have the parameter's own type: declare it with that type, or "
     "write ByVal in front of the parameter."},
    {"Duplicate declaration",
     "Each name may be declared only once in a Sub, and once at the top of the form: remove the second "
     "declaration, or give one of them another name."},
    {"Duplicate label", "Each label may stand only once in a Sub: give the second one another name."},
    {"Label not defined",
     "GoTo needs a line in the same Sub that starts with that name and a colon, as in Problem: check the "
     "spelling of both."},
    {"A Sub called without Call",
     "Either leave out the brackets, as in ShowRange 5, 10, or write Call in front, as in Call ShowRange(5, 10)."},
    {"Only declarations may stand outside",
     "Statements such as MsgBox belong between a Sub's first line and its End Sub, for example inside Sub "
     "Form_Load()."},
    {"Option Explicit must come before",
     "Put Option Explicit on the very first line of the program, above every Dim and every Sub."},
    {"ElseIf cannot come after Else", "Else is always the last part of an If: move the ElseIf parts above it."},
    {"This Next names",
     "Each Next closes the For opened last: check that the loops are nested inside each other, and that the "
     "name after Next is that For's counter."},
};

} // namespace

std::string CompileAdvice(const std::string& message) {
    for (const CompileHint& hint : CompileHints)
        if (std::string_view(message).substr(0, hint.start.size()) == hint.start)
            return std::string(hint.advice);
    return {};
}
