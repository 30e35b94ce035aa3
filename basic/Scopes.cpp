/*
 * Keeps the names a program declares and gives each one a slot: procedures go into the program's
 * list and a map by word, while module names and the current procedure's locals live in two maps
 * of symbols. Each new symbol takes the next slot of the module or of the current procedure, so
 * EnterProcedure must come before any local is declared or any hidden slot is made. Plain
 * variables' uses are recorded by procedure and slot. LeaveProcedure and FinishWarnings turn those
 * that are read but never given a value into warnings, and then drop them.
 */
#include "basic/Scopes.h"

#include "basic/Nodes.h"
#include "basic/Suggestions.h"
#include "basic/TokenCursor.h"

#include <algorithm>

namespace basic {

namespace {

// Copies the symbol's slot, its type as both the declared and the static type, and whether it is a
// Const, and takes its position from the token where the name is used.
template <class Place> std::unique_ptr<Target> MakePlace(const Symbol& s, const Token& at) {
    auto v = std::make_unique<Place>();
    v->slot = s.slot;
    v->declared = v->type = s.type;
    v->constant = s.kind == SymbolKind::Constant;
    v->line = at.line;
    v->column = at.column;
    return v;
}

} // namespace

void Scopes::AddProcedure(std::string word, std::unique_ptr<Procedure> procedure) {
    // A second procedure under the same word replaces the map's entry, but both stay in the
    // program's list.
    procedures_[std::move(word)] = procedure.get();
    program_.procedures.push_back(std::move(procedure));
}

Procedure* Scopes::FindProcedure(const std::string& word) const {
    const auto it = procedures_.find(word);
    return it == procedures_.end() ? nullptr : it->second;
}

void Scopes::EnterProcedure(Procedure& procedure) {
    procedure_ = &procedure;
    // Only the local names are cleared; the previous procedure's uses were already removed when it
    // was left.
    localSymbols_.clear();
}

void Scopes::LeaveProcedure(bool warn) {
    // Must run before procedure_ is cleared, because the uses it looks for are keyed by this
    // procedure.
    WarnOfUnassigned(procedure_, warn);
    procedure_ = nullptr;
}

Symbol& Scopes::DeclareSymbol(const Token& name, SymbolKind kind, Type type, Storage storage) {
    const bool module = storage == Storage::Module;
    auto& scope = module ? moduleSymbols_ : localSymbols_;
    // A Function's own name skips this check and replaces whatever local symbol already has that
    // word.
    if (scope.count(name.word) && storage != Storage::FunctionResult)
        FailAt(name,
               "Duplicate declaration in current scope: " + name.text +
                   (storage == Storage::Parameter ? " is already an argument"
                                                  : " is already declared"),
               ProblemKind::DuplicateDeclaration, name.text);
    // Only module names are checked against procedures; a local may take a procedure's name.
    if (module && procedures_.count(name.word))
        FailAt(name,
               "Duplicate declaration: " + name.text + " is already the name of a Sub or Function",
               ProblemKind::DuplicateDeclaration, name.text);
    Symbol s;
    s.kind = kind;
    // A Static local is kept among the module's slots, but its symbol goes in the local map, so
    // only its own procedure sees it; its slot is named after the procedure too, e.g. "Tick.n", so
    // that each procedure's Static n is listed apart.
    s.module = module || storage == Storage::Static;
    s.type = type;
    s.name = name.text;
    s.functionResult = storage == Storage::FunctionResult;
    s.slot =
        NewSlot(s.module,
                storage == Storage::Static ? procedure_->name + "." + name.text : name.text, type);
    Symbol& symbol = scope[name.word] = s;
    // Parameters and the Function's result count as given, so reading one never draws the warning.
    if (storage == Storage::Parameter || storage == Storage::FunctionResult)
        NoteUse(symbol, name, true);
    return symbol;
}

const Symbol* Scopes::Lookup(const std::string& word) const {
    const auto local = localSymbols_.find(word);
    // localSymbols_ keeps the last procedure's names after it is left, so they are consulted only
    // while a procedure is current.
    if (procedure_ && local != localSymbols_.end())
        return &local->second;
    const auto module = moduleSymbols_.find(word);
    return module == moduleSymbols_.end() ? nullptr : &module->second;
}

std::vector<std::string> Scopes::NamesInScope() const {
    std::vector<std::string> names;
    if (procedure_)
        for (const auto& [key, symbol] : localSymbols_)
            names.push_back(symbol.name);
    for (const auto& [key, symbol] : moduleSymbols_)
        names.push_back(symbol.name);
    return names;
}

// Needs a current procedure: NewSlot writes to procedure_ for a non-module slot.
int Scopes::HiddenSlot() {
    return NewSlot(false, "", Type::Variant);
}

// The count before the increment is the new slot, and the name list grows in step, so slotNames[i]
// always names slot i.
int Scopes::NewSlot(bool module, const std::string& name, Type type) {
    if (module) {
        program_.moduleSlotNames.emplace_back(name, type);
        return program_.moduleSlotCount++;
    }
    procedure_->slotNames.emplace_back(name, type);
    return procedure_->slotCount++;
}

void Scopes::NoteUse(const Symbol& symbol, const Token& at, bool given) {
    if (symbol.kind != SymbolKind::Variable)
        return;
    // Module variables, Static locals among them, are keyed with no procedure, so their uses are
    // judged once, at FinishWarnings; constants and arrays are not tracked.
    VariableUse& use = uses_[{symbol.module ? nullptr : procedure_, symbol.slot}];
    use.name = symbol.name;
    if (given) {
        use.given = true;
    } else if (!use.read) {
        use.read = true;
        use.line = at.line;
        use.column = at.column;
    }
}

void Scopes::NoteMayBeGiven(const Expr& argument) {
    // Only a bare variable argument is marked; an array element or an expression such as x + 1 is
    // not.
    if (const auto* local = dynamic_cast<const LocalVariable*>(&argument))
        uses_[{procedure_, local->slot}].given = true;
    else if (const auto* module = dynamic_cast<const ModuleVariable*>(&argument))
        uses_[{nullptr, module->slot}].given = true;
}

std::vector<Diagnostic> Scopes::FinishWarnings(bool warn) {
    // Null picks the module's own uses, which every procedure has left in place.
    WarnOfUnassigned(nullptr, warn);
    // Ordered by line, then column; stable_sort keeps two warnings at one place in the order they
    // were made.
    std::stable_sort(warnings_.begin(), warnings_.end(),
                     [](const Diagnostic& a, const Diagnostic& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    return std::move(warnings_);
}

// Warns of each variable of the procedure (of the module when null) that
// is read but never given a value: most often a misspelt name, which
// Option Explicit would have caught.
void Scopes::WarnOfUnassigned(const Procedure* procedure, bool warn) {
    // Names that are given a value, in this procedure or the module, are the suggestions offered:
    // a read of "totl" where "total" is given may suggest "total".
    std::vector<std::string> given;
    for (const auto& [key, use] : uses_)
        if (use.given && (key.first == procedure || key.first == nullptr))
            given.push_back(use.name);
    // Every use of this procedure is erased, warned of or not, so the next procedure starts with
    // none of its slots marked.
    for (auto it = uses_.begin(); it != uses_.end();) {
        const auto& [key, use] = *it;
        if (key.first != procedure) {
            ++it;
            continue;
        }
        if (warn && use.read && !use.given)
            warnings_.push_back(
                {use.line, use.column,
                 use.name + " is read here, but nothing in the program gives it a value, so it "
                            "is always empty",
                 ProblemKind::UnassignedVariable, use.name, ClosestName(use.name, given)});
        it = uses_.erase(it);
    }
}

std::unique_ptr<Target> PlaceOf(const Symbol& s, const Token& at) {
    // s.module is true for a Static local as well, so it becomes a ModuleVariable place.
    return s.module ? MakePlace<ModuleVariable>(s, at) : MakePlace<LocalVariable>(s, at);
}

// Any target that is not a LocalVariable is copied as a ModuleVariable.
std::unique_ptr<Target> CloneTarget(const Target& t) {
    if (const auto* local = dynamic_cast<const LocalVariable*>(&t)) {
        auto v = std::make_unique<LocalVariable>(*local);
        return v;
    }
    auto v = std::make_unique<ModuleVariable>(static_cast<const ModuleVariable&>(t));
    return v;
}

} // namespace basic
