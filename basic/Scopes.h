#pragma once
// The names a program declares: its procedures, the form's variables and
// constants, and those of the procedure being read, each with its slot. Also
// which plain variables are read and which are given a value, for the
// warning about a variable that is read but never given one.

#include "basic/Diagnostics.h"
#include "basic/Lexer.h"
#include "basic/Program.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace basic {

enum class SymbolKind { Variable, Constant, Array };

struct Symbol {
    SymbolKind kind = SymbolKind::Variable;
    bool module = false; // its slot is the module's (a Static local's too)
    int slot = 0;
    Type type = Type::Variant;
    bool fixedArray = false;
    bool functionResult = false;
    std::string name; // as declared
};

// Where a declared name lives.
enum class Storage {
    Module,         // a Dim or Const at the top of the form
    Local,          // a Dim or Const in a procedure, or a variable made on first use
    Static,         // a Static local: the module keeps it, under a name of its own
    Parameter,      // an argument of the procedure
    FunctionResult, // the Function's own name, which holds its result
};

class Scopes {
  public:
    explicit Scopes(Program& program) : program_(program) {}

    // Procedures are known by name before any body is read, so that a call
    // may come before the procedure it calls.
    void AddProcedure(std::string word, std::unique_ptr<Procedure> procedure);
    Procedure* FindProcedure(const std::string& word) const;

    // The procedure being read, whose locals are in scope; none at the top
    // of the form. Leaving it warns of its variables read but never given a
    // value (when warn).
    void EnterProcedure(Procedure& procedure);
    void LeaveProcedure(bool warn);
    Procedure* Current() const { return procedure_; }

    // Declares a name in its scope and gives it a slot; a name declared twice
    // in one scope is a problem.
    Symbol& DeclareSymbol(const Token& name, SymbolKind kind, Type type, Storage storage);
    // A local, else a name of the module.
    const Symbol* Lookup(const std::string& word) const;
    // The variables, constants and arrays a name here could mean, as declared.
    std::vector<std::string> NamesInScope() const;
    // A slot of the current procedure with no name, for bookkeeping.
    int HiddenSlot();

    // given: the place is given a value there, rather than read.
    void NoteUse(const Symbol& symbol, const Token& at, bool given);
    // A variable passed to a Sub or Function may be given a value there.
    void NoteMayBeGiven(const Expr& argument);
    // The warnings of the module's own variables, when warn, then all of them
    // in the order of the text.
    std::vector<Diagnostic> FinishWarnings(bool warn);

  private:
    // Where a plain variable is first read, and whether anything gives it a value.
    struct VariableUse {
        std::string name; // as declared
        int line = 0;
        int column = 0;
        bool read = false;
        bool given = false;
    };
    // A variable's slot in its procedure, or in the module (no procedure).
    using UseKey = std::pair<const Procedure*, int>;

    int NewSlot(bool module, const std::string& name, Type type);
    void WarnOfUnassigned(const Procedure* procedure, bool warn);

    Program& program_;
    std::map<std::string, Procedure*> procedures_;
    std::map<std::string, Symbol> moduleSymbols_;
    std::map<std::string, Symbol> localSymbols_;
    Procedure* procedure_ = nullptr;
    std::map<UseKey, VariableUse> uses_;
    std::vector<Diagnostic> warnings_;
};

// The place a variable's symbol stands for, to read or assign.
std::unique_ptr<Target> PlaceOf(const Symbol& s, const Token& at);
std::unique_ptr<Target> CloneTarget(const Target& t);

} // namespace basic
