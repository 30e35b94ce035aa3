#pragma once
// Writes one procedure's instructions: emits them, patches each jump once
// its target is known, and keeps the blocks still open (If, the loops,
// Select Case) and the labels with the jumps to them.

#include "basic/Diagnostics.h"
#include "basic/Lexer.h"
#include "basic/Program.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace basic {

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

// The words that open and close a block, as messages write them.
std::string BlockOpener(BlockKind kind);
std::string BlockCloser(BlockKind kind);

class CodeBuilder {
  public:
    explicit CodeBuilder(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}

    // Starts on a procedure's code; Finish ends it with a Return where it has
    // none (at line) and points each jump to a label at the label.
    void Start(Procedure& procedure);
    void Finish(int line);

    // A statement starts on line: its first instruction is where a step stops.
    void MarkStatement(int line) { statementLine_ = line; }
    // Emits an instruction and returns its place. Bookkeeping jumps are no
    // statement, so a step never stops on them.
    int Emit(Op op, int line, bool isStatement = true);
    int EmitAction(std::unique_ptr<Action> action, int line);
    // A jump taken when the condition is false (JumpIfFalse) or true
    // (JumpIfTrue); its target is patched later.
    int EmitTest(Op op, ExprPtr condition, int line);
    Instr& At(int instr) { return procedure_->code[std::size_t(instr)]; }
    // Where the next instruction goes.
    int Here() const { return int(procedure_->code.size()); }
    void Patch(int instr, int target) { At(instr).target = target; }

    // Opens a block; at is where a block too many is reported.
    Block& OpenBlock(BlockKind kind, int line, const Token& at);
    // The innermost block, which must be of this kind for what (Next, Loop, ...).
    Block& Innermost(BlockKind kind, const Token& at, std::string_view what);
    void CloseInnermost() { blocks_.pop_back(); }
    // Closes the innermost If or Select Case here (End If, End Select): the
    // last branch's failed test and the jump from the end of each branch
    // come here.
    void CloseBranches(BlockKind kind, const Token& at, std::string_view what);
    std::vector<Block>& OpenBlocks() { return blocks_; }
    // Reports each block still open at the end of its procedure.
    void CloseOpenBlocks(const Token& at);

    void DefineLabel(const Token& name);
    // The jump at instr goes to the label named.
    void UseLabel(int instr, const Token& name);

  private:
    struct LabelUse {
        int instr;
        std::string label;   // as the label is found: lower case, or its digits
        std::string written; // as the program writes it
        int line;
        int column;
    };

    void ResolveLabels();

    Diagnostics& diagnostics_;
    Procedure* procedure_ = nullptr;
    std::vector<Block> blocks_;
    std::map<std::string, int> labels_;
    std::vector<std::string> labelNames_; // as written, for suggestions
    std::vector<LabelUse> labelUses_;
    int statementLine_ = 0;
    int lastStopLine_ = 0;
};

// Every line a step can stop on, in order.
void CollectStopLines(Program& program);

} // namespace basic
