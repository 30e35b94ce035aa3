#pragma once
// The problems found in a program before it runs, and the warnings that let
// it run.

#include <string>
#include <vector>

namespace basic {

// What sort of problem a diagnostic is, so that a reader (the Try-it advice)
// need not match the message's words.
enum class ProblemKind {
    General,
    Syntax,                    // something else stands where a sign or a value belongs
    UnknownKeyword,            // a word of the language was expected; suggestion: the closest
    ExtraAfterStatement,       // something is left over after a complete statement
    ValueExpected,             // a value is missing, or a word of the language stands in its place
    VariableAsStatement,       // a variable alone on a line, without = and a value
    UndefinedVariable,         // with Option Explicit, a name without Dim; subject: the name
    UnknownProcedure,          // no Sub, Function or built-in of that name; subject: the name
    UnknownType,               // subject: the type written
    UnknownObject,             // not one of the form's objects; subject: the object
    UnknownMember,             // the object has no such property or method; subject: the member
    SubCalledWithBrackets,     // Name(a, b) without Call; subject: the Sub's name
    BlockNotClosed,            // subject: the missing closing words (End If, Next, End Sub, ...)
    BlockNotOpened,            // Next without For and the like; subject: the closing words
    ConstAssignment,           // subject: the constant
    ArgumentCount,             // subject: the Sub, Function or built-in
    ByRefMismatch,             // subject: the Sub or Function
    DuplicateDeclaration,      // subject: the name
    DuplicateLabel,            // subject: the label
    UndefinedLabel,            // subject: the label
    StatementOutsideProcedure,
    OptionExplicitPlacement,
    ElseIfAfterElse,
    NextNamesAnotherCounter,   // subject: the counter named after Next
    UnclosedText,
    NotInLanguage,             // a statement or feature Ostrel's BASIC leaves out
    NestedTooDeeply,
    TooManyProblems,
    UnassignedVariable,        // a warning: read but never given a value; subject: the name
};

struct Diagnostic {
    int line = 0;
    int column = 0;
    std::string message;
    ProblemKind kind = ProblemKind::General;
    // The name at fault as the program writes it; empty where none is.
    std::string subject;
    // For an unknown name: the closest known name of the same sort, as
    // declared ("did you mean ..."); empty when none is close.
    std::string suggestion;
};

// Collects the problems of one program, in the order found, up to a limit:
// past it, one more line says that there are more.
class Diagnostics {
public:
    static constexpr std::size_t Limit = 50;

    void Add(int line, int column, std::string message, ProblemKind kind = ProblemKind::General,
             std::string subject = {});
    void Add(Diagnostic problem);
    // In the order of the program's text; the note that there are more stays last.
    std::vector<Diagnostic> Sorted() const;
    bool Empty() const { return list_.empty(); }

private:
    std::vector<Diagnostic> list_;
};

} // namespace basic
