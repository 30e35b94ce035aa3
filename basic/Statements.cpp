// The statements: each is read from its first word and written as
// instructions through the code builder.

#include "basic/Parser.h"

#include "basic/Builtins.h"
#include "basic/Drawing.h"
#include "basic/ReservedWords.h"
#include "basic/Suggestions.h"

namespace basic {

namespace {

// Wraps a call expression in an Evaluate action, so that a call can stand as an Act instruction.
std::unique_ptr<Action> MakeEvaluate(ExprPtr call) {
    auto evaluate = std::make_unique<Evaluate>();
    evaluate->call = std::move(call);
    return evaluate;
}

} // namespace

void Parser::StatementLine() {
    // Calls recorded from here on belong to this line's expressions, so the count is taken before
    // any of them is read.
    const std::size_t callsBefore = calls_.size();
    try {
        // "Cls: Circle ..." clears, then draws: Cls is no label.
        if (At(Tok::Ident) && Peek(1).kind == Tok::Colon && !IsReservedWord(Peek().word) &&
            !scopes_.FindProcedure(Peek().word) && !FindBuiltin(Peek().word) && Peek().word != "cls") {
            // An identifier and a colon make a label only when the name is no reserved word,
            // procedure or built-in, so a Sub named Foo in "Foo: Print x" is a call.
            code_.DefineLabel(Take());
            // The colon after the label.
            Take();
        } else if (At(Tok::Whole) && (Peek(1).kind == Tok::Ident || Peek(1).kind == Tok::Colon ||
                                      Peek(1).kind == Tok::Newline)) {
            // A line number: a whole number at the start followed by a name, a colon or the line's
            // end, as in "10 Print x"; its colon is optional.
            code_.DefineLabel(Take());
            Accept(Tok::Colon);
        }
        // Colons separate statements, and empty ones between them are skipped; anything after a
        // statement other than a colon or the line's end is left over and fails.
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
        // One problem per line: after reporting, the rest of the line is skipped and the next one
        // is read afresh.
        SkipLine();
    }
}

// A label may be a name or a whole number; the code builder is given the jump's index and the
// label's token to settle its target.
void Parser::UseLabel(int instr) {
    const Token& name = Peek();
    if (!At(Tok::Ident) && !At(Tok::Whole))
        Fail("Expected: the name of a label", ProblemKind::Syntax);
    Take();
    code_.UseLabel(instr, name);
}

void Parser::Statement() {
    const Token& t = Peek();
    // Every statement is marked with its line before any of its instructions is emitted.
    code_.MarkStatement(t.line);
    if (t.kind != Tok::Ident)
        Fail("Expected: a statement, but found " + Describe(t), ProblemKind::Syntax);
    const std::string& w = t.word;
    // Some branches take the first word themselves and others leave it for the parser they call,
    // which reads it as its start token.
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
        ParseIf(false);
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
        UseLabel(code_.Emit(Op::Jump, t.line));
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
        code_.EmitAction(std::make_unique<ClearForm>(), t.line);
    } else if (AtDrawingMethod()) {
        ParseDrawingMethod(Take());
    } else if (w == "randomize") {
        Take();
        auto action = std::make_unique<Randomize>();
        // The seed is optional: Randomize alone leaves it empty.
        if (!AtStatementEnd())
            action->seed = ParseExpression();
        code_.EmitAction(std::move(action), t.line);
    } else if (w == "let") {
        Take();
        ParseAssignment();
    } else if (w == "set" || w == "with" || w == "gosub" || w == "open" || w == "shell" ||
               w == "kill" || w == "declare") {
        // Statements of the wider language that this one lacks get a problem of their own kind.
        Fail(t.text + " is not part of Ostrel's BASIC", ProblemKind::NotInLanguage);
    } else if (w == "sub" || w == "function" || w == "option") {
        Fail(t.text + " cannot stand inside a Sub or Function");
    } else {
        // Anything else starts with a name: an assignment, a call or an object's member.
        ParseNameStatement();
    }
}

void Parser::ParseReDim() {
    const Token& start = Take();
    // Preserve applies to every array the statement names.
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
        // An unknown name becomes a new local dynamic array of the given type, Variant without As,
        // with no bounds in its LocalInit, so this ReDim gives it its first size.
        const Symbol* symbol = scopes_.Lookup(name.word);
        if (!symbol) {
            Symbol& s = scopes_.DeclareSymbol(name, SymbolKind::Array, type, Storage::Local);
            LocalInit init;
            init.line = name.line;
            init.slot = s.slot;
            init.type = type;
            init.isArray = true;
            procedure_->locals.push_back(std::move(init));
            symbol = &s;
        } else if (symbol->kind != SymbolKind::Array) {
            FailAt(name, "ReDim needs an array: " + name.text + " is not one");
        } else if (symbol->fixedArray) {
            FailAt(name,
                   "Array already dimensioned: " + name.text +
                       " was given its size in Dim; declare it with empty brackets to ReDim it");
        } else if (typed && type != symbol->type) {
            FailAt(name, "ReDim cannot change the type of " + name.text);
        }
        auto action = std::make_unique<ReDim>();
        // The action finds the array by module flag and slot, not by name; each array in the list
        // gets an action of its own, all on the ReDim's line.
        action->place = {symbol->module, symbol->slot};
        action->type = symbol->type;
        action->preserve = preserve;
        action->bounds = std::move(bounds);
        code_.EmitAction(std::move(action), start.line);
    } while (Accept(Tok::Comma));
}

void Parser::ParseErase() {
    const Token& start = Take();
    do {
        const Token& name = ExpectName("the name of an array");
        const Symbol* symbol = scopes_.Lookup(name.word);
        if (!symbol || symbol->kind != SymbolKind::Array)
            FailAt(name, "Erase needs an array: " + name.text + " is not one");
        auto action = std::make_unique<Erase>();
        action->place = {symbol->module, symbol->slot};
        // Erase is told whether the array was given its size in Dim.
        action->fixed = symbol->fixedArray;
        code_.EmitAction(std::move(action), start.line);
    } while (Accept(Tok::Comma));
}

void Parser::ParseIf(bool insideOneLineIf) {
    const Token& start = Take();
    ExprPtr condition = ParseExpression();
    ExpectWord("then", "Then after the If's condition");
    // The test's target is not known yet: a one-line If patches it at once, a block If when the
    // next ElseIf, Else or End If comes.
    const int test = code_.EmitTest(Op::JumpIfFalse, std::move(condition), start.line);
    // Anything after Then on the same line makes this a one-line If.
    if (!At(Tok::Newline) && !At(Tok::End)) {
        SingleLineIf(test);
        return;
    }
    if (insideOneLineIf)
        FailAt(start, BlockInsideOneLineIf(start));
    Block& b = code_.OpenBlock(BlockKind::If, start.line, Peek());
    // pendingFalse is the test whose false case goes to the block's next branch.
    b.pendingFalse = test;
}

// If x Then a: b Else c: d, all on one line.
void Parser::SingleLineIf(int test) {
    SimpleStatements();
    if (AtWord("else")) {
        // Emitted before the Else, so the Then part skips the Else part: "If x Then a Else b"
        // becomes test, a, jump, b, with the test going to b and the jump past it.
        const int skip = code_.Emit(Op::Jump, Peek().line, false);
        Take();
        code_.Patch(test, code_.Here());
        SimpleStatements();
        code_.Patch(skip, code_.Here());
    } else {
        // Without Else a false test goes past the Then part.
        code_.Patch(test, code_.Here());
    }
}

void Parser::SimpleStatements() {
    for (;;) {
        // Checked before anything else, so a block's first word fails instead of being read as a
        // statement.
        if (AtWord("for") || AtWord("do") || AtWord("while") || AtWord("select"))
            Fail(BlockInsideOneLineIf(Peek()));
        // Else ends the Then part and is left for the If that reads it.
        if (AtWord("else") || At(Tok::Newline) || At(Tok::End))
            return;
        if (AtWord("if")) {
            // A one-line If inside this one, which takes the Else that follows.
            CheckNesting();
            // ParseIf is called directly here, not through Statement, so the statement is marked
            // here.
            code_.MarkStatement(Peek().line);
            ParseIf(true);
        } else {
            Statement();
        }
        // A colon goes on to the next statement; anything else is left to the caller's check.
        if (!Accept(Tok::Colon))
            return;
    }
}

std::string Parser::BlockInsideOneLineIf(const Token& word) {
    return "A block such as " + word.text +
           " cannot start inside a one-line If: put the If's statements on lines of their own and close it with End "
           "If";
}

void Parser::ParseElseIf() {
    const Token& start = Take();
    Block& b = code_.Innermost(BlockKind::If, start, "ElseIf");
    if (b.seenElse)
        FailAt(start, "ElseIf cannot come after Else in the If on line " + std::to_string(b.line),
               ProblemKind::ElseIfAfterElse);
    // The branch before this one jumps past the rest of the If; toEnd keeps those jumps for the
    // block's close.
    b.toEnd.push_back(code_.Emit(Op::Jump, start.line, false));
    // The previous condition's false case lands on this ElseIf's condition: for "If a … ElseIf b …
    // End If", a's test goes to b's test.
    code_.Patch(b.pendingFalse, code_.Here());
    ExprPtr condition = ParseExpression();
    ExpectWord("then", "Then after the ElseIf's condition");
    b.pendingFalse = code_.EmitTest(Op::JumpIfFalse, std::move(condition), start.line);
}

void Parser::ParseElse() {
    const Token& start = Take();
    Block& b = code_.Innermost(BlockKind::If, start, "Else");
    if (b.seenElse)
        FailAt(start, "The If on line " + std::to_string(b.line) + " already has an Else");
    b.seenElse = true;
    b.toEnd.push_back(code_.Emit(Op::Jump, start.line, false));
    code_.Patch(b.pendingFalse, code_.Here());
    // -1: no test is left waiting, since the Else's body is where every failed condition ends up.
    b.pendingFalse = -1;
}

void Parser::ParseEnd() {
    const Token& start = Take();
    if (AcceptWord("if")) {
        code_.CloseBranches(BlockKind::If, start, "End If");
        return;
    }
    if (AcceptWord("select")) {
        code_.CloseBranches(BlockKind::Select, start, "End Select");
        return;
    }
    // An End Sub or End Function that reaches a statement has no procedure of that kind open to
    // close.
    if (AtWord("sub") || AtWord("function"))
        FailAt(Peek(),
               "This End " + Capitalised(Peek().word) + " has no " + Capitalised(Peek().word) +
                   " to close",
               ProblemKind::BlockNotOpened, "End " + Capitalised(Peek().word));
    if (!AtStatementEnd())
        Fail("Expected: End If, End Select, End Sub, End Function or End alone, but found " +
                 Describe(Peek()),
             ProblemKind::Syntax);
    // End alone ends the whole program.
    code_.Emit(Op::EndProgram, start.line);
}

void Parser::ParseFor() {
    const Token& start = Take();
    if (AtWord("each"))
        Fail("For Each is not part of Ostrel's BASIC: count with For i = 1 To n instead",
             ProblemKind::NotInLanguage);
    const Token& name = ExpectName("the name of the loop's counter");
    // given is true, as the loop assigns the counter; a null target means the name is no plain
    // variable.
    auto counter = VariableTarget(name, true);
    if (!counter)
        FailAt(name, "A For loop counts with a variable: " + name.text + " is not one");
    ExpectOperator("=", "= and the first value after the counter");
    ExprPtr first = ParseExpression();
    ExpectWord("to", "To and the last value");
    ExprPtr last = ParseExpression();
    ExprPtr step;
    if (AcceptWord("step"))
        step = ParseExpression();
    // Limit and step go into two hidden slots, so each is worked out once when the loop starts;
    // step stays null when no Step is written.
    const int init = code_.Emit(Op::ForInit, start.line);
    Instr& in = code_.At(init);
    in.expr = std::move(first);
    in.limit = std::move(last);
    in.step = std::move(step);
    in.counter = std::move(counter);
    in.limitSlot = scopes_.HiddenSlot();
    in.stepSlot = scopes_.HiddenSlot();
    // initAt lets Next patch the ForInit and copy its slots; loopStart is the body's first
    // instruction.
    Block& b = code_.OpenBlock(BlockKind::For, start.line, Peek());
    b.initAt = init;
    b.loopStart = code_.Here();
    // The word matches a later Next's name; the text is for messages.
    b.counterName = name.word;
    b.counterText = name.text;
}

void Parser::ParseNext() {
    const Token& start = Take();
    // "Next j, i" closes two loops, the innermost first, and each name must be that loop's
    // counter.
    do {
        Block& b = code_.Innermost(BlockKind::For, start, "Next");
        if (At(Tok::Ident)) {
            const Token& name = Take();
            if (name.word != b.counterName)
                FailAt(name,
                       "This Next names " + name.text + ", but the For on line " +
                           std::to_string(b.line) + " counts with " + b.counterText,
                       ProblemKind::NextNamesAnotherCounter, name.text);
        }
        // The ForInit owns its counter node, so the ForNext gets a copy of its own.
        std::unique_ptr<Target> counter = CloneTarget(*code_.At(b.initAt).counter);
        const int limitSlot = code_.At(b.initAt).limitSlot;
        const int stepSlot = code_.At(b.initAt).stepSlot;
        const int next = code_.Emit(Op::ForNext, start.line);
        Instr& in = code_.At(next);
        in.counter = std::move(counter);
        in.limitSlot = limitSlot;
        in.stepSlot = stepSlot;
        // Back to the body, not to the ForInit, so the start, limit and step are not worked out
        // again.
        in.target = b.loopStart;
        // A loop that never runs, and every Exit For, goes to the instruction after the ForNext.
        code_.Patch(b.initAt, code_.Here());
        for (int exit : b.exits)
            code_.Patch(exit, code_.Here());
        code_.CloseInnermost();
    } while (Accept(Tok::Comma));
}

void Parser::ParseDo() {
    const Token& start = Take();
    Block& b = code_.OpenBlock(BlockKind::Do, start.line, Peek());
    b.loopStart = code_.Here();
    // A test at the top leaves the loop: Do While jumps out when false, Do Until when true; it is
    // kept among the exits so the Loop sends it past the end.
    if (AtWord("while") || AtWord("until")) {
        const bool until = Take().word == "until";
        ExprPtr condition = ParseExpression();
        const int test = code_.EmitTest(until ? Op::JumpIfTrue : Op::JumpIfFalse,
                                        std::move(condition), start.line);
        code_.OpenBlocks().back().exits.push_back(test);
    }
}

void Parser::ParseLoop() {
    const Token& start = Take();
    // Moved out before the block is closed, so its start and exits can still be read.
    Block b = std::move(code_.Innermost(BlockKind::Do, start, "Loop"));
    code_.CloseInnermost();
    if (AtWord("while") || AtWord("until")) {
        const bool until = Take().word == "until";
        ExprPtr condition = ParseExpression();
        // At the bottom the test jumps back instead, so the senses flip: Loop While returns when
        // true, Loop Until when false.
        const int test = code_.EmitTest(until ? Op::JumpIfFalse : Op::JumpIfTrue,
                                        std::move(condition), start.line);
        code_.Patch(test, b.loopStart);
    } else {
        // A plain Loop always goes back; only a top test or Exit Do leaves it.
        code_.Patch(code_.Emit(Op::Jump, start.line), b.loopStart);
    }
    // A top test and every Exit Do go to the first instruction after the loop.
    for (int exit : b.exits)
        code_.Patch(exit, code_.Here());
}

void Parser::ParseWhile() {
    const Token& start = Take();
    Block& b = code_.OpenBlock(BlockKind::While, start.line, Peek());
    b.loopStart = code_.Here();
    ExprPtr condition = ParseExpression();
    const int test = code_.EmitTest(Op::JumpIfFalse, std::move(condition), start.line);
    // The test at the top leaves the loop when false; Wend's jump back goes through it again.
    code_.OpenBlocks().back().exits.push_back(test);
}

void Parser::ParseWend() {
    const Token& start = Take();
    Block b = std::move(code_.Innermost(BlockKind::While, start, "Wend"));
    code_.CloseInnermost();
    // An unconditional jump back to the test at the top.
    code_.Patch(code_.Emit(Op::Jump, start.line), b.loopStart);
    for (int exit : b.exits)
        code_.Patch(exit, code_.Here());
}

void Parser::ParseSelect() {
    const Token& start = Take();
    ExpectWord("case", "Case after Select");
    ExprPtr subject = ParseExpression();
    // The subject is worked out once into a hidden slot, and every Case tests that slot.
    const int slot = scopes_.HiddenSlot();
    auto store = std::make_unique<Assign>();
    auto target = std::make_unique<LocalVariable>();
    target->slot = slot;
    store->target = std::move(target);
    store->value = std::move(subject);
    code_.EmitAction(std::move(store), start.line);
    Block& b = code_.OpenBlock(BlockKind::Select, start.line, Peek());
    b.selectSlot = slot;
}

void Parser::ParseCase() {
    const Token& start = Take();
    Block& b = code_.Innermost(BlockKind::Select, start, "Case");
    if (b.seenElse)
        FailAt(start, "Case Else must be the last Case of the Select Case on line " +
                          std::to_string(b.line));
    // Each Case after the first starts with a jump to the end, so the body before it does not run
    // on into this Case's test.
    if (b.anyCase)
        b.toEnd.push_back(code_.Emit(Op::Jump, start.line, false));
    // The previous Case's test lands here when it does not match.
    if (b.pendingFalse >= 0)
        code_.Patch(b.pendingFalse, code_.Here());
    b.pendingFalse = -1;
    b.anyCase = true;
    // Case Else emits no test, and no Case may follow it.
    if (AcceptWord("else")) {
        b.seenElse = true;
        return;
    }
    std::vector<CaseItem> items;
    do {
        CaseItem item;
        // A comparison starts a Case Is even without Is: "Case > 5" reads as "Case Is > 5"; - and
        // + are left out because they begin a signed value such as "Case -1".
        if (AcceptWord("is") || (At(Tok::Operator) && Peek().text != "-" && Peek().text != "+")) {
            const std::optional<BinaryOp> comparison =
                At(Tok::Operator) ? ComparisonOf(Peek().text) : std::nullopt;
            // After Is, only one of the six comparison signs is accepted.
            if (!comparison)
                Fail("Expected: a comparison such as > or <= after Case Is", ProblemKind::Syntax);
            Take();
            item.kind = CaseItem::Compare;
            item.op = *comparison;
            item.first = ParseExpression();
        } else {
            item.first = ParseExpression();
            // "Case 1 To 5" is a Range; a value alone stays an Equal item.
            if (AcceptWord("to")) {
                item.kind = CaseItem::Range;
                item.last = ParseExpression();
            }
        }
        items.push_back(std::move(item));
    } while (Accept(Tok::Comma));
    // One CaseTest holds every item of the list, each an alternative; its target waits for the
    // next Case or the end.
    b.pendingFalse = code_.Emit(Op::CaseTest, start.line);
    Instr& in = code_.At(b.pendingFalse);
    in.cases = std::move(items);
    in.selectSlot = b.selectSlot;
}

void Parser::ParseExit() {
    const Token& start = Take();
    const Token& what = Peek();
    // Exit Sub in a Function fails, as does Exit Function in a Sub; either one emits Return.
    if (AcceptWord("sub") || AcceptWord("function")) {
        if ((what.word == "function") != procedure_->isFunction)
            FailAt(what, "Exit " + what.text + " cannot stand in a " +
                             (procedure_->isFunction ? "Function" : "Sub") + ": use Exit " +
                             (procedure_->isFunction ? "Function" : "Sub"));
        code_.Emit(Op::Return, start.line);
        return;
    }
    BlockKind kind;
    if (AcceptWord("for"))
        kind = BlockKind::For;
    else if (AcceptWord("do"))
        kind = BlockKind::Do;
    else
        Fail("Expected: Exit For, Exit Do, Exit Sub or Exit Function", ProblemKind::Syntax);
    // The search runs from the innermost block outward, so an Exit For inside a Do inside a For
    // leaves the For; the jump waits in that block's exits.
    for (auto it = code_.OpenBlocks().rbegin(); it != code_.OpenBlocks().rend(); ++it)
        if (it->kind == kind) {
            it->exits.push_back(code_.Emit(Op::Jump, start.line));
            return;
        }
    FailAt(start, "Exit " + what.text + " can only stand inside a " + what.text + " loop");
}

void Parser::ParseOnError() {
    const Token& start = Take();
    ExpectWord("error", "Error after On");
    if (AcceptWord("resume")) {
        ExpectWord("next", "Next after On Error Resume");
        code_.Emit(Op::OnErrorResumeNext, start.line);
        return;
    }
    ExpectWord("goto", "GoTo or Resume Next after On Error");
    // "On Error GoTo 0" turns handling off; any other number is a label.
    if (At(Tok::Whole) && Peek().number == 0) {
        Take();
        code_.Emit(Op::OnErrorOff, start.line);
        return;
    }
    UseLabel(code_.Emit(Op::OnErrorGoTo, start.line));
}

void Parser::ParseResume() {
    const Token& start = Take();
    if (AcceptWord("next")) {
        code_.Emit(Op::ResumeNext, start.line);
    } else if (AtStatementEnd() || (At(Tok::Whole) && Peek().number == 0)) {
        if (!AtStatementEnd())
            Take();
        code_.Emit(Op::Resume, start.line);
    } else {
        UseLabel(code_.Emit(Op::ResumeAt, start.line));
    }
}

void Parser::ParsePrint(bool debug, int line) {
    auto action = std::make_unique<Print>();
    action->debug = debug;
    // Stops at Else, so a Print in a one-line If's Then part leaves the Else to the If.
    while (!AtStatementEnd() && !AtWord("else")) {
        PrintItem item;
        // An item may be a separator alone, as in "Print , x".
        if (!At(Tok::Semicolon) && !At(Tok::Comma))
            item.value = ParseExpression();
        if (At(Tok::Semicolon) || At(Tok::Comma))
            item.separator = Take().text[0];
        action->items.push_back(std::move(item));
        // An item with no separator ends the list: "Print a; b" gives (a, ';') and (b, none).
        if (!action->items.back().separator)
            break;
    }
    code_.EmitAction(std::move(action), line);
}

// A statement that starts with a name: an assignment, a call, or one of
// the form's objects.
void Parser::ParseNameStatement() {
    if (Peek(1).kind == Tok::Dot) {
        ParseMemberStatement();
        return;
    }
    if (Peek(1).kind == Tok::Operator && Peek(1).text == "=") {
        ParseAssignment();
        return;
    }
    if (Peek(1).kind == Tok::LParen) {
        // "a(i) = 3" is an element's assignment; the bracket after the name is matched to find the
        // = that follows it, which a call such as "Foo (x)" lacks.
        const std::size_t close = MatchingParen(pos_ + 1);
        if (tokens_[close + 1].kind == Tok::Operator && tokens_[close + 1].text == "=") {
            ParseAssignment();
            return;
        }
    }
    ParseCallStatement(false);
}

void Parser::ParseAssignment() {
    const Token& name = ExpectName("the name of a variable");
    const Symbol* symbol = scopes_.Lookup(name.word);
    std::unique_ptr<Target> target;
    // An index means an array element; any other name fails here.
    if (At(Tok::LParen)) {
        if (!symbol && scopes_.FindProcedure(name.word))
            FailAt(name, name.text + " is a Sub or Function, so nothing can be assigned to it");
        if (!symbol || symbol->kind != SymbolKind::Array)
            FailAt(name, name.text + " is not an array, so it takes no index here");
        target = ElementOf(*symbol, name);
    } else {
        if (symbol && symbol->kind == SymbolKind::Constant)
            FailAt(name, "Assignment to constant not permitted: " + name.text + " is a Const",
                   ProblemKind::ConstAssignment, name.text);
        if (symbol && symbol->kind == SymbolKind::Array)
            FailAt(name, "Cannot assign to the whole array " + name.text +
                             ": give an index, as in " + name.text + "(1) = ...");
        if (!symbol && scopes_.FindProcedure(name.word))
            FailAt(name, name.text + " is a Sub or Function, so nothing can be assigned to it");
        // Built-ins and the language's constants cannot be assigned to.
        if (!symbol && (FindBuiltin(name.word) || FindConstant(name.word)))
            FailAt(name,
                   name.text + " is a word of the language, so nothing can be assigned to it");
        // A draw property only when no variable of the same name is declared.
        if (!symbol && FindDrawProperty(name.word)) {
            ParseDrawPropertyAssignment(name);
            return;
        }
        // Otherwise a plain variable, which may be made on first use.
        target = VariableTarget(name, true);
    }
    ExpectOperator("=", "= after " + name.text);
    ExprPtr value = ParseExpression();
    code_.EmitAction(MakeAssignment(std::move(target), std::move(value)), name.line);
}

// Name a, b / Call Name(a, b) / MsgBox "hi"
void Parser::ParseCallStatement(bool withCall) {
    const Token& name = ExpectName("the name of a Sub");
    if (At(Tok::Dot))
        Fail("Call takes the name of a Sub or Function");
    std::vector<ExprPtr> args;
    // With Call the brackets are optional, and empty brackets are allowed.
    if (withCall) {
        if (Accept(Tok::LParen)) {
            if (!At(Tok::RParen))
                args = ParseArguments();
            Expect(Tok::RParen, ") to close the arguments");
        }
    } else {
        if (At(Tok::LParen)) {
            const std::size_t close = MatchingParen(pos_);
            // Without Call, brackets around a list with a comma fail: "Foo(a, b)" does, while "Foo
            // (a)" reads as one bracketed argument.
            if (HasTopLevelComma(pos_, close))
                FailAt(name,
                       "A Sub called without Call takes its arguments without brackets: write " +
                           name.text + " a, b or Call " + name.text + "(a, b)",
                       ProblemKind::SubCalledWithBrackets, name.text);
        }
        // Else stops the arguments, for a call in a one-line If's Then part.
        if (!AtStatementEnd() && !AtWord("else"))
            args = ParseArguments();
    }
    // The arguments are read first; a variable, or the Function's own name, standing alone needs
    // an = after it.
    const Symbol* symbol = scopes_.Lookup(name.word);
    if (symbol) {
        if (symbol->functionResult)
            FailAt(name, "Expected: = after " + name.text + ", to give the Function its value",
                   ProblemKind::VariableAsStatement, name.text);
        FailAt(name, "Expected: = after " + name.text + ", which is a variable",
               ProblemKind::VariableAsStatement, name.text);
    }
    code_.EmitAction(MakeEvaluate(CallNamed(name, std::move(args), true)), name.line);
}

ExprPtr Parser::CallNamed(const Token& name, std::vector<ExprPtr> args, bool asStatement) {
    // A procedure of the program is found before a built-in of the same name.
    if (Procedure* procedure = scopes_.FindProcedure(name.word)) {
        if (!asStatement && !procedure->isFunction)
            FailAt(name,
                   name.text +
                       " is a Sub, which gives back no value: make it a Function to use its value");
        // Each argument to a Sub or Function is marked as maybe given a value there, so a variable
        // filled only through a parameter draws no warning.
        for (const ExprPtr& arg : args)
            scopes_.NoteMayBeGiven(*arg);
        auto call = std::make_unique<CallFunction>();
        call->procedure = procedure;
        call->args = std::move(args);
        call->line = name.line;
        call->column = name.column;
        // A Function call's static type is Variant, a Sub call's Empty.
        call->type = procedure->isFunction ? Type::Variant : Type::Empty;
        // Each call is recorded with its position, by a pointer into the node that the caller goes
        // on to own.
        calls_.push_back({call.get(), name.text, name.line, name.column, asStatement});
        return call;
    }
    if (const BuiltinInfo* builtin = FindBuiltin(name.word))
        return MakeBuiltinCall(name, *builtin, std::move(args));
    // LBound and UBound written without brackets end up here.
    if (name.word == "lbound" || name.word == "ubound")
        FailAt(name, name.text + " needs brackets: " + name.text + "(array)");
    FailUnknownProcedure(name, asStatement);
}

// Names a statement could have meant: the Subs, the built-ins and the
// words that start a statement; in a value, the Functions and built-ins.
void Parser::FailUnknownProcedure(const Token& name, bool asStatement) const {
    // The suggestions: the built-ins, then the Functions, plus the Subs and the words that start a
    // statement when a statement was meant.
    std::vector<std::string> known = BuiltinNames();
    for (const auto& procedure : program_->procedures)
        if (procedure->isFunction || asStatement)
            known.push_back(procedure->name);
    if (asStatement)
        for (const char* word : {"Call",  "Const", "Dim",    "Do",     "Else",   "ElseIf", "End",
                                 "Erase", "Exit",  "For",    "GoTo",   "If",     "Loop",   "Next",
                                 "Print", "ReDim", "Resume", "Select", "Static", "Wend",   "While"})
            known.emplace_back(word);
    FailAt(name, "Sub or Function not defined: there is no " + name.text,
           ProblemKind::UnknownProcedure, name.text, ClosestName(name.text, known));
}

} // namespace basic
