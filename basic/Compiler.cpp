#include "basic/Compiler.h"

#include "basic/Builtins.h"
#include "basic/Lexer.h"
#include "basic/Nodes.h"
#include "basic/Suggestions.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace basic {

namespace {

// A problem in the line being read; the rest of the line is skipped.
struct SyntaxError {
    Diagnostic problem;
};

// Nesting deeper than this is refused rather than risking the reader's stack.
constexpr int MaxNesting = 200;

const std::set<std::string_view>& ReservedWords() {
    static const std::set<std::string_view> words = {
        "and", "as", "boolean", "byref", "byval", "call", "case", "const", "date", "dim", "do",
        "double", "each", "else", "elseif", "empty", "end", "erase", "error", "exit", "explicit",
        "false", "for", "function", "goto", "if", "in", "integer", "is", "let", "long", "loop", "me",
        "mod", "new", "next", "not", "on", "option", "or", "preserve", "print", "private", "public",
        "redim", "rem", "resume", "select", "set", "static", "step", "string", "sub", "then", "to",
        "true", "until", "variant", "wend", "while", "with", "xor"};
    return words;
}

std::string WithArticle(std::string_view word) {
    const bool vowel = !word.empty() && std::string_view("AEIOU").find(word[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(word);
}

std::string Capitalised(std::string_view word) {
    std::string s(word);
    if (!s.empty())
        s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

enum class SymbolKind { Variable, Constant, Array };

struct Symbol {
    SymbolKind kind = SymbolKind::Variable;
    bool module = false;
    int slot = 0;
    Type type = Type::Variant;
    bool fixedArray = false;
    bool functionResult = false;
    std::string name;  // as declared
};

enum class BlockKind { If, For, Do, While, Select };

struct Block {
    BlockKind kind;
    int line;
    // If: the jump taken when the current branch's condition fails, and the
    // jumps from the end of each branch to End If. Select: the same for Cases.
    int pendingFalse = -1;
    std::vector<int> toEnd;
    bool seenElse = false;
    // Loops: where the body starts, and the Exit jumps to after the loop.
    int loopStart = -1;
    int initAt = -1;
    std::vector<int> exits;
    std::string counterName;
    std::string counterText;
    int selectSlot = -1;
    bool anyCase = false;
};

struct CallFixup {
    CallFunction* call;
    std::string name;
    int line;
    int column;
    bool asStatement;
};

// Where a plain variable is first read, and whether anything gives it a
// value, for the warning about one that is read but never given any.
struct VariableUse {
    std::string name;  // as declared
    int line = 0;
    int column = 0;
    bool read = false;
    bool given = false;
};

// A variable's slot in its procedure, or in the module (no procedure).
using UseKey = std::pair<const Procedure*, int>;

struct LabelUse {
    int instr;
    std::string label;
    std::string written;
    int line;
    int column;
};

class Compiler {
public:
    explicit Compiler(std::string_view source) { tokens_ = Tokenize(source, diagnostics_); }

    CompileResult Run() {
        program_ = std::make_shared<Program>();
        FindProcedures();
        while (!At(Tok::End)) {
            if (Accept(Tok::Newline) || Accept(Tok::Colon))
                continue;
            ModuleLine();
        }
        ResolveCalls();
        CollectStopLines();
        WarnOfUnassigned(nullptr);
        for (const char* event : {"form_load", "command1_click", "form_click"})
            if (const Procedure* p = Event(event); p && !p->parameters.empty())
                diagnostics_.Add(p->line, 1, p->name + " is run by the form, which gives it no arguments: take them "
                                                       "out of its brackets");
        CompileResult result;
        result.problems = diagnostics_.Sorted();
        std::stable_sort(warnings_.begin(), warnings_.end(), [](const Diagnostic& a, const Diagnostic& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        result.warnings = std::move(warnings_);
        if (result.problems.empty()) {
            program_->formLoad = Event("form_load");
            program_->commandClick = Event("command1_click");
            program_->formClick = Event("form_click");
            result.program = program_;
        }
        return result;
    }

private:
    // Tokens.

    const Token& Peek(std::size_t ahead = 0) const {
        const std::size_t i = std::min(pos_ + ahead, tokens_.size() - 1);
        return tokens_[i];
    }
    bool At(Tok kind) const { return Peek().kind == kind; }
    bool AtWord(std::string_view word, std::size_t ahead = 0) const {
        return Peek(ahead).kind == Tok::Ident && Peek(ahead).word == word;
    }
    bool AtOperator(std::string_view op) const { return At(Tok::Operator) && Peek().text == op; }
    const Token& Take() {
        const Token& t = tokens_[pos_];
        if (pos_ + 1 < tokens_.size())
            ++pos_;
        return t;
    }
    bool Accept(Tok kind) {
        if (!At(kind))
            return false;
        Take();
        return true;
    }
    bool AcceptWord(std::string_view word) {
        if (!AtWord(word))
            return false;
        Take();
        return true;
    }
    bool AtStatementEnd() const { return At(Tok::Newline) || At(Tok::Colon) || At(Tok::End); }

    [[noreturn]] void Fail(const Token& at, std::string message, ProblemKind kind = ProblemKind::General,
                           std::string subject = {}, std::string suggestion = {}) const {
        throw SyntaxError{{at.line, at.column, std::move(message), kind, std::move(subject), std::move(suggestion)}};
    }
    [[noreturn]] void Fail(std::string message, ProblemKind kind = ProblemKind::General) const {
        Fail(Peek(), std::move(message), kind);
    }

    std::string Describe(const Token& t) const {
        switch (t.kind) {
        case Tok::Newline:
        case Tok::End: return "the end of the line";
        case Tok::String: return "the text \"" + t.text + "\"";
        default: return "\"" + t.text + "\"";
        }
    }

    // A name where a word of the language belongs is most often that word
    // misspelt.
    void ExpectWord(std::string_view word, std::string_view what) {
        if (AcceptWord(word))
            return;
        const std::string message = "Expected: " + std::string(what) + ", but found " + Describe(Peek());
        if (At(Tok::Ident)) {
            const std::string written = Capitalised(word);
            const std::string suggestion = ClosestName(Peek().word, {written});
            if (!suggestion.empty())
                Fail(Peek(), message, ProblemKind::UnknownKeyword, Peek().text, suggestion);
        }
        Fail(message, ProblemKind::Syntax);
    }
    void Expect(Tok kind, std::string_view what) {
        if (!Accept(kind))
            Fail("Expected: " + std::string(what) + ", but found " + Describe(Peek()), ProblemKind::Syntax);
    }
    void ExpectOperator(std::string_view op, std::string_view what) {
        if (!AtOperator(op))
            Fail("Expected: " + std::string(what) + ", but found " + Describe(Peek()), ProblemKind::Syntax);
        Take();
    }

    const Token& ExpectName(std::string_view what) {
        if (!At(Tok::Ident))
            Fail("Expected: " + std::string(what) + ", but found " + Describe(Peek()), ProblemKind::Syntax);
        if (ReservedWords().count(Peek().word))
            Fail("Expected: " + std::string(what) + ", but " + Peek().text +
                     " is a word of the language and cannot be used as a name",
                 ProblemKind::Syntax);
        return Take();
    }

    [[noreturn]] void FailLeftOver() const {
        Fail("Expected: the end of the statement, but found " + Describe(Peek()), ProblemKind::ExtraAfterStatement);
    }

    void SkipLine() {
        while (!At(Tok::Newline) && !At(Tok::End))
            Take();
    }

    void Report(const SyntaxError& e) { diagnostics_.Add(e.problem); }

    // Procedures are known by name before any body is read, so a call may
    // come before the procedure it calls.
    void FindProcedures() {
        bool lineStart = true;
        for (std::size_t i = 0; i + 1 < tokens_.size(); ++i) {
            const Token& t = tokens_[i];
            if (t.kind == Tok::Newline || t.kind == Tok::Colon) {
                lineStart = true;
                continue;
            }
            if (!lineStart)
                continue;
            lineStart = false;
            std::size_t j = i;
            while (j < tokens_.size() && tokens_[j].kind == Tok::Ident &&
                   (tokens_[j].word == "public" || tokens_[j].word == "private" || tokens_[j].word == "static"))
                ++j;
            if (j + 1 >= tokens_.size() || tokens_[j].kind != Tok::Ident)
                continue;
            const bool isSub = tokens_[j].word == "sub";
            if ((!isSub && tokens_[j].word != "function") || tokens_[j + 1].kind != Tok::Ident)
                continue;
            const Token& name = tokens_[j + 1];
            if (procedures_.count(name.word))
                continue;
            auto procedure = std::make_unique<Procedure>();
            procedure->name = name.text;
            procedure->isFunction = !isSub;
            procedure->line = name.line;
            procedures_[name.word] = procedure.get();
            program_->procedures.push_back(std::move(procedure));
        }
    }

    const Procedure* Event(const std::string& name) const {
        const auto it = procedures_.find(name);
        return it == procedures_.end() || it->second->isFunction ? nullptr : it->second;
    }

    // The module: declarations, then procedures.

    void ModuleLine() {
        const std::size_t callsBefore = calls_.size();
        try {
            ModuleStatement();
            // A procedure that ended at the next one's header leaves it to be read.
            if (!AtStatementEnd() && !AtProcedureHeader())
                FailLeftOver();
        } catch (const SyntaxError& e) {
            ForgetCallsSince(callsBefore);
            Report(e);
            SkipLine();
        }
    }

    // The calls of a line given up on went with its expressions.
    void ForgetCallsSince(std::size_t count) { calls_.resize(std::min(count, calls_.size())); }

    void ModuleStatement() {
        const Token& first = Peek();
        if (AcceptWord("option")) {
            ExpectWord("explicit", "Explicit after Option");
            if (seenProcedure_)
                Fail(first, "Option Explicit must come before the first Sub or Function",
                     ProblemKind::OptionExplicitPlacement);
            optionExplicit_ = true;
            return;
        }
        std::size_t ahead = 0;
        while (AtWord("public", ahead) || AtWord("private", ahead) || AtWord("static", ahead))
            ++ahead;
        if (AtWord("sub", ahead) || AtWord("function", ahead)) {
            for (std::size_t i = 0; i < ahead; ++i) {
                if (AtWord("static"))
                    Fail("Static before Sub or Function is not part of Ostrel's BASIC: write Static "
                         "before each variable that keeps its value instead",
                         ProblemKind::NotInLanguage);
                Take();
            }
            ParseProcedure();
            return;
        }
        if (AtWord("dim") || AtWord("public") || AtWord("private") || AtWord("global") || AtWord("const")) {
            if (seenProcedure_)
                Fail("Declarations of the form go above its first Sub or Function");
            if (AcceptWord("const") || ((AcceptWord("public") || AcceptWord("private") || AcceptWord("global")) &&
                                        AcceptWord("const"))) {
                ParseConstants(true);
                return;
            }
            AcceptWord("dim");
            ParseDeclarations(true, false);
            return;
        }
        if (AtWord("end") && (AtWord("sub", 1) || AtWord("function", 1)))
            Fail(Peek(), "This End " + Capitalised(Peek(1).word) + " has no " + Capitalised(Peek(1).word) + " to close",
                 ProblemKind::BlockNotOpened, "End " + Capitalised(Peek(1).word));
        Fail("Only declarations may stand outside a Sub or Function: put this line inside one",
             ProblemKind::StatementOutsideProcedure);
    }

    // Types and declarations.

    Type ParseTypeName() {
        const Token& t = Peek();
        if (!At(Tok::Ident))
            Fail("Expected: a type such as Integer, Long, Double, String or Boolean", ProblemKind::Syntax);
        const std::string& w = t.word;
        Type type;
        if (w == "integer")
            type = Type::Integer;
        else if (w == "long")
            type = Type::Long;
        else if (w == "double" || w == "single")
            type = Type::Double;
        else if (w == "string")
            type = Type::String;
        else if (w == "boolean")
            type = Type::Boolean;
        else if (w == "date")
            type = Type::Date;
        else if (w == "variant")
            type = Type::Variant;
        else
            Fail(t, "Ostrel's BASIC has no type " + t.text + ": use Integer, Long, Double, String, Boolean, Date or Variant",
                 ProblemKind::UnknownType, t.text,
                 ClosestName(t.text, {"Integer", "Long", "Double", "Single", "String", "Boolean", "Date", "Variant"}));
        Take();
        return type;
    }

    std::map<std::string, Symbol>& Scope(bool module) { return module ? moduleSymbols_ : localSymbols_; }

    int NewSlot(bool module, const std::string& name, Type type) {
        if (module) {
            program_->moduleSlotNames.emplace_back(name, type);
            return program_->moduleSlotCount++;
        }
        procedure_->slotNames.emplace_back(name, type);
        return procedure_->slotCount++;
    }

    Symbol& Declare(const Token& name, bool module, SymbolKind kind, Type type) {
        auto& scope = Scope(module);
        if (scope.count(name.word))
            Fail(name, "Duplicate declaration in current scope: " + name.text + " is already declared",
                 ProblemKind::DuplicateDeclaration, name.text);
        if (procedures_.count(name.word) && module)
            Fail(name, "Duplicate declaration: " + name.text + " is already the name of a Sub or Function",
                 ProblemKind::DuplicateDeclaration, name.text);
        Symbol s;
        s.kind = kind;
        s.module = module;
        s.type = type;
        s.name = name.text;
        s.slot = NewSlot(module, name.text, type);
        return scope[name.word] = s;
    }

    std::vector<LocalInit>& Inits(bool module) { return module ? program_->moduleInits : procedure_->locals; }

    // Dim a, b As Integer, c(1 To 10) As String, d() As Long
    void ParseDeclarations(bool module, bool isStatic) {
        do {
            const Token& name = ExpectName("the name of a variable");
            std::vector<std::pair<ExprPtr, ExprPtr>> bounds;
            bool isArray = false;
            if (Accept(Tok::LParen)) {
                isArray = true;
                if (!At(Tok::RParen))
                    bounds = ParseBounds();
                Expect(Tok::RParen, ") to close the array's size");
            }
            Type type = Type::Variant;
            if (AcceptWord("as")) {
                if (AcceptWord("new"))
                    Fail("Objects are not part of Ostrel's BASIC", ProblemKind::NotInLanguage);
                type = ParseTypeName();
            }
            // A Static local lives with the module, under a name of its own.
            const bool storedInModule = module || isStatic;
            Symbol* symbol;
            if (isStatic) {
                if (localSymbols_.count(name.word))
                    Fail(name, "Duplicate declaration in current scope: " + name.text + " is already declared",
                         ProblemKind::DuplicateDeclaration, name.text);
                Symbol s;
                s.kind = isArray ? SymbolKind::Array : SymbolKind::Variable;
                s.module = true;
                s.type = type;
                s.name = name.text;
                s.slot = NewSlot(true, procedure_->name + "." + name.text, type);
                symbol = &(localSymbols_[name.word] = s);
            } else {
                symbol = &Declare(name, module, isArray ? SymbolKind::Array : SymbolKind::Variable, type);
            }
            symbol->fixedArray = isArray && !bounds.empty();
            LocalInit init;
            init.line = name.line;
            init.slot = symbol->slot;
            init.type = type;
            init.isArray = isArray;
            init.bounds = std::move(bounds);
            Inits(storedInModule).push_back(std::move(init));
        } while (Accept(Tok::Comma));
    }

    std::vector<std::pair<ExprPtr, ExprPtr>> ParseBounds() {
        std::vector<std::pair<ExprPtr, ExprPtr>> bounds;
        do {
            ExprPtr first = ParseExpression();
            if (AcceptWord("to"))
                bounds.emplace_back(std::move(first), ParseExpression());
            else
                bounds.emplace_back(nullptr, std::move(first));
            if (bounds.size() > 60)
                Fail("An array has at most 60 dimensions");
        } while (Accept(Tok::Comma));
        return bounds;
    }

    void ParseConstants(bool module) {
        do {
            const Token& name = ExpectName("the name of a constant");
            Type type = Type::Variant;
            if (AcceptWord("as"))
                type = ParseTypeName();
            ExpectOperator("=", "= and the constant's value");
            ExprPtr value = ParseExpression();
            Symbol& symbol = Declare(name, module, SymbolKind::Constant, type == Type::Variant ? value->type : type);
            LocalInit init;
            init.line = name.line;
            init.slot = symbol.slot;
            init.type = type;
            init.constant = std::move(value);
            Inits(module).push_back(std::move(init));
        } while (Accept(Tok::Comma));
    }

    // Procedures.

    void ParseProcedure() {
        const Token& kindToken = Take();
        const bool isFunction = kindToken.word == "function";
        const Token& name = ExpectName(isFunction ? "the name of the Function" : "the name of the Sub");
        seenProcedure_ = true;
        Procedure* procedure = procedures_.at(name.word);
        if (procedure->line != name.line || procedure->isFunction != isFunction || !procedure->code.empty()) {
            // A second procedure of the same name: read it, but report it.
            diagnostics_.Add(name.line, name.column,
                             "Ambiguous name detected: there is already a Sub or Function called " + name.text,
                             ProblemKind::DuplicateDeclaration, name.text);
            owned_.push_back(std::make_unique<Procedure>());
            procedure = owned_.back().get();
            procedure->name = name.text;
            procedure->isFunction = isFunction;
        }
        procedure_ = procedure;
        localSymbols_.clear();
        labels_.clear();
        labelNames_.clear();
        labelUses_.clear();
        blocks_.clear();
        lastStopLine_ = 0;
        try {
            ParseParameters();
            if (AcceptWord("as")) {
                if (!isFunction)
                    Fail("A Sub gives back no value, so it has no As type: make it a Function");
                procedure_->returnType = ParseTypeName();
            }
            if (!AtStatementEnd())
                Fail("Expected: the end of the line after the Sub or Function's brackets, but found " +
                         Describe(Peek()),
                     ProblemKind::ExtraAfterStatement);
        } catch (const SyntaxError& e) {
            Report(e);
            SkipLine();
        }
        if (isFunction) {
            Symbol s;
            s.slot = NewSlot(false, procedure_->name, procedure_->returnType);
            s.type = procedure_->returnType;
            s.functionResult = true;
            s.name = procedure_->name;
            localSymbols_[name.word] = s;
            NoteUse(s, name, true);
        }
        ParseBody(name.line, isFunction);
        WarnOfUnassigned(procedure_);
        procedure_ = nullptr;
    }

    void ParseParameters() {
        if (!Accept(Tok::LParen))
            return;
        if (Accept(Tok::RParen))
            return;
        do {
            if (AcceptWord("optional"))
                Fail("Optional arguments are not part of Ostrel's BASIC", ProblemKind::NotInLanguage);
            Parameter p;
            if (AcceptWord("byval"))
                p.byRef = false;
            else
                AcceptWord("byref");
            const Token& name = ExpectName("the name of an argument");
            p.name = name.text;
            if (Accept(Tok::LParen)) {
                Expect(Tok::RParen, ") after ( in an array argument");
                p.isArray = true;
                if (!p.byRef)
                    Fail(name, "An array is always passed ByRef");
            }
            if (AcceptWord("as"))
                p.type = ParseTypeName();
            if (localSymbols_.count(name.word))
                Fail(name, "Duplicate declaration in current scope: " + name.text + " is already an argument",
                     ProblemKind::DuplicateDeclaration, name.text);
            Symbol s;
            s.kind = p.isArray ? SymbolKind::Array : SymbolKind::Variable;
            s.type = p.type;
            s.name = name.text;
            s.slot = NewSlot(false, name.text, p.type);
            localSymbols_[name.word] = s;
            NoteUse(s, name, true);
            procedure_->parameters.push_back(p);
        } while (Accept(Tok::Comma));
        Expect(Tok::RParen, ") to close the list of arguments");
    }

    void ParseBody(int headerLine, bool isFunction) {
        const std::string kind = isFunction ? "Function" : "Sub";
        for (;;) {
            if (At(Tok::End)) {
                CloseOpenBlocks(Peek());
                diagnostics_.Add(Peek().line, Peek().column,
                                 "Expected: End " + kind + " to close the " + kind + " on line " +
                                     std::to_string(headerLine),
                                 ProblemKind::BlockNotClosed, "End " + kind);
                break;
            }
            if (Accept(Tok::Newline) || Accept(Tok::Colon))
                continue;
            // A new procedure's header ends this one.
            if (AtProcedureHeader()) {
                CloseOpenBlocks(Peek());
                diagnostics_.Add(Peek().line, Peek().column,
                                 "Expected: End " + kind + " to close the " + kind + " on line " +
                                     std::to_string(headerLine) + " before the next Sub or Function starts",
                                 ProblemKind::BlockNotClosed, "End " + kind);
                break;
            }
            if (AtWord("end") && (AtWord("sub", 1) || AtWord("function", 1))) {
                const Token& end = Take();
                const Token& which = Take();
                if ((which.word == "function") != isFunction)
                    diagnostics_.Add(end.line, end.column,
                                     "Expected: End " + kind + " to close the " + kind + " on line " +
                                         std::to_string(headerLine) + ", not End " + Capitalised(which.word),
                                     ProblemKind::BlockNotClosed, "End " + kind);
                CloseOpenBlocks(end);
                MarkStatement(end.line);
                Emit(Op::Return, end.line, false);
                if (!AtStatementEnd()) {
                    diagnostics_.Add(Peek().line, Peek().column, "Expected: the end of the line after End " + kind,
                                     ProblemKind::ExtraAfterStatement);
                    SkipLine();
                }
                break;
            }
            StatementLine();
        }
        if (procedure_->code.empty() || procedure_->code.back().op != Op::Return)
            Emit(Op::Return, Peek().line, false);
        ResolveLabels();
    }

    // The header of a procedure: Sub or Function and its name, perhaps
    // after Public or Private.
    bool AtProcedureHeader() const {
        std::size_t ahead = 0;
        while (AtWord("public", ahead) || AtWord("private", ahead))
            ++ahead;
        return (AtWord("sub", ahead) || AtWord("function", ahead)) && Peek(ahead + 1).kind == Tok::Ident;
    }

    void CloseOpenBlocks(const Token& at) {
        while (!blocks_.empty()) {
            const Block& b = blocks_.back();
            diagnostics_.Add(at.line, at.column,
                             "Expected: " + Closer(b.kind) + " to close the " + Opener(b.kind) + " on line " +
                                 std::to_string(b.line),
                             ProblemKind::BlockNotClosed, Closer(b.kind));
            blocks_.pop_back();
        }
    }

    static std::string Opener(BlockKind kind) {
        switch (kind) {
        case BlockKind::If: return "If";
        case BlockKind::For: return "For";
        case BlockKind::Do: return "Do";
        case BlockKind::While: return "While";
        case BlockKind::Select: return "Select Case";
        }
        return "";
    }
    static std::string Closer(BlockKind kind) {
        switch (kind) {
        case BlockKind::If: return "End If";
        case BlockKind::For: return "Next";
        case BlockKind::Do: return "Loop";
        case BlockKind::While: return "Wend";
        case BlockKind::Select: return "End Select";
        }
        return "";
    }

    // Instructions.

    void MarkStatement(int line) { statementLine_ = line; }

    // The first instruction of a statement that starts a new line is where a
    // step stops; bookkeeping jumps never are.
    int Emit(Op op, int line, bool isStatement = true) {
        Instr in;
        in.op = op;
        in.line = line;
        if (isStatement && statementLine_ == line && line != lastStopLine_) {
            in.stops = true;
            lastStopLine_ = line;
        }
        procedure_->code.push_back(std::move(in));
        return int(procedure_->code.size()) - 1;
    }

    int EmitAction(std::unique_ptr<Action> action, int line) {
        const int at = Emit(Op::Act, line);
        procedure_->code[std::size_t(at)].action = std::move(action);
        return at;
    }

    int Here() const { return int(procedure_->code.size()); }
    void Patch(int instr, int target) { procedure_->code[std::size_t(instr)].target = target; }

    int HiddenSlot() {
        procedure_->slotNames.emplace_back("", Type::Variant);
        return procedure_->slotCount++;
    }

    // Statements.

    void StatementLine() {
        const std::size_t callsBefore = calls_.size();
        try {
            if (At(Tok::Ident) && Peek(1).kind == Tok::Colon && !ReservedWords().count(Peek().word) &&
                !procedures_.count(Peek().word) && !FindBuiltin(Peek().word)) {
                DefineLabel(Take());
                Take();
            } else if (At(Tok::Whole) && (Peek(1).kind == Tok::Ident || Peek(1).kind == Tok::Colon ||
                                          Peek(1).kind == Tok::Newline)) {
                DefineLabel(Take());
                Accept(Tok::Colon);
            }
            while (!At(Tok::Newline) && !At(Tok::End)) {
                if (Accept(Tok::Colon))
                    continue;
                Statement();
                if (!AtStatementEnd())
                    FailLeftOver();
            }
        } catch (const SyntaxError& e) {
            ForgetCallsSince(callsBefore);
            Report(e);
            SkipLine();
        }
    }

    void DefineLabel(const Token& name) {
        const std::string key = name.kind == Tok::Ident ? name.word : name.text;
        labelNames_.push_back(name.text);
        if (labels_.count(key))
            Fail(name, "Duplicate label: " + name.text + " is already a label in this procedure",
                 ProblemKind::DuplicateLabel, name.text);
        labels_[key] = Here();
    }

    void UseLabel(int instr) {
        const Token& name = Peek();
        if (!At(Tok::Ident) && !At(Tok::Whole))
            Fail("Expected: the name of a label", ProblemKind::Syntax);
        Take();
        labelUses_.push_back({instr, name.kind == Tok::Ident ? name.word : name.text, name.text, name.line, name.column});
    }

    void ResolveLabels() {
        for (const LabelUse& use : labelUses_) {
            const auto it = labels_.find(use.label);
            if (it == labels_.end())
                diagnostics_.Add({use.line, use.column,
                                  "Label not defined: there is no line labelled " + use.written + ": in this procedure",
                                  ProblemKind::UndefinedLabel, use.written, ClosestName(use.written, labelNames_)});
            else
                Patch(use.instr, it->second);
        }
    }

    void Statement() {
        const Token& t = Peek();
        MarkStatement(t.line);
        if (t.kind != Tok::Ident)
            Fail("Expected: a statement, but found " + Describe(t), ProblemKind::Syntax);
        const std::string& w = t.word;
        if (w == "dim") {
            Take();
            ParseDeclarations(false, false);
        } else if (w == "static") {
            Take();
            ParseDeclarations(false, true);
        } else if (w == "const") {
            Take();
            ParseConstants(false);
        } else if (w == "redim") {
            ParseReDim();
        } else if (w == "erase") {
            ParseErase();
        } else if (w == "if") {
            ParseIf();
        } else if (w == "elseif") {
            ParseElseIf();
        } else if (w == "else") {
            ParseElse();
        } else if (w == "end") {
            ParseEnd();
        } else if (w == "for") {
            ParseFor();
        } else if (w == "next") {
            ParseNext();
        } else if (w == "do") {
            ParseDo();
        } else if (w == "loop") {
            ParseLoop();
        } else if (w == "while") {
            ParseWhile();
        } else if (w == "wend") {
            ParseWend();
        } else if (w == "select") {
            ParseSelect();
        } else if (w == "case") {
            ParseCase();
        } else if (w == "exit") {
            ParseExit();
        } else if (w == "goto") {
            Take();
            UseLabel(Emit(Op::Jump, t.line));
        } else if (w == "on") {
            ParseOnError();
        } else if (w == "resume") {
            ParseResume();
        } else if (w == "call") {
            Take();
            ParseCallStatement(true);
        } else if (w == "print") {
            Take();
            ParsePrint(false, t.line);
        } else if (w == "cls") {
            Take();
            EmitAction(std::make_unique<ClearForm>(), t.line);
        } else if (w == "randomize") {
            Take();
            auto action = std::make_unique<Randomize>();
            if (!AtStatementEnd())
                action->seed = ParseExpression();
            EmitAction(std::move(action), t.line);
        } else if (w == "let") {
            Take();
            ParseAssignment();
        } else if (w == "set" || w == "with" || w == "gosub" || w == "open" || w == "shell" || w == "kill" ||
                   w == "declare") {
            Fail(t.text + " is not part of Ostrel's BASIC", ProblemKind::NotInLanguage);
        } else if (w == "sub" || w == "function" || w == "option") {
            Fail(t.text + " cannot stand inside a Sub or Function");
        } else {
            ParseNameStatement();
        }
    }

    // Dim is not a step of its own: its variables are made when the
    // procedure starts.

    void ParseReDim() {
        const Token& start = Take();
        const bool preserve = AcceptWord("preserve");
        do {
            const Token& name = ExpectName("the name of an array");
            Expect(Tok::LParen, "( and the array's new size");
            auto bounds = ParseBounds();
            Expect(Tok::RParen, ") to close the array's size");
            Type type = Type::Variant;
            const bool typed = AcceptWord("as");
            if (typed)
                type = ParseTypeName();
            const Symbol* symbol = Lookup(name.word);
            if (!symbol) {
                Symbol& s = Declare(name, false, SymbolKind::Array, type);
                LocalInit init;
                init.line = name.line;
                init.slot = s.slot;
                init.type = type;
                init.isArray = true;
                procedure_->locals.push_back(std::move(init));
                symbol = &s;
            } else if (symbol->kind != SymbolKind::Array) {
                Fail(name, "ReDim needs an array: " + name.text + " is not one");
            } else if (symbol->fixedArray) {
                Fail(name, "Array already dimensioned: " + name.text +
                               " was given its size in Dim; declare it with empty brackets to ReDim it");
            } else if (typed && type != symbol->type) {
                Fail(name, "ReDim cannot change the type of " + name.text);
            }
            auto action = std::make_unique<ReDim>();
            action->place = {symbol->module, symbol->slot};
            action->type = symbol->type;
            action->preserve = preserve;
            action->bounds = std::move(bounds);
            EmitAction(std::move(action), start.line);
        } while (Accept(Tok::Comma));
    }

    void ParseErase() {
        const Token& start = Take();
        do {
            const Token& name = ExpectName("the name of an array");
            const Symbol* symbol = Lookup(name.word);
            if (!symbol || symbol->kind != SymbolKind::Array)
                Fail(name, "Erase needs an array: " + name.text + " is not one");
            auto action = std::make_unique<Erase>();
            action->place = {symbol->module, symbol->slot};
            action->fixed = symbol->fixedArray;
            EmitAction(std::move(action), start.line);
        } while (Accept(Tok::Comma));
    }

    Block& OpenBlock(BlockKind kind, int line) {
        if (blocks_.size() >= std::size_t(MaxNesting))
            Fail("Blocks are nested too deeply here", ProblemKind::NestedTooDeeply);
        Block b;
        b.kind = kind;
        b.line = line;
        blocks_.push_back(std::move(b));
        return blocks_.back();
    }

    Block& Innermost(BlockKind kind, const Token& at, std::string_view what) {
        if (blocks_.empty() || blocks_.back().kind != kind) {
            std::string message = std::string(what) + " without " + Opener(kind);
            if (!blocks_.empty())
                message += ": the " + Opener(blocks_.back().kind) + " on line " + std::to_string(blocks_.back().line) +
                           " must be closed with " + Closer(blocks_.back().kind) + " first";
            Fail(at, message, ProblemKind::BlockNotOpened, std::string(what));
        }
        return blocks_.back();
    }

    void ParseIf() {
        const Token& start = Take();
        ExprPtr condition = ParseExpression();
        ExpectWord("then", "Then after the If's condition");
        const int test = Emit(Op::JumpIfFalse, start.line);
        procedure_->code[std::size_t(test)].expr = std::move(condition);
        if (!At(Tok::Newline) && !At(Tok::End)) {
            SingleLineIf(test);
            return;
        }
        Block& b = OpenBlock(BlockKind::If, start.line);
        b.pendingFalse = test;
    }

    // If x Then a: b Else c: d, all on one line.
    void SingleLineIf(int test) {
        SimpleStatements();
        if (AtWord("else")) {
            const int skip = Emit(Op::Jump, Peek().line, false);
            Take();
            Patch(test, Here());
            SimpleStatements();
            Patch(skip, Here());
        } else {
            Patch(test, Here());
        }
    }

    void SimpleStatements() {
        for (;;) {
            if (AtWord("if") || AtWord("for") || AtWord("do") || AtWord("while") || AtWord("select"))
                Fail("A block such as " + Peek().text + " cannot start inside a one-line If: put the If's "
                                                        "statements on lines of their own and close it with End If");
            if (AtWord("else") || At(Tok::Newline) || At(Tok::End))
                return;
            Statement();
            if (!Accept(Tok::Colon))
                return;
        }
    }

    void ParseElseIf() {
        const Token& start = Take();
        Block& b = Innermost(BlockKind::If, start, "ElseIf");
        if (b.seenElse)
            Fail(start, "ElseIf cannot come after Else in the If on line " + std::to_string(b.line),
                 ProblemKind::ElseIfAfterElse);
        b.toEnd.push_back(Emit(Op::Jump, start.line, false));
        Patch(b.pendingFalse, Here());
        ExprPtr condition = ParseExpression();
        ExpectWord("then", "Then after the ElseIf's condition");
        b.pendingFalse = Emit(Op::JumpIfFalse, start.line);
        procedure_->code[std::size_t(b.pendingFalse)].expr = std::move(condition);
    }

    void ParseElse() {
        const Token& start = Take();
        Block& b = Innermost(BlockKind::If, start, "Else");
        if (b.seenElse)
            Fail(start, "The If on line " + std::to_string(b.line) + " already has an Else");
        b.seenElse = true;
        b.toEnd.push_back(Emit(Op::Jump, start.line, false));
        Patch(b.pendingFalse, Here());
        b.pendingFalse = -1;
    }

    void ParseEnd() {
        const Token& start = Take();
        if (AcceptWord("if")) {
            Block b = std::move(Innermost(BlockKind::If, start, "End If"));
            blocks_.pop_back();
            if (b.pendingFalse >= 0)
                Patch(b.pendingFalse, Here());
            for (int jump : b.toEnd)
                Patch(jump, Here());
            return;
        }
        if (AcceptWord("select")) {
            Block b = std::move(Innermost(BlockKind::Select, start, "End Select"));
            blocks_.pop_back();
            if (b.pendingFalse >= 0)
                Patch(b.pendingFalse, Here());
            for (int jump : b.toEnd)
                Patch(jump, Here());
            return;
        }
        if (AtWord("sub") || AtWord("function"))
            Fail(Peek(), "This End " + Capitalised(Peek().word) + " has no " + Capitalised(Peek().word) + " to close",
                 ProblemKind::BlockNotOpened, "End " + Capitalised(Peek().word));
        if (!AtStatementEnd())
            Fail("Expected: End If, End Select, End Sub, End Function or End alone, but found " + Describe(Peek()),
                 ProblemKind::Syntax);
        Emit(Op::EndProgram, start.line);
    }

    void ParseFor() {
        const Token& start = Take();
        if (AtWord("each"))
            Fail("For Each is not part of Ostrel's BASIC: count with For i = 1 To n instead",
                 ProblemKind::NotInLanguage);
        const Token& name = ExpectName("the name of the loop's counter");
        auto counter = VariableTarget(name, true);
        if (!counter)
            Fail(name, "A For loop counts with a variable: " + name.text + " is not one");
        ExpectOperator("=", "= and the first value after the counter");
        ExprPtr first = ParseExpression();
        ExpectWord("to", "To and the last value");
        ExprPtr last = ParseExpression();
        ExprPtr step;
        if (AcceptWord("step"))
            step = ParseExpression();
        const int init = Emit(Op::ForInit, start.line);
        Instr& in = procedure_->code[std::size_t(init)];
        in.expr = std::move(first);
        in.limit = std::move(last);
        in.step = std::move(step);
        in.counter = std::move(counter);
        in.limitSlot = HiddenSlot();
        in.stepSlot = HiddenSlot();
        Block& b = OpenBlock(BlockKind::For, start.line);
        b.initAt = init;
        b.loopStart = Here();
        b.counterName = name.word;
        b.counterText = name.text;
    }

    void ParseNext() {
        const Token& start = Take();
        do {
            Block& b = Innermost(BlockKind::For, start, "Next");
            if (At(Tok::Ident)) {
                const Token& name = Take();
                if (name.word != b.counterName)
                    Fail(name,
                         "This Next names " + name.text + ", but the For on line " + std::to_string(b.line) +
                             " counts with " + b.counterText,
                         ProblemKind::NextNamesAnotherCounter, name.text);
            }
            std::unique_ptr<Target> counter = CloneTarget(*procedure_->code[std::size_t(b.initAt)].counter);
            const int limitSlot = procedure_->code[std::size_t(b.initAt)].limitSlot;
            const int stepSlot = procedure_->code[std::size_t(b.initAt)].stepSlot;
            const int next = Emit(Op::ForNext, start.line);
            Instr& in = procedure_->code[std::size_t(next)];
            in.counter = std::move(counter);
            in.limitSlot = limitSlot;
            in.stepSlot = stepSlot;
            in.target = b.loopStart;
            Patch(b.initAt, Here());
            for (int exit : b.exits)
                Patch(exit, Here());
            blocks_.pop_back();
        } while (Accept(Tok::Comma));
    }

    void ParseDo() {
        const Token& start = Take();
        Block& b = OpenBlock(BlockKind::Do, start.line);
        b.loopStart = Here();
        if (AtWord("while") || AtWord("until")) {
            const bool until = Take().word == "until";
            ExprPtr condition = ParseExpression();
            const int test = Emit(until ? Op::JumpIfTrue : Op::JumpIfFalse, start.line);
            procedure_->code[std::size_t(test)].expr = std::move(condition);
            blocks_.back().exits.push_back(test);
        }
    }

    void ParseLoop() {
        const Token& start = Take();
        Block b = std::move(Innermost(BlockKind::Do, start, "Loop"));
        blocks_.pop_back();
        if (AtWord("while") || AtWord("until")) {
            const bool until = Take().word == "until";
            ExprPtr condition = ParseExpression();
            const int test = Emit(until ? Op::JumpIfFalse : Op::JumpIfTrue, start.line);
            procedure_->code[std::size_t(test)].expr = std::move(condition);
            Patch(test, b.loopStart);
        } else {
            Patch(Emit(Op::Jump, start.line), b.loopStart);
        }
        for (int exit : b.exits)
            Patch(exit, Here());
    }

    void ParseWhile() {
        const Token& start = Take();
        Block& b = OpenBlock(BlockKind::While, start.line);
        b.loopStart = Here();
        ExprPtr condition = ParseExpression();
        const int test = Emit(Op::JumpIfFalse, start.line);
        procedure_->code[std::size_t(test)].expr = std::move(condition);
        blocks_.back().exits.push_back(test);
    }

    void ParseWend() {
        const Token& start = Take();
        Block b = std::move(Innermost(BlockKind::While, start, "Wend"));
        blocks_.pop_back();
        Patch(Emit(Op::Jump, start.line), b.loopStart);
        for (int exit : b.exits)
            Patch(exit, Here());
    }

    void ParseSelect() {
        const Token& start = Take();
        ExpectWord("case", "Case after Select");
        ExprPtr subject = ParseExpression();
        const int slot = HiddenSlot();
        auto store = std::make_unique<Assign>();
        auto target = std::make_unique<LocalVariable>();
        target->slot = slot;
        store->target = std::move(target);
        store->value = std::move(subject);
        EmitAction(std::move(store), start.line);
        Block& b = OpenBlock(BlockKind::Select, start.line);
        b.selectSlot = slot;
    }

    void ParseCase() {
        const Token& start = Take();
        Block& b = Innermost(BlockKind::Select, start, "Case");
        if (b.seenElse)
            Fail(start, "Case Else must be the last Case of the Select Case on line " + std::to_string(b.line));
        if (b.anyCase)
            b.toEnd.push_back(Emit(Op::Jump, start.line, false));
        if (b.pendingFalse >= 0)
            Patch(b.pendingFalse, Here());
        b.pendingFalse = -1;
        b.anyCase = true;
        if (AcceptWord("else")) {
            b.seenElse = true;
            return;
        }
        std::vector<CaseItem> items;
        do {
            CaseItem item;
            if (AcceptWord("is") || (At(Tok::Operator) && Peek().text != "-" && Peek().text != "+")) {
                if (!At(Tok::Operator) || Peek().text == "&" || Peek().text == "+" || Peek().text == "-" ||
                    Peek().text == "*" || Peek().text == "/" || Peek().text == "\\" || Peek().text == "^")
                    Fail("Expected: a comparison such as > or <= after Case Is", ProblemKind::Syntax);
                item.kind = CaseItem::Compare;
                item.op = Take().text;
                item.first = ParseExpression();
            } else {
                item.first = ParseExpression();
                if (AcceptWord("to")) {
                    item.kind = CaseItem::Range;
                    item.last = ParseExpression();
                }
            }
            items.push_back(std::move(item));
        } while (Accept(Tok::Comma));
        b.pendingFalse = Emit(Op::CaseTest, start.line);
        Instr& in = procedure_->code[std::size_t(b.pendingFalse)];
        in.cases = std::move(items);
        in.selectSlot = b.selectSlot;
    }

    void ParseExit() {
        const Token& start = Take();
        const Token& what = Peek();
        if (AcceptWord("sub") || AcceptWord("function")) {
            if ((what.word == "function") != procedure_->isFunction)
                Fail(what, "Exit " + what.text + " cannot stand in a " +
                               (procedure_->isFunction ? "Function" : "Sub") + ": use Exit " +
                               (procedure_->isFunction ? "Function" : "Sub"));
            Emit(Op::Return, start.line);
            return;
        }
        BlockKind kind;
        if (AcceptWord("for"))
            kind = BlockKind::For;
        else if (AcceptWord("do"))
            kind = BlockKind::Do;
        else
            Fail("Expected: Exit For, Exit Do, Exit Sub or Exit Function", ProblemKind::Syntax);
        for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
            if (it->kind == kind) {
                it->exits.push_back(Emit(Op::Jump, start.line));
                return;
            }
        Fail(start, "Exit " + what.text + " can only stand inside a " + what.text + " loop");
    }

    void ParseOnError() {
        const Token& start = Take();
        ExpectWord("error", "Error after On");
        if (AcceptWord("resume")) {
            ExpectWord("next", "Next after On Error Resume");
            Emit(Op::OnErrorResumeNext, start.line);
            return;
        }
        ExpectWord("goto", "GoTo or Resume Next after On Error");
        if (At(Tok::Whole) && Peek().number == 0) {
            Take();
            Emit(Op::OnErrorOff, start.line);
            return;
        }
        UseLabel(Emit(Op::OnErrorGoTo, start.line));
    }

    void ParseResume() {
        const Token& start = Take();
        if (AcceptWord("next")) {
            Emit(Op::ResumeNext, start.line);
        } else if (AtStatementEnd() || (At(Tok::Whole) && Peek().number == 0)) {
            if (!AtStatementEnd())
                Take();
            Emit(Op::Resume, start.line);
        } else {
            UseLabel(Emit(Op::ResumeAt, start.line));
        }
    }

    void ParsePrint(bool debug, int line) {
        auto action = std::make_unique<Print>();
        action->debug = debug;
        while (!AtStatementEnd() && !AtWord("else")) {
            PrintItem item;
            if (!At(Tok::Semicolon) && !At(Tok::Comma))
                item.value = ParseExpression();
            if (At(Tok::Semicolon) || At(Tok::Comma))
                item.separator = Take().text[0];
            action->items.push_back(std::move(item));
            if (!action->items.back().separator)
                break;
        }
        EmitAction(std::move(action), line);
    }

    // A statement that starts with a name: an assignment, a call, or one of
    // the form's objects.
    void ParseNameStatement() {
        if (Peek(1).kind == Tok::Dot) {
            ParseMemberStatement();
            return;
        }
        if (Peek(1).kind == Tok::Operator && Peek(1).text == "=") {
            ParseAssignment();
            return;
        }
        if (Peek(1).kind == Tok::LParen) {
            const std::size_t close = MatchingParen(pos_ + 1);
            if (tokens_[close + 1].kind == Tok::Operator && tokens_[close + 1].text == "=") {
                ParseAssignment();
                return;
            }
        }
        ParseCallStatement(false);
    }

    std::size_t MatchingParen(std::size_t open) const {
        int depth = 0;
        for (std::size_t i = open; i < tokens_.size(); ++i) {
            if (tokens_[i].kind == Tok::LParen)
                ++depth;
            else if (tokens_[i].kind == Tok::RParen && --depth == 0)
                return i;
            else if (tokens_[i].kind == Tok::Newline || tokens_[i].kind == Tok::End)
                return i - 1;
        }
        return tokens_.size() - 2;
    }

    bool HasTopLevelComma(std::size_t open, std::size_t close) const {
        int depth = 0;
        for (std::size_t i = open; i <= close; ++i) {
            if (tokens_[i].kind == Tok::LParen)
                ++depth;
            else if (tokens_[i].kind == Tok::RParen)
                --depth;
            else if (tokens_[i].kind == Tok::Comma && depth == 1)
                return true;
        }
        return false;
    }

    void ParseAssignment() {
        const Token& name = ExpectName("the name of a variable");
        const Symbol* symbol = Lookup(name.word);
        std::unique_ptr<Target> target;
        if (At(Tok::LParen)) {
            if (!symbol && procedures_.count(name.word))
                Fail(name, name.text + " is a Sub or Function, so nothing can be assigned to it");
            if (!symbol || symbol->kind != SymbolKind::Array)
                Fail(name, name.text + " is not an array, so it takes no index here");
            target = ElementOf(*symbol, name);
        } else {
            if (symbol && symbol->kind == SymbolKind::Constant)
                Fail(name, "Assignment to constant not permitted: " + name.text + " is a Const",
                     ProblemKind::ConstAssignment, name.text);
            if (symbol && symbol->kind == SymbolKind::Array)
                Fail(name, "Cannot assign to the whole array " + name.text + ": give an index, as in " + name.text +
                               "(1) = ...");
            if (!symbol && procedures_.count(name.word))
                Fail(name, name.text + " is a Sub or Function, so nothing can be assigned to it");
            if (!symbol && (FindBuiltin(name.word) || FindConstant(name.word)))
                Fail(name, name.text + " is a word of the language, so nothing can be assigned to it");
            target = VariableTarget(name, true);
        }
        ExpectOperator("=", "= after " + name.text);
        ExprPtr value = ParseExpression();
        EmitAssignment(std::move(target), std::move(value), name.line);
    }

    bool SamePlace(const Expr& e, const Target& t) const {
        const auto* a = dynamic_cast<const LocalVariable*>(&e);
        const auto* b = dynamic_cast<const LocalVariable*>(&t);
        if (a && b)
            return a->slot == b->slot;
        const auto* c = dynamic_cast<const ModuleVariable*>(&e);
        const auto* d = dynamic_cast<const ModuleVariable*>(&t);
        return c && d && c->slot == d->slot;
    }

    void EmitAssignment(std::unique_ptr<Target> target, ExprPtr value, int line) {
        // s = s & more grows s where it is.
        auto* join = dynamic_cast<Binary*>(value.get());
        const bool textTarget = target->declared == Type::String || target->declared == Type::Variant;
        if (join && textTarget &&
            (join->op == BinaryOp::Concat ||
             (join->op == BinaryOp::Add && target->declared == Type::String && join->right->type == Type::String)) &&
            SamePlace(*join->left, *target)) {
            auto append = std::make_unique<AppendText>();
            append->target = std::move(target);
            append->value = std::move(join->right);
            EmitAction(std::move(append), line);
            return;
        }
        const Type declared = target->declared;
        if ((declared == Type::Integer || declared == Type::Long) && IsWholeType(value->type)) {
            EmitAction(MakeAssign<AssignWhole>(std::move(target), std::move(value)), line);
            return;
        }
        if (declared == Type::Double && IsNumberType(value->type)) {
            EmitAction(MakeAssign<AssignReal>(std::move(target), std::move(value)), line);
            return;
        }
        EmitAction(MakeAssign<Assign>(std::move(target), std::move(value)), line);
    }

    template <class Node>
    static std::unique_ptr<Action> MakeAssign(std::unique_ptr<Target> target, ExprPtr value) {
        auto assign = std::make_unique<Node>();
        assign->target = std::move(target);
        assign->value = std::move(value);
        return assign;
    }

    // Objects: Command1, the form (Form1 or Me), Err and Debug.
    enum class ObjectKind { None, Command1, Form, Err, Debug };

    ObjectKind ObjectNamed(const Token& t) const {
        if (t.kind != Tok::Ident || Lookup(t.word))
            return ObjectKind::None;
        if (t.word == "command1")
            return ObjectKind::Command1;
        if (t.word == "form1" || t.word == "me")
            return ObjectKind::Form;
        if (t.word == "err")
            return ObjectKind::Err;
        if (t.word == "debug")
            return ObjectKind::Debug;
        return ObjectKind::None;
    }

    ControlProperty PropertyNamed(const Token& object, const Token& member) {
        if (member.word == "caption")
            return ControlProperty::Caption;
        if (member.word == "enabled")
            return ControlProperty::Enabled;
        if (member.word == "visible")
            return ControlProperty::Visible;
        Fail(member, object.text + " has no property " + member.text + ": it has Caption, Enabled and Visible",
             ProblemKind::UnknownMember, member.text, ClosestName(member.text, {"Caption", "Enabled", "Visible"}));
    }

    void ParseMemberStatement() {
        const Token& object = Take();
        Take();
        const Token& member = ExpectMember(object);
        const ObjectKind kind = ObjectNamed(object);
        switch (kind) {
        case ObjectKind::Command1:
        case ObjectKind::Form: {
            if ((member.word == "print" || member.word == "cls") && kind == ObjectKind::Form) {
                if (member.word == "cls")
                    EmitAction(std::make_unique<ClearForm>(), object.line);
                else
                    ParsePrint(false, object.line);
                return;
            }
            if (member.word == "setfocus" || member.word == "show" || member.word == "refresh")
                return;
            auto assign = std::make_unique<AssignControl>();
            assign->control = kind == ObjectKind::Form ? Control::Form : Control::Command1;
            assign->property = PropertyNamed(object, member);
            ExpectOperator("=", "= and the new value of " + object.text + "." + member.text);
            assign->value = ParseExpression();
            EmitAction(std::move(assign), object.line);
            return;
        }
        case ObjectKind::Debug:
            if (member.word != "print")
                Fail(member, "Debug has only Print", ProblemKind::UnknownMember, member.text,
                     ClosestName(member.text, {"Print"}));
            ParsePrint(true, object.line);
            return;
        case ObjectKind::Err:
            if (member.word == "raise") {
                auto raise = std::make_unique<ErrRaise>();
                raise->number = ParseExpression();
                if (Accept(Tok::Comma)) {
                    if (!At(Tok::Comma))
                        ParseExpression();
                    if (Accept(Tok::Comma))
                        raise->description = ParseExpression();
                }
                EmitAction(std::move(raise), object.line);
                return;
            }
            if (member.word == "clear") {
                EmitAction(std::make_unique<ErrClear>(), object.line);
                return;
            }
            if (member.word == "number" || member.word == "description")
                Fail(member, "Err." + member.text + " is set by the program's errors: use Err.Raise to make one");
            Fail(member, "Err has Number, Description, Raise and Clear, but no " + member.text,
                 ProblemKind::UnknownMember, member.text,
                 ClosestName(member.text, {"Number", "Description", "Raise", "Clear"}));
        case ObjectKind::None: break;
        }
        FailUnknownObject(object);
    }

    const Token& ExpectMember(const Token& object) {
        if (!At(Tok::Ident))
            Fail("Expected: the name of a property of " + object.text + " after the dot", ProblemKind::Syntax);
        return Take();
    }

    [[noreturn]] void FailUnknownObject(const Token& object) const {
        Fail(object,
             "Ostrel's form has no object called " + object.text +
                 ": its objects are Command1, Form1 (or Me), Err and Debug",
             ProblemKind::UnknownObject, object.text,
             ClosestName(object.text, {"Command1", "Form1", "Me", "Err", "Debug"}));
    }

    // Name a, b / Call Name(a, b) / MsgBox "hi"
    void ParseCallStatement(bool withCall) {
        const Token& name = ExpectName("the name of a Sub");
        if (At(Tok::Dot))
            Fail("Call takes the name of a Sub or Function");
        std::vector<ExprPtr> args;
        if (withCall) {
            if (Accept(Tok::LParen)) {
                if (!At(Tok::RParen))
                    args = ParseArguments();
                Expect(Tok::RParen, ") to close the arguments");
            }
        } else {
            if (At(Tok::LParen)) {
                const std::size_t close = MatchingParen(pos_);
                if (HasTopLevelComma(pos_, close))
                    Fail(name,
                         "A Sub called without Call takes its arguments without brackets: write " + name.text +
                             " a, b or Call " + name.text + "(a, b)",
                         ProblemKind::SubCalledWithBrackets, name.text);
            }
            if (!AtStatementEnd() && !AtWord("else"))
                args = ParseArguments();
        }
        const Symbol* symbol = Lookup(name.word);
        if (symbol) {
            if (symbol->functionResult)
                Fail(name, "Expected: = after " + name.text + ", to give the Function its value",
                     ProblemKind::VariableAsStatement, name.text);
            Fail(name, "Expected: = after " + name.text + ", which is a variable", ProblemKind::VariableAsStatement,
                 name.text);
        }
        EmitAction(MakeEvaluate(CallNamed(name, std::move(args), true)), name.line);
    }

    static std::unique_ptr<Action> MakeEvaluate(ExprPtr call) {
        auto evaluate = std::make_unique<Evaluate>();
        evaluate->call = std::move(call);
        return evaluate;
    }

    std::vector<ExprPtr> ParseArguments() {
        std::vector<ExprPtr> args;
        do {
            if (At(Tok::Comma) || At(Tok::RParen))
                Fail("Expected: an argument; Ostrel's BASIC has no optional arguments to leave out",
                     ProblemKind::ValueExpected);
            args.push_back(ParseExpression());
        } while (Accept(Tok::Comma));
        return args;
    }

    ExprPtr CallNamed(const Token& name, std::vector<ExprPtr> args, bool asStatement) {
        const auto it = procedures_.find(name.word);
        if (it != procedures_.end()) {
            if (!asStatement && !it->second->isFunction)
                Fail(name, name.text + " is a Sub, which gives back no value: make it a Function to use its value");
            for (const ExprPtr& arg : args)
                NoteMayBeGiven(*arg);
            auto call = std::make_unique<CallFunction>();
            call->procedure = it->second;
            call->args = std::move(args);
            call->line = name.line;
            call->column = name.column;
            call->type = it->second->isFunction ? Type::Variant : Type::Empty;
            calls_.push_back({call.get(), name.text, name.line, name.column, asStatement});
            return call;
        }
        if (const BuiltinInfo* builtin = FindBuiltin(name.word))
            return MakeBuiltin(name, *builtin, std::move(args));
        if (name.word == "lbound" || name.word == "ubound")
            Fail(name, name.text + " needs brackets: " + name.text + "(array)");
        FailUnknownProcedure(name, asStatement);
    }

    // Names a statement could have meant: the Subs, the built-ins and the
    // words that start a statement; in a value, the Functions and built-ins.
    [[noreturn]] void FailUnknownProcedure(const Token& name, bool asStatement) const {
        std::vector<std::string> known = BuiltinNames();
        for (const auto& [key, procedure] : procedures_)
            if (procedure->isFunction || asStatement)
                known.push_back(procedure->name);
        if (asStatement)
            for (const char* word : {"Call", "Const", "Dim", "Do", "Else", "ElseIf", "End", "Erase", "Exit", "For",
                                     "GoTo", "If", "Loop", "Next", "Print", "ReDim", "Resume", "Select", "Static",
                                     "Wend", "While"})
                known.emplace_back(word);
        Fail(name, "Sub or Function not defined: there is no " + name.text, ProblemKind::UnknownProcedure, name.text,
             ClosestName(name.text, known));
    }

    ExprPtr MakeBuiltin(const Token& name, const BuiltinInfo& builtin, std::vector<ExprPtr> args) {
        const int n = int(args.size());
        if (n < builtin.minArgs || n > builtin.maxArgs) {
            std::string wanted = builtin.minArgs == builtin.maxArgs
                                     ? std::to_string(builtin.minArgs)
                                     : std::to_string(builtin.minArgs) + " to " + std::to_string(builtin.maxArgs);
            Fail(name, "Wrong number of arguments: " + name.text + " takes " + wanted + ", not " + std::to_string(n),
                 ProblemKind::ArgumentCount, name.text);
        }
        for (const ExprPtr& arg : args)
            if (dynamic_cast<const WholeArray*>(arg.get()))
                Fail(name, "Type mismatch: " + name.text + " cannot take a whole array");
        auto call = std::make_unique<BuiltinCall>();
        call->function = builtin.function;
        call->args = std::move(args);
        call->type = builtin.result;
        call->line = name.line;
        call->column = name.column;
        return call;
    }

    // Calls are checked once every procedure's arguments are known.
    void ResolveCalls() {
        for (const CallFixup& fix : calls_) {
            CallFunction& call = *fix.call;
            const Procedure& p = *call.procedure;
            if (call.args.size() != p.parameters.size()) {
                diagnostics_.Add(fix.line, fix.column,
                                 "Wrong number of arguments: " + p.name + " takes " +
                                     std::to_string(p.parameters.size()) + ", not " + std::to_string(call.args.size()),
                                 ProblemKind::ArgumentCount, p.name);
                continue;
            }
            if (p.isFunction)
                call.type = p.returnType;
            call.refs.assign(call.args.size(), nullptr);
            for (std::size_t i = 0; i < call.args.size(); ++i) {
                const Parameter& param = p.parameters[i];
                const Expr* arg = call.args[i].get();
                const auto* place = dynamic_cast<const Target*>(arg);
                const bool wholeArray = dynamic_cast<const WholeArray*>(arg) != nullptr;
                if (param.isArray != wholeArray) {
                    diagnostics_.Add(arg->line, arg->column,
                                     param.isArray ? "Type mismatch: " + p.name + " expects an array for " + param.name
                                                   : "Type mismatch: a whole array cannot be passed as " + param.name);
                    continue;
                }
                if (!place || !param.byRef)
                    continue;
                if (param.isArray && param.type != place->declared) {
                    diagnostics_.Add(arg->line, arg->column,
                                     "ByRef argument type mismatch: " + p.name + " expects an array of " +
                                         std::string(TypeName(param.type)),
                                     ProblemKind::ByRefMismatch, p.name);
                    continue;
                }
                if (param.type != Type::Variant && param.type != place->declared) {
                    diagnostics_.Add(arg->line, arg->column,
                                     "ByRef argument type mismatch: " + p.name + " expects " +
                                         WithArticle(TypeName(param.type)) + " variable for " + param.name +
                                         "; declare it so, or put it in brackets to pass a copy",
                                     ProblemKind::ByRefMismatch, p.name);
                    continue;
                }
                call.refs[i] = place;
            }
        }
    }

    void CollectStopLines() {
        std::set<int> lines;
        for (const auto& p : program_->procedures)
            for (const Instr& in : p->code)
                if (in.stops)
                    lines.insert(in.line);
        program_->stopLines.assign(lines.begin(), lines.end());
    }

    // Names.

    const Symbol* Lookup(const std::string& word) const {
        const auto local = localSymbols_.find(word);
        if (procedure_ && local != localSymbols_.end())
            return &local->second;
        const auto module = moduleSymbols_.find(word);
        return module == moduleSymbols_.end() ? nullptr : &module->second;
    }

    // The variables, constants and arrays a name here could mean, as declared.
    std::vector<std::string> NamesInScope() const {
        std::vector<std::string> names;
        if (procedure_)
            for (const auto& [key, symbol] : localSymbols_)
                names.push_back(symbol.name);
        for (const auto& [key, symbol] : moduleSymbols_)
            names.push_back(symbol.name);
        return names;
    }

    template <class Place>
    std::unique_ptr<Target> MakePlace(const Symbol& s, const Token& at) {
        auto v = std::make_unique<Place>();
        v->slot = s.slot;
        v->declared = v->type = s.type;
        v->line = at.line;
        v->column = at.column;
        return v;
    }

    std::unique_ptr<Target> PlaceOf(const Symbol& s, const Token& at) {
        return s.module ? MakePlace<ModuleVariable>(s, at) : MakePlace<LocalVariable>(s, at);
    }

    std::unique_ptr<Target> CloneTarget(const Target& t) {
        if (const auto* local = dynamic_cast<const LocalVariable*>(&t)) {
            auto v = std::make_unique<LocalVariable>(*local);
            return v;
        }
        auto v = std::make_unique<ModuleVariable>(static_cast<const ModuleVariable&>(t));
        return v;
    }

    // A plain variable, made on first use unless Option Explicit is on;
    // given: the statement gives it a value, rather than reads it.
    std::unique_ptr<Target> VariableTarget(const Token& name, bool given) {
        const Symbol* symbol = Lookup(name.word);
        if (!symbol && !procedure_)
            Fail(name,
                 "Variable not defined: at the top of the form, " + name.text +
                     " must be a Const declared above this line",
                 ProblemKind::UndefinedVariable, name.text, ClosestName(name.text, NamesInScope()));
        if (!symbol) {
            if (optionExplicit_)
                Fail(name, "Variable not defined: " + name.text + " has no Dim", ProblemKind::UndefinedVariable,
                     name.text, ClosestName(name.text, NamesInScope()));
            if (procedures_.count(name.word) || FindBuiltin(name.word) || FindConstant(name.word))
                return nullptr;
            symbol = &Declare(name, false, SymbolKind::Variable, Type::Variant);
        }
        if (symbol->kind != SymbolKind::Variable)
            return nullptr;
        NoteUse(*symbol, name, given);
        return PlaceOf(*symbol, name);
    }

    void NoteUse(const Symbol& symbol, const Token& at, bool given) {
        if (symbol.kind != SymbolKind::Variable)
            return;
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

    // A variable passed to a Sub or Function may be given a value there.
    void NoteMayBeGiven(const Expr& argument) {
        if (const auto* local = dynamic_cast<const LocalVariable*>(&argument))
            uses_[{procedure_, local->slot}].given = true;
        else if (const auto* module = dynamic_cast<const ModuleVariable*>(&argument))
            uses_[{nullptr, module->slot}].given = true;
    }

    // Warns of each variable of the procedure (of the module when null) that
    // is read but never given a value: most often a misspelt name, which
    // Option Explicit would have caught.
    void WarnOfUnassigned(const Procedure* procedure) {
        std::vector<std::string> given;
        for (const auto& [key, use] : uses_)
            if (use.given && (key.first == procedure || key.first == nullptr))
                given.push_back(use.name);
        for (auto it = uses_.begin(); it != uses_.end();) {
            const auto& [key, use] = *it;
            if (key.first != procedure) {
                ++it;
                continue;
            }
            if (use.read && !use.given && !optionExplicit_)
                warnings_.push_back({use.line, use.column,
                                     use.name + " is read here, but nothing in the program gives it a value, so it "
                                                "is always empty",
                                     ProblemKind::UnassignedVariable, use.name, ClosestName(use.name, given)});
            it = uses_.erase(it);
        }
    }

    std::unique_ptr<Target> ElementOf(const Symbol& s, const Token& name) {
        Expect(Tok::LParen, "( and an index");
        auto element = std::make_unique<ArrayElement>();
        element->place = {s.module, s.slot};
        element->declared = element->type = s.type;
        element->line = name.line;
        element->column = name.column;
        element->indices = ParseArguments();
        Expect(Tok::RParen, ") to close the index");
        return element;
    }

    // Expressions, from the loosest operator to the tightest.

    struct Depth {
        explicit Depth(Compiler& c) : compiler(c) {
            if (++compiler.depth_ > MaxNesting)
                compiler.Fail("This expression is nested too deeply", ProblemKind::NestedTooDeeply);
        }
        ~Depth() { --compiler.depth_; }
        Compiler& compiler;
    };

    ExprPtr ParseExpression() {
        Depth guard(*this);
        return ParseOr();
    }

    static bool IsWholeType(Type t) { return t == Type::Integer || t == Type::Long || t == Type::Boolean; }
    static bool IsNumberType(Type t) { return IsWholeType(t) || t == Type::Double; }

    template <class Node>
    ExprPtr MakeNode(BinaryOp op, ExprPtr left, ExprPtr right, Type type, const Token& at) {
        auto node = std::make_unique<Node>();
        node->op = op;
        node->type = type;
        node->line = at.line;
        node->column = at.column;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    // Operands whose types are known numbers get a node that works on the
    // numbers themselves; anything else goes through the general rules.
    ExprPtr MakeBinary(BinaryOp op, ExprPtr left, ExprPtr right, const Token& at) {
        const Type a = left->type;
        const Type b = right->type;
        const Type type = ResultType(op, a, b);
        if (IsNumberType(a) && IsNumberType(b)) {
            const bool whole = IsWholeType(a) && IsWholeType(b);
            switch (op) {
            case BinaryOp::Add:
            case BinaryOp::Subtract:
            case BinaryOp::Multiply:
                if (whole)
                    return MakeNode<WholeArithmetic>(op, std::move(left), std::move(right), type, at);
                return MakeNode<RealArithmetic>(op, std::move(left), std::move(right), Type::Double, at);
            case BinaryOp::IntDivide:
            case BinaryOp::Modulo: return MakeNode<WholeArithmetic>(op, std::move(left), std::move(right), type, at);
            case BinaryOp::Divide:
            case BinaryOp::Power:
                return MakeNode<RealArithmetic>(op, std::move(left), std::move(right), Type::Double, at);
            case BinaryOp::Equal:
            case BinaryOp::NotEqual:
            case BinaryOp::Less:
            case BinaryOp::Greater:
            case BinaryOp::LessEqual:
            case BinaryOp::GreaterEqual: {
                auto node = MakeNode<NumericComparison>(op, std::move(left), std::move(right), Type::Boolean, at);
                static_cast<NumericComparison&>(*node).whole = whole;
                return node;
            }
            case BinaryOp::And:
            case BinaryOp::Or:
            case BinaryOp::Xor:
                if (a == Type::Boolean && b == Type::Boolean)
                    return MakeNode<BooleanLogic>(op, std::move(left), std::move(right), Type::Boolean, at);
                break;
            case BinaryOp::Concat: break;
            }
        }
        auto node = MakeNode<Binary>(op, std::move(left), std::move(right), type, at);
        static_cast<Binary&>(*node).grows = a == Type::Variant || b == Type::Variant;
        return node;
    }

    // The binary operators from the loosest to the tightest; the operators of
    // one level work from left to right. Not sits between And and the
    // comparisons, unary minus and ^ below the last level.
    struct OperatorLevel {
        std::vector<std::pair<std::string_view, BinaryOp>> operators;
    };
    static const std::vector<OperatorLevel>& OperatorLevels() {
        static const std::vector<OperatorLevel> levels = {
            {{{"or", BinaryOp::Or}, {"xor", BinaryOp::Xor}}},
            {{{"and", BinaryOp::And}}},
            {{{"=", BinaryOp::Equal},
              {"<>", BinaryOp::NotEqual},
              {"<", BinaryOp::Less},
              {">", BinaryOp::Greater},
              {"<=", BinaryOp::LessEqual},
              {">=", BinaryOp::GreaterEqual}}},
            {{{"&", BinaryOp::Concat}}},
            {{{"+", BinaryOp::Add}, {"-", BinaryOp::Subtract}}},
            {{{"mod", BinaryOp::Modulo}}},
            {{{"\\", BinaryOp::IntDivide}}},
            {{{"*", BinaryOp::Multiply}, {"/", BinaryOp::Divide}}},
        };
        return levels;
    }
    static constexpr std::size_t AndLevel = 1;
    static constexpr std::size_t ComparisonLevel = 2;

    ExprPtr ParseOr() { return ParseLevel(0); }

    // The operator at the current token if it belongs to the level.
    std::optional<BinaryOp> OperatorAt(std::size_t level) const {
        const Token& t = Peek();
        const std::string_view key = t.kind == Tok::Ident ? std::string_view(t.word)
                                     : t.kind == Tok::Operator ? std::string_view(t.text)
                                                               : std::string_view();
        for (const auto& [text, op] : OperatorLevels()[level].operators)
            if (key == text)
                return op;
        return std::nullopt;
    }

    ExprPtr ParseOperand(std::size_t level) {
        if (level == AndLevel)
            return ParseNot();
        return level + 1 < OperatorLevels().size() ? ParseLevel(level + 1) : ParseNegation();
    }

    ExprPtr ParseLevel(std::size_t level) {
        ExprPtr left = ParseOperand(level);
        while (const std::optional<BinaryOp> op = OperatorAt(level)) {
            const Token& at = Take();
            left = MakeBinary(*op, std::move(left), ParseOperand(level), at);
        }
        return left;
    }

    ExprPtr ParseNot() {
        if (AtWord("not")) {
            Depth guard(*this);
            const Token& op = Take();
            ExprPtr operand = ParseNot();
            if (operand->type == Type::Boolean) {
                auto node = MakeNode<BooleanLogic>(BinaryOp::And, std::move(operand), nullptr, Type::Boolean, op);
                static_cast<BooleanLogic&>(*node).negate = true;
                return node;
            }
            auto node = std::make_unique<Unary>();
            node->negate = false;
            node->type = operand->type == Type::Integer || operand->type == Type::Long ? operand->type : Type::Variant;
            node->line = op.line;
            node->column = op.column;
            node->operand = std::move(operand);
            return node;
        }
        return ParseLevel(ComparisonLevel);
    }

    ExprPtr MakeNegation(const Token& op, ExprPtr operand) {
        auto node = std::make_unique<Unary>();
        node->negate = true;
        node->grows = operand->type == Type::Variant;
        node->type = operand->type == Type::String || operand->type == Type::Boolean ? Type::Variant : operand->type;
        node->line = op.line;
        node->column = op.column;
        node->operand = std::move(operand);
        return node;
    }

    // Signs in front of an operand: unary minus binds looser than ^, so
    // -2 ^ 2 is -4, and the right side of ^ may carry its own: 2 ^ -1 is 0.5.
    ExprPtr ParseSigned(ExprPtr (Compiler::*parseUnsigned)()) {
        if (AtOperator("-") || AtOperator("+")) {
            Depth guard(*this);
            const Token& op = Take();
            ExprPtr operand = ParseSigned(parseUnsigned);
            return op.text == "-" ? MakeNegation(op, std::move(operand)) : std::move(operand);
        }
        return (this->*parseUnsigned)();
    }

    ExprPtr ParseNegation() { return ParseSigned(&Compiler::ParsePower); }

    ExprPtr ParsePower() {
        ExprPtr left = ParsePrimary();
        while (AtOperator("^")) {
            const Token& op = Take();
            left = MakeBinary(BinaryOp::Power, std::move(left), ParseSigned(&Compiler::ParsePrimary), op);
        }
        return left;
    }

    ExprPtr Positioned(ExprPtr e, const Token& at) {
        e->line = at.line;
        e->column = at.column;
        return e;
    }

    ExprPtr ParsePrimary() {
        const Token& t = Peek();
        switch (t.kind) {
        case Tok::Whole: {
            Take();
            const bool integer = t.number >= -32768 && t.number <= 32767;
            return Positioned(std::make_unique<Literal>(integer ? Value::Integer(std::int32_t(t.number))
                                                                : Value::Long(std::int32_t(t.number))),
                              t);
        }
        case Tok::Real: Take(); return Positioned(std::make_unique<Literal>(Value::Double(t.number)), t);
        case Tok::String: Take(); return Positioned(std::make_unique<Literal>(Value::String(t.text)), t);
        case Tok::LParen: {
            Depth guard(*this);
            Take();
            ExprPtr inner = ParseExpression();
            Expect(Tok::RParen, ") to close the bracket");
            if (dynamic_cast<Target*>(inner.get()))
                return Positioned(std::make_unique<Bracketed>(std::move(inner)), t);
            return inner;
        }
        case Tok::Ident: return ParseNamed();
        default: break;
        }
        Fail("Expected: a value, a name or a bracket, but found " + Describe(t), ProblemKind::ValueExpected);
    }

    ExprPtr ParseNamed() {
        const Token& name = Peek();
        if (Peek(1).kind == Tok::Dot && ObjectNamed(name) != ObjectKind::None)
            return ParseMemberRead();
        if (ObjectNamed(name) == ObjectKind::Err) {
            Take();
            auto read = std::make_unique<ErrRead>();
            read->type = Type::Long;
            return Positioned(std::move(read), name);
        }
        if (name.word == "lbound" || name.word == "ubound")
            return ParseBound();
        if (ReservedWords().count(name.word) && name.word != "true" && name.word != "false" &&
            name.word != "empty" && name.word != "date" && name.word != "string")
            Fail("Expected: a value, but " + name.text + " is a word of the language that cannot stand here",
                 ProblemKind::ValueExpected);
        Take();
        const Symbol* symbol = Lookup(name.word);
        if (symbol && !(symbol->functionResult && At(Tok::LParen))) {
            if (symbol->kind == SymbolKind::Array) {
                if (At(Tok::LParen))
                    return ElementOf(*symbol, name);
                auto whole = std::make_unique<WholeArray>();
                whole->place = {symbol->module, symbol->slot};
                whole->declared = symbol->type;
                whole->line = name.line;
                whole->column = name.column;
                return Positioned(std::move(whole), name);
            }
            if (At(Tok::LParen))
                Fail(name, name.text + " is not an array or a Function, so it takes no brackets");
            NoteUse(*symbol, name, false);
            return PlaceOf(*symbol, name);
        }
        if (procedures_.count(name.word) || FindBuiltin(name.word)) {
            std::vector<ExprPtr> args;
            if (Accept(Tok::LParen)) {
                if (!At(Tok::RParen))
                    args = ParseArguments();
                Expect(Tok::RParen, ") to close the arguments");
            }
            return CallNamed(name, std::move(args), false);
        }
        if (auto constant = FindConstant(name.word))
            return Positioned(std::make_unique<Literal>(*constant), name);
        if (At(Tok::LParen))
            FailUnknownProcedure(name, false);
        if (name.word == "date" || name.word == "string")
            Fail(name, "Expected: a value, but " + name.text + " is a type here", ProblemKind::ValueExpected);
        auto place = VariableTarget(name, false);
        if (!place)
            Fail(name, "Expected: a value, but found " + name.text, ProblemKind::ValueExpected);
        return place;
    }

    ExprPtr ParseMemberRead() {
        const Token& object = Take();
        Take();
        const Token& member = ExpectMember(object);
        switch (ObjectNamed(object)) {
        case ObjectKind::Command1:
        case ObjectKind::Form: {
            auto read = std::make_unique<ControlRead>();
            read->control = ObjectNamed(object) == ObjectKind::Form ? Control::Form : Control::Command1;
            read->property = PropertyNamed(object, member);
            read->type = read->property == ControlProperty::Caption ? Type::String : Type::Boolean;
            return Positioned(std::move(read), object);
        }
        case ObjectKind::Err: {
            if (member.word != "number" && member.word != "description")
                Fail(member, "Err has Number and Description to read, but no " + member.text,
                     ProblemKind::UnknownMember, member.text, ClosestName(member.text, {"Number", "Description"}));
            auto read = std::make_unique<ErrRead>();
            read->number = member.word == "number";
            read->type = read->number ? Type::Long : Type::String;
            return Positioned(std::move(read), object);
        }
        case ObjectKind::Debug: Fail(object, "Debug gives no value: use Debug.Print on a line of its own");
        case ObjectKind::None: break;
        }
        FailUnknownObject(object);
    }

    ExprPtr ParseBound();

    Diagnostics diagnostics_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    std::shared_ptr<Program> program_;
    std::map<std::string, Procedure*> procedures_;
    std::vector<std::unique_ptr<Procedure>> owned_;
    std::map<std::string, Symbol> moduleSymbols_;
    std::map<std::string, Symbol> localSymbols_;
    std::map<std::string, int> labels_;
    std::vector<std::string> labelNames_;  // as written, for suggestions
    std::vector<LabelUse> labelUses_;
    std::vector<Block> blocks_;
    std::vector<CallFixup> calls_;
    std::map<UseKey, VariableUse> uses_;
    std::vector<Diagnostic> warnings_;
    Procedure* procedure_ = nullptr;
    bool optionExplicit_ = false;
    bool seenProcedure_ = false;
    int statementLine_ = 0;
    int lastStopLine_ = 0;
    int depth_ = 0;
};

// LBound(a) and UBound(a, 2): the bounds of an array's dimension.
struct ArrayBound : Expr {
    ArrayPlace place;
    bool upper = true;
    ExprPtr dimension;
    Value Eval(Machine& m) const override {
        Variable& v = place.Get(m);
        const std::int32_t d = dimension ? ToLong(dimension->Eval(m)) : 1;
        if (!v.array || d < 1 || std::size_t(d) > v.array->bounds.size())
            throw RuntimeError(ErrSubscript);
        const auto [lo, hi] = v.array->bounds[std::size_t(d - 1)];
        return Value::Long(upper ? hi : lo);
    }
};

ExprPtr Compiler::ParseBound() {
    const Token& name = Take();
    Expect(Tok::LParen, "( and an array after " + name.text);
    const Token& arrayName = ExpectName("the name of an array");
    const Symbol* symbol = Lookup(arrayName.word);
    if (!symbol || symbol->kind != SymbolKind::Array)
        Fail(arrayName, name.text + " needs an array: " + arrayName.text + " is not one");
    auto bound = std::make_unique<ArrayBound>();
    bound->place = {symbol->module, symbol->slot};
    bound->upper = name.word == "ubound";
    if (Accept(Tok::Comma))
        bound->dimension = ParseExpression();
    Expect(Tok::RParen, ") to close " + name.text);
    bound->type = Type::Long;
    return Positioned(std::move(bound), name);
}

} // namespace

CompileResult Compile(std::string_view source) {
    return Compiler(source).Run();
}

} // namespace basic
