/*
 * Drives the parser's top-level pass and provides the two compile entry points. Run first
 * registers every Sub and Function header by name, then reads the module line by line. After that
 * it resolves the calls it recorded, collects the stop lines and checks the form-event procedures'
 * argument counts. A program is handed out only when no problem was reported. A syntax error is
 * caught per line: it is reported, the rest of the line is skipped, and calls recorded during that
 * line are dropped. CompileOnOwnStack runs Compile on a thread with a stack of known size.
 */
#include "basic/Compiler.h"

#include "basic/Parser.h"
#include "basic/Suggestions.h"

#include <pthread.h>

#include <exception>
#include <system_error>

namespace basic {

// The cursor starts with no tokens; the body fills them in, so tokenizing problems are in
// diagnostics_ before any parsing starts.
Parser::Parser(std::string_view source) : TokenCursor({}) {
    tokens_ = Tokenize(source, diagnostics_);
}

CompileResult Parser::Run() {
    // FindProcedures must run before any body is read, and ResolveCalls and CollectStopLines only
    // after every procedure's code has been emitted.
    FindProcedures();
    while (!At(Tok::End)) {
        // Blank lines and lone colons are skipped; every other line is read as one module
        // statement.
        if (Accept(Tok::Newline) || Accept(Tok::Colon))
            continue;
        ModuleLine();
    }
    ResolveCalls(calls_, diagnostics_);
    CollectStopLines(*program_);
    // Event returns only Subs, so a Function named like one of these three is not checked or wired
    // up.
    for (const char* event : {"form_load", "command1_click", "form_click"})
        if (const Procedure* p = Event(event); p && !p->parameters.empty())
            diagnostics_.Add(p->line, 1,
                             p->name +
                                 " is run by the form, which gives it no arguments: take them "
                                 "out of its brackets");
    // An event with a positive argument count needs exactly that many parameters. For example, a
    // table entry of 2 and a Sub with 1 parameter is reported with the heading to write. An entry
    // of 0 only needs the parameter list to be empty.
    for (const FormEventInfo& event : FormEvents)
        if (const Procedure* p = Event(std::string(event.procedure));
            p && event.arguments > 0 && int(p->parameters.size()) != event.arguments)
            diagnostics_.Add(p->line, 1,
                             p->name + " is run by the form with " + std::to_string(event.arguments) +
                                 (event.arguments == 1 ? " argument" : " arguments") + ": write it as " +
                                 std::string(event.heading));
        else if (p && event.arguments == 0 && !p->parameters.empty())
            diagnostics_.Add(p->line, 1,
                             p->name + " is run by the form, which gives it no arguments: take them out of its "
                                       "brackets");
    CompileResult result;
    result.problems = diagnostics_.Sorted();
    // Warnings are gathered whether or not there are problems; FinishWarnings is told whether
    // Option Explicit is off.
    result.warnings = scopes_.FinishWarnings(!optionExplicit_);
    // Event entry points are filled in only for a program without problems; otherwise
    // result.program stays null.
    if (result.problems.empty()) {
        program_->formLoad = Event("form_load");
        program_->commandClick = Event("command1_click");
        program_->formClick = Event("form_click");
        for (const FormEventInfo& event : FormEvents)
            program_->eventHandlers[std::size_t(event.event)] = Event(std::string(event.procedure));
        result.program = program_;
    }
    return result;
}

// Procedures are known by name before any body is read, so a call may
// come before the procedure it calls.
void Parser::FindProcedures() {
    // lineStart is set after each newline or colon, so only the first token of each statement is
    // examined. It starts true for the program's first token.
    bool lineStart = true;
    // The loop stops before the last token, so j + 1 indexes stay inside the list.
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
        // Skips any run of Public, Private and Static before Sub or Function.
        while (j < tokens_.size() && tokens_[j].kind == Tok::Ident &&
               (tokens_[j].word == "public" || tokens_[j].word == "private" ||
                tokens_[j].word == "static"))
            ++j;
        if (j + 1 >= tokens_.size() || tokens_[j].kind != Tok::Ident)
            continue;
        const bool isSub = tokens_[j].word == "sub";
        if ((!isSub && tokens_[j].word != "function") || tokens_[j + 1].kind != Tok::Ident)
            continue;
        const Token& name = tokens_[j + 1];
        // The first header of a name wins; ParseProcedure reports any later header of the same
        // name.
        if (scopes_.FindProcedure(name.word))
            continue;
        auto procedure = std::make_unique<Procedure>();
        procedure->name = name.text;
        procedure->isFunction = !isSub;
        procedure->line = name.line;
        // The key is the word form, while the procedure keeps its name as written.
        scopes_.AddProcedure(name.word, std::move(procedure));
    }
}

const Procedure* Parser::Event(const std::string& name) const {
    const Procedure* p = scopes_.FindProcedure(name);
    return p && !p->isFunction ? p : nullptr;
}

void Parser::ModuleLine() {
    // The call count is remembered so that calls recorded by a line that fails are dropped and
    // never resolved.
    const std::size_t callsBefore = calls_.size();
    try {
        ModuleStatement();
        // A procedure that ended at the next one's header leaves it to be read.
        if (!AtStatementEnd() && !AtProcedureHeader())
            FailLeftOver();
    } catch (const SyntaxError& e) {
        ForgetCallsSince(callsBefore);
        Report(e);
        // Skipping the rest of the line lets parsing resume at the next statement.
        SkipLine();
    }
}

void Parser::ForgetCallsSince(std::size_t count) {
    // min keeps resize from growing the list when it is already shorter than count.
    calls_.resize(std::min(count, calls_.size()));
}

void Parser::Report(const SyntaxError& e) {
    diagnostics_.Add(e.problem);
}

void Parser::ModuleStatement() {
    const Token& first = Peek();
    if (AcceptWord("option")) {
        ExpectWord("explicit", "Explicit after Option");
        // seenProcedure_ is set by ParseProcedure, so Option Explicit is accepted only above the
        // first header.
        if (seenProcedure_)
            FailAt(first, "Option Explicit must come before the first Sub or Function",
                   ProblemKind::OptionExplicitPlacement);
        optionExplicit_ = true;
        return;
    }
    // Looks past the modifiers without taking them, to tell a procedure header from a declaration
    // such as Public x.
    std::size_t ahead = 0;
    while (AtWord("public", ahead) || AtWord("private", ahead) || AtWord("static", ahead))
        ++ahead;
    if (AtWord("sub", ahead) || AtWord("function", ahead)) {
        // Modifiers are taken one at a time, so a Static is reported at its own position.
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
    if (AtWord("dim") || AtWord("public") || AtWord("private") || AtWord("global") ||
        AtWord("const")) {
        if (seenProcedure_)
            Fail("Declarations of the form go above its first Sub or Function");
        // A modifier is consumed even when no Const follows it. For example, Public x As Integer
        // takes Public here, finds no Const, and is then read as a variable declaration.
        if (AcceptWord("const") ||
            ((AcceptWord("public") || AcceptWord("private") || AcceptWord("global")) &&
             AcceptWord("const"))) {
            ParseConstants(true);
            return;
        }
        AcceptWord("dim");
        ParseDeclarations(true, false);
        return;
    }
    // An End Sub or End Function reaching module level has no open procedure, because ParseBody
    // consumes the one that closes its own procedure.
    if (AtWord("end") && (AtWord("sub", 1) || AtWord("function", 1)))
        FailAt(Peek(),
               "This End " + Capitalised(Peek(1).word) + " has no " + Capitalised(Peek(1).word) +
                   " to close",
               ProblemKind::BlockNotOpened, "End " + Capitalised(Peek(1).word));
    Fail("Only declarations may stand outside a Sub or Function: put this line inside one",
         ProblemKind::StatementOutsideProcedure);
}

Type Parser::ParseTypeName() {
    const Token& t = Peek();
    if (!At(Tok::Ident))
        Fail("Expected: a type such as Integer, Long, Double, String or Boolean",
             ProblemKind::Syntax);
    const std::string& w = t.word;
    Type type;
    // Single is accepted but stored as Double.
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
        FailAt(t,
               "Ostrel's BASIC has no type " + t.text +
                   ": use Integer, Long, Double, String, Boolean, Date or Variant",
               ProblemKind::UnknownType, t.text,
               ClosestName(t.text, {"Integer", "Long", "Double", "Single", "String", "Boolean",
                                    "Date", "Variant"}));
    // The type word is taken only once it has been recognised.
    Take();
    return type;
}

std::vector<LocalInit>& Parser::Inits(bool module) {
    // With module false, this goes to the current procedure's locals, so procedure_ must be set.
    return module ? program_->moduleInits : procedure_->locals;
}

// Dim a, b As Integer, c(1 To 10) As String, d() As Long
void Parser::ParseDeclarations(bool module, bool isStatic) {
    do {
        const Token& name = ExpectName("the name of a variable");
        std::vector<std::pair<ExprPtr, ExprPtr>> bounds;
        bool isArray = false;
        // An empty () declares an array with no bounds; given bounds, it is marked fixedArray.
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
        // Static wins over module, so a Static local keeps its own storage kind while its
        // initialiser goes with the module's.
        const Storage storage = isStatic ? Storage::Static
                                : module ? Storage::Module
                                         : Storage::Local;
        Symbol* symbol = &scopes_.DeclareSymbol(
            name, isArray ? SymbolKind::Array : SymbolKind::Variable, type, storage);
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

std::vector<std::pair<ExprPtr, ExprPtr>> Parser::ParseBounds() {
    std::vector<std::pair<ExprPtr, ExprPtr>> bounds;
    do {
        // A lone bound is an upper bound stored with a null lower bound. For example, (1 To 10, 5)
        // gives the pairs (1, 10) and (null, 5).
        ExprPtr first = ParseExpression();
        if (AcceptWord("to"))
            bounds.emplace_back(std::move(first), ParseExpression());
        else
            bounds.emplace_back(nullptr, std::move(first));
        // The count is checked after each dimension, so the 61st is refused.
        if (bounds.size() > 60)
            Fail("An array has at most 60 dimensions");
    } while (Accept(Tok::Comma));
    return bounds;
}

void Parser::ParseConstants(bool module) {
    do {
        const Token& name = ExpectName("the name of a constant");
        Type type = Type::Variant;
        if (AcceptWord("as"))
            type = ParseTypeName();
        ExpectOperator("=", "= and the constant's value");
        ExprPtr value = ParseExpression();
        // Without As, the symbol takes the type of its value's expression, while init.type stays
        // Variant.
        Symbol& symbol = scopes_.DeclareSymbol(name, SymbolKind::Constant,
                                               type == Type::Variant ? value->type : type,
                                               module ? Storage::Module : Storage::Local);
        LocalInit init;
        init.line = name.line;
        init.slot = symbol.slot;
        init.type = type;
        init.constant = std::move(value);
        Inits(module).push_back(std::move(init));
    } while (Accept(Tok::Comma));
}

void Parser::ParseProcedure() {
    const Token& kindToken = Take();
    const bool isFunction = kindToken.word == "function";
    const Token& name = ExpectName(isFunction ? "the name of the Function" : "the name of the Sub");
    seenProcedure_ = true;
    Procedure* procedure = scopes_.FindProcedure(name.word);
    // The procedure found earlier belongs to this header only if it was found on this line with
    // the same kind and has no code yet; otherwise this header is a second one of the name.
    if (procedure->line != name.line || procedure->isFunction != isFunction ||
        !procedure->code.empty()) {
        // A second procedure of the same name: read it, but report it.
        diagnostics_.Add(name.line, name.column,
                         "Ambiguous name detected: there is already a Sub or Function called " +
                             name.text,
                         ProblemKind::DuplicateDeclaration, name.text);
        // The second procedure is owned by the parser and is not added to scopes_ here, so its
        // body is still checked.
        owned_.push_back(std::make_unique<Procedure>());
        procedure = owned_.back().get();
        procedure->name = name.text;
        procedure->isFunction = isFunction;
    }
    procedure_ = procedure;
    scopes_.EnterProcedure(*procedure);
    code_.Start(*procedure);
    // A bad header is reported and its line skipped, but the body is still read, so problems
    // inside it are found as well.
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
    // A Function's own name is declared as a variable with result storage and the function's
    // return type.
    if (isFunction)
        scopes_.DeclareSymbol(name, SymbolKind::Variable, procedure_->returnType,
                              Storage::FunctionResult);
    ParseBody(name.line, isFunction);
    // Leaving ends the procedure's scope; it is told whether Option Explicit is off.
    scopes_.LeaveProcedure(!optionExplicit_);
    procedure_ = nullptr;
}

void Parser::ParseParameters() {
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
                FailAt(name, "An array is always passed ByRef");
        }
        if (AcceptWord("as"))
            p.type = ParseTypeName();
        scopes_.DeclareSymbol(name, p.isArray ? SymbolKind::Array : SymbolKind::Variable, p.type,
                              Storage::Parameter);
        procedure_->parameters.push_back(p);
    } while (Accept(Tok::Comma));
    Expect(Tok::RParen, ") to close the list of arguments");
}

void Parser::ParseBody(int headerLine, bool isFunction) {
    const std::string kind = isFunction ? "Function" : "Sub";
    for (;;) {
        // Reaching the end of the text closes open blocks and reports the missing End Sub or End
        // Function.
        if (At(Tok::End)) {
            code_.CloseOpenBlocks(Peek());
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
            code_.CloseOpenBlocks(Peek());
            diagnostics_.Add(Peek().line, Peek().column,
                             "Expected: End " + kind + " to close the " + kind + " on line " +
                                 std::to_string(headerLine) +
                                 " before the next Sub or Function starts",
                             ProblemKind::BlockNotClosed, "End " + kind);
            break;
        }
        if (AtWord("end") && (AtWord("sub", 1) || AtWord("function", 1))) {
            const Token& end = Take();
            const Token& which = Take();
            // A mismatched End still closes the procedure after it is reported.
            if ((which.word == "function") != isFunction)
                diagnostics_.Add(end.line, end.column,
                                 "Expected: End " + kind + " to close the " + kind + " on line " +
                                     std::to_string(headerLine) + ", not End " +
                                     Capitalised(which.word),
                                 ProblemKind::BlockNotClosed, "End " + kind);
            code_.CloseOpenBlocks(end);
            // The End line is marked as a statement so that a step can stop on it; Finish then
            // sees this Return and adds none.
            code_.MarkStatement(end.line);
            code_.Emit(Op::Return, end.line, false);
            if (!AtStatementEnd()) {
                diagnostics_.Add(Peek().line, Peek().column,
                                 "Expected: the end of the line after End " + kind,
                                 ProblemKind::ExtraAfterStatement);
                SkipLine();
            }
            break;
        }
        StatementLine();
    }
    // When the body ended without its End line, the closing Return takes the line of the token
    // that stopped it.
    code_.Finish(Peek().line);
}

CompileResult Compile(std::string_view source) {
    return Parser(source).Run();
}

// Compiles on a new thread with a CompileStackSize stack and waits for it. Job sits on the
// caller's stack and is read only after pthread_join returns.
CompileResult CompileOnOwnStack(std::string_view source) {
    struct Job {
        std::string_view source;
        CompileResult result;
        std::exception_ptr failure;
    } job{source, {}, nullptr};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, CompileStackSize);
    pthread_t thread;
    const int started = pthread_create(
        &thread, &attributes,
        [](void* data) -> void* {
            Job& job = *static_cast<Job*>(data);
            try {
                job.result = Compile(job.source);
            } catch (...) {
                job.failure = std::current_exception();
            }
            return nullptr;
        },
        &job);
    pthread_attr_destroy(&attributes);
    // pthread_create returns an error number instead of setting errno, so that number goes into
    // the system_error.
    if (started != 0)
        throw std::system_error(started, std::generic_category(), "no thread to compile on");
    pthread_join(thread, nullptr);
    if (job.failure)
        std::rethrow_exception(job.failure);
    return std::move(job.result);
}

} // namespace basic
