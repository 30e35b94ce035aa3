/*
 * Builds one procedure's instruction list. Start points the builder at a procedure and clears its
 * labels and blocks. Emit and its wrappers append instructions and return their index, and Patch
 * sets a jump's target later, once that target is known. Open blocks sit on a stack whose top is
 * the innermost; closing an If or Select Case sends its pending failed test and every end jump to
 * the next instruction. Finish adds a closing Return if needed and then resolves each recorded
 * label use, reporting unknown labels; CollectStopLines gathers stop lines across all procedures.
 */
#include "basic/CodeBuilder.h"

#include "basic/Suggestions.h"
#include "basic/TokenCursor.h"

#include <set>

namespace basic {

namespace {

// Blocks nested deeper than this are refused.
constexpr std::size_t MaxOpenBlocks = 200;

} // namespace

std::string BlockOpener(BlockKind kind) {
    switch (kind) {
    case BlockKind::If:
        return "If";
    case BlockKind::For:
        return "For";
    case BlockKind::Do:
        return "Do";
    case BlockKind::While:
        return "While";
    case BlockKind::Select:
        return "Select Case";
    }
    return "";
}

std::string BlockCloser(BlockKind kind) {
    switch (kind) {
    case BlockKind::If:
        return "End If";
    case BlockKind::For:
        return "Next";
    case BlockKind::Do:
        return "Loop";
    case BlockKind::While:
        return "Wend";
    case BlockKind::Select:
        return "End Select";
    }
    return "";
}

// lastStopLine_ goes back to 0, so the first statement of this procedure can stop even on a line
// where the previous procedure last stopped.
void CodeBuilder::Start(Procedure& procedure) {
    procedure_ = &procedure;
    labels_.clear();
    labelNames_.clear();
    labelUses_.clear();
    blocks_.clear();
    lastStopLine_ = 0;
}

// A Return is added only when the last instruction is not one, so a body closed by End Sub, which
// emits its own Return, gets no second one. Labels resolve last, so every label in the body is
// known by then.
void CodeBuilder::Finish(int line) {
    if (procedure_->code.empty() || procedure_->code.back().op != Op::Return)
        Emit(Op::Return, line, false);
    ResolveLabels();
}

int CodeBuilder::Emit(Op op, int line, bool isStatement) {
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

int CodeBuilder::EmitAction(std::unique_ptr<Action> action, int line) {
    const int at = Emit(Op::Act, line);
    At(at).action = std::move(action);
    return at;
}

int CodeBuilder::EmitTest(Op op, ExprPtr condition, int line) {
    const int at = Emit(op, line);
    At(at).expr = std::move(condition);
    return at;
}

// The returned reference holds only until the next push, since growing blocks_ may move its
// elements.
Block& CodeBuilder::OpenBlock(BlockKind kind, int line, const Token& at) {
    if (blocks_.size() >= MaxOpenBlocks)
        FailAt(at, "Blocks are nested too deeply here", ProblemKind::NestedTooDeeply);
    Block b;
    b.kind = kind;
    b.line = line;
    blocks_.push_back(std::move(b));
    return blocks_.back();
}

Block& CodeBuilder::Innermost(BlockKind kind, const Token& at, std::string_view what) {
    if (blocks_.empty() || blocks_.back().kind != kind) {
        std::string message = std::string(what) + " without " + BlockOpener(kind);
        if (!blocks_.empty())
            message += ": the " + BlockOpener(blocks_.back().kind) + " on line " +
                       std::to_string(blocks_.back().line) + " must be closed with " +
                       BlockCloser(blocks_.back().kind) + " first";
        FailAt(at, message, ProblemKind::BlockNotOpened, std::string(what));
    }
    return blocks_.back();
}

void CodeBuilder::CloseBranches(BlockKind kind, const Token& at, std::string_view what) {
    // The block is copied out before pop_back, because popping destroys the element the reference
    // points to.
    const Block b = std::move(Innermost(kind, at, what));
    blocks_.pop_back();
    // The last branch's failed test and each branch's end jump all land just after the block.
    if (b.pendingFalse >= 0)
        Patch(b.pendingFalse, Here());
    for (int jump : b.toEnd)
        Patch(jump, Here());
}

void CodeBuilder::CloseOpenBlocks(const Token& at) {
    // Blocks are reported innermost first, all at the same token, and the stack is empty
    // afterwards.
    while (!blocks_.empty()) {
        const Block& b = blocks_.back();
        diagnostics_.Add(at.line, at.column,
                         "Expected: " + BlockCloser(b.kind) + " to close the " +
                             BlockOpener(b.kind) + " on line " + std::to_string(b.line),
                         ProblemKind::BlockNotClosed, BlockCloser(b.kind));
        blocks_.pop_back();
    }
}

void CodeBuilder::DefineLabel(const Token& name) {
    // Identifier labels are keyed by their word form and others by their text, so two spellings of
    // one identifier label clash as duplicates.
    const std::string key = name.kind == Tok::Ident ? name.word : name.text;
    // The written name is kept even for a duplicate, for use in suggestions.
    labelNames_.push_back(name.text);
    if (labels_.count(key))
        FailAt(name, "Duplicate label: " + name.text + " is already a label in this procedure",
               ProblemKind::DuplicateLabel, name.text);
    // A label marks the next instruction to be emitted.
    labels_[key] = Here();
}

void CodeBuilder::UseLabel(int instr, const Token& name) {
    // A use is only recorded here; its jump gets a target in ResolveLabels, so a jump may come
    // before its label.
    labelUses_.push_back({instr, name.kind == Tok::Ident ? name.word : name.text, name.text,
                          name.line, name.column});
}

void CodeBuilder::ResolveLabels() {
    for (const LabelUse& use : labelUses_) {
        const auto it = labels_.find(use.label);
        // An unknown label is reported with the closest defined name as a suggestion, and its jump
        // is left unpatched.
        if (it == labels_.end())
            diagnostics_.Add({use.line, use.column,
                              "Label not defined: there is no line labelled " + use.written +
                                  ": in this procedure",
                              ProblemKind::UndefinedLabel, use.written,
                              ClosestName(use.written, labelNames_)});
        else
            Patch(use.instr, it->second);
    }
}

void CollectStopLines(Program& program) {
    // The set drops repeats and sorts, so stopLines is ascending with each line once, even when
    // several procedures stop on it.
    std::set<int> lines;
    for (const auto& p : program.procedures)
        for (const Instr& in : p->code)
            if (in.stops)
                lines.insert(in.line);
    program.stopLines.assign(lines.begin(), lines.end());
}

} // namespace basic
