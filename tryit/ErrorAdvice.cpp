/*
 * Turns run-time errors and compile diagnostics into sentences of advice for a learner.
 * RunTimeAdvice chooses by cause first and then by error number. For a diagnostic, KindAdvice
 * picks a sentence by its kind, filling in the name at fault where a sentence has one, and
 * CompileAdvice puts a "Did you mean" guess in front when the diagnostic carries a suggestion.
 * ProblemLine and WarningLine add the "Line L, column C: " place and the diagnostic's own message
 * before that advice.
 */
#include "tryit/ErrorAdvice.h"

#include "basic/Errors.h"


// The TextPlusNumber cause is checked before the number, so its sentence replaces whatever the
// error number alone would give.
std::string RunTimeAdvice(int errorNumber, basic::RunTimeCause cause) {
    if (cause == basic::RunTimeCause::TextPlusNumber)
        return "+ adds as soon as one side is a number, and the text here holds no number: join a text and a "
               "number with & instead, as in \"Total: \" & 5.";
    // The numbers are compared with the error constants of basic/Errors.h.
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
    case basic::ErrForNotInitialized:
        return "A GoTo jumped into the middle of a For loop, past its For line, so the loop has no counter yet: "
               "jump to a line before the For instead, or leave the loop with Exit For.";
    case basic::ErrOutOfStack:
        return "A Sub or Function calls itself, or two of them call each other, over and over without end: check "
               "the condition that should stop the calls.";
    // Any number not listed above, including one a program raises itself, gets this sentence.
    default:
        return "The program raised this error itself, for example with Err.Raise: look at the marked line to see "
               "why, and catch the error with On Error GoTo if the program expects it.";
    }
}

namespace {

using basic::ProblemKind;

// Each copy of the placeholder in a sentence becomes the name at fault.
std::string WithName(std::string sentence, const std::string& name) {
    // The search resumes after the inserted name, so a name that itself contains NAME is not
    // replaced again; e.g. "Dim NAME As Integer" with name "Total" finds NAME at 4, becomes "Dim
    // Total As Integer", and searches on from 9.
    const std::string placeholder = "NAME";
    for (std::size_t at = sentence.find(placeholder); at != std::string::npos;
         at = sentence.find(placeholder, at + name.size()))
        sentence.replace(at, placeholder.size(), name);
    return sentence;
}

// A block that was left open, by the words that would close it.
std::string UnclosedBlockAdvice(const std::string& closing) {
    // The closing words come from the diagnostic's subject; any closer not matched below has its
    // words put into the generic sentence in place of NAME.
    if (closing == "End Sub")
        return "Every Sub ends with its own End Sub line: add it below the Sub's last line, before the next Sub "
               "starts.";
    if (closing == "End Function")
        return "Every Function ends with its own End Function line: add it below the Function's last line.";
    if (closing == "End If")
        return "A block If that starts with If ... Then at the end of its line needs an End If below its last "
               "line: add it, or check that an End If was not deleted.";
    if (closing == "End Select")
        return "Every Select Case ends with End Select below its last Case: add it.";
    if (closing == "Next")
        return "Every For loop ends with a Next line below its body: add it.";
    if (closing == "Loop")
        return "Every Do loop ends with a Loop line below its body: add it.";
    if (closing == "Wend")
        return "Every While loop ends with a Wend line below its body: add it.";
    return WithName("Add a NAME line below the last line of the block it closes.", closing);
}

// Kinds not listed return an empty string, which CompileAdvice and ProblemLine take as having no
// advice.
std::string KindAdvice(const basic::Diagnostic& problem) {
    switch (problem.kind) {
    // The subject holds the undeclared name, so the suggested Dim line names the very variable
    // that was used.
    case ProblemKind::UndefinedVariable:
        return WithName("With Option Explicit, every variable needs a Dim before it is used: check the spelling "
                        "of the name, or add a line such as Dim NAME As Integer at the top of the Sub.",
                        problem.subject);
    case ProblemKind::ConstAssignment:
        return "A Const keeps the value it was given for the whole run: if the value must change, declare it "
               "with Dim as a variable instead.";
    // Which block was left open is read from the subject, not from the kind.
    case ProblemKind::BlockNotClosed: return UnclosedBlockAdvice(problem.subject);
    case ProblemKind::BlockNotOpened:
        // The subject here is the closing word that found no open block, such as Next or End If.
        return WithName("NAME closes a block that is not open here: check the line that should open it (For "
                        "before Next, If ... Then before End If), or remove this line.",
                        problem.subject);
    case ProblemKind::UnclosedText:
        return "A text starts and ends with a quote mark on the same line: add the missing \" at the end of the "
               "text.";
    case ProblemKind::ExtraAfterStatement:
        return "Something is left over after a complete statement: look for a missing & between two texts, a "
               "missing comma between arguments, or a missing sign in a sum.";
    case ProblemKind::ValueExpected:
        return "A value is missing here: look for a sign with nothing after it, an empty bracket, or a word of the "
               "language where a number, a text or a name belongs.";
    case ProblemKind::VariableAsStatement:
        return "A variable on its own is not a statement: give it a value with =, as in Score = 10.";
    case ProblemKind::UnknownProcedure:
        return "Check the spelling of the name, and that a Sub or Function of that name is written in the "
               "program, below the End Sub of the one before it.";
    case ProblemKind::UnknownType:
        return "After As comes a type: Integer, Long, Double, String, Boolean, Date or Variant. Check its "
               "spelling.";
    case ProblemKind::UnknownKeyword: return "Check the spelling of the word.";
    case ProblemKind::UnknownObject:
        return "Check the spelling of the name before the full stop: the form is Form1 or Me, its button "
               "Command1.";
    case ProblemKind::UnknownMember:
        return "Check the spelling of the word after the full stop, such as Caption.";
    case ProblemKind::ArgumentCount:
        return "Hand the Sub or Function exactly as many values as its first line has parameters, separated by "
               "commas.";
    case ProblemKind::ByRefMismatch:
        return "A variable handed over by reference must have the parameter's own type: declare it with that "
               "type, or write ByVal in front of the parameter.";
    case ProblemKind::DuplicateDeclaration:
        return "Each name may be declared only once in a Sub, and once at the top of the form: remove the second "
               "declaration, or give one of them another name.";
    case ProblemKind::DuplicateLabel: return "Each label may stand only once in a Sub: give the second one another name.";
    case ProblemKind::UndefinedLabel:
        return "GoTo needs a line in the same Sub that starts with that name and a colon, as in Problem: check the "
               "spelling of both.";
    case ProblemKind::SubCalledWithBrackets:
        // The subject is the Sub's name, so both forms shown match the call the learner wrote.
        return WithName("Either leave out the brackets, as in NAME x, y, or write Call in front, as in Call "
                        "NAME(x, y).",
                        problem.subject);
    case ProblemKind::StatementOutsideProcedure:
        return "Statements such as MsgBox belong between a Sub's first line and its End Sub, for example inside "
               "Sub Form_Load().";
    case ProblemKind::OptionExplicitPlacement:
        return "Put Option Explicit on the very first line of the program, above every Dim and every Sub.";
    case ProblemKind::ElseIfAfterElse:
        return "Else is always the last part of an If: move the ElseIf parts above it.";
    case ProblemKind::NextNamesAnotherCounter:
        return "Each Next closes the For opened last: check that the loops are nested inside each other, and that "
               "the name after Next is that For's counter.";
    case ProblemKind::UnassignedVariable:
        return "Give it a value before it is read, or put Option Explicit on the first line, and Ostrel checks "
               "every name for you.";
    default: return {};
    }
}

std::string Place(const basic::Diagnostic& problem) {
    return "Line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column) + ": ";
}

} // namespace

// With no suggestion the kind's advice stands alone, even if empty; with a suggestion and no
// advice only the guess is returned; with both the guess comes first, e.g. suggestion "Caption"
// for UnknownMember gives "Did you mean Caption? Check the spelling of the word after the full
// stop, such as Caption."
std::string CompileAdvice(const basic::Diagnostic& problem) {
    const std::string advice = KindAdvice(problem);
    if (problem.suggestion.empty())
        return advice;
    const std::string guess = "Did you mean " + problem.suggestion + "?";
    return advice.empty() ? guess : guess + " " + advice;
}

std::string ProblemLine(const basic::Diagnostic& problem) {
    // The message gets a closing full stop; advice and its separating space are added only when
    // there is advice, so a kind without advice and without a suggestion ends at the full stop.
    std::string line = Place(problem) + problem.message + ".";
    if (const std::string advice = CompileAdvice(problem); !advice.empty())
        line += " " + advice;
    return line;
}

std::string WarningLine(const basic::Diagnostic& warning) {
    // A warning puts "Warning: " before its message, and its advice always follows after ". ".
    return Place(warning) + "Warning: " + warning.message + ". " + CompileAdvice(warning);
}
