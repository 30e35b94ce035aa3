// Programs that reach far: long chains of operators and deep nesting, built
// from the input. The first byte picks a shape, the next two how many times
// it repeats (up to 65,535, times 4 for the chains), and the rest pick the
// operators, built-ins and blocks in turn. Whatever the shape and however
// deep, the program must compile to a program or to problems with their
// places, and a program must run its start within a small step budget to an
// outcome: never a crash.

#include "basic/Machine.h"
#include "tests/fuzz/CheckedCompile.h"
#include "tools/ConsoleHost.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t StepBudget = 20000;

// The choices of the input, taken in turn and again from the start.
class Choices {
  public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Next(std::size_t n) { return (size_ ? data_[next_++ % size_] : 0) % n; }
    template <std::size_t N> const char* Pick(const char* const (&options)[N]) { return options[Next(N)]; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

const char* const Operators[] = {" + ", " - ", " * ", " / ", " \\ ", " Mod ", " ^ ", " & ", " = ", " < ",
                                 " <> ", " And ", " Or ", " Xor "};
const char* const Operands[] = {"1", "x", "2.5", "\"a\"", "n", "True", "-1", "(x)"};
const char* const Prefixes[] = {"-", "Not ", "+", "- -"};
const char* const Builtins[] = {"Len(", "Abs(", "Str(", "Val(", "Int(", "CStr(", "Sgn(", "LCase(", "Trim("};
const char* const Openers[] = {"If x Then", "For i = 1 To 2", "Do While x < 3", "While x < 3",
                               "Select Case x\nCase 1"};
const char* const Closers[] = {"End If", "Next", "Loop", "Wend", "End Select"};

std::string Chain(Choices& choices, std::size_t terms) {
    std::string e = choices.Pick(Operands);
    for (std::size_t i = 1; i < terms; ++i)
        e.append(choices.Pick(Operators)).append(choices.Pick(Operands));
    return e;
}

std::string Body(const std::uint8_t* data, std::size_t size) {
    const unsigned shape = size > 0 ? data[0] % 8 : 0;
    const std::size_t count = size > 2 ? (std::size_t(data[1]) << 8 | data[2]) : 1;
    Choices choices(size > 3 ? data + 3 : data, size > 3 ? size - 3 : 0);
    std::string body;
    switch (shape) {
    case 0:  // one long chain of operators
        return "x = " + Chain(choices, count * 4 + 1) + "\n";
    case 1:  // a constant of a long chain
        return "Const c = " + Chain(choices, count * 4 + 1) + "\nx = c\n";
    case 2:  // brackets inside brackets
        return "x = " + std::string(count, '(') + Chain(choices, 3) + std::string(count, ')') + "\n";
    case 3:  // signs and Not before signs and Not
        for (std::size_t i = 0; i < count; ++i)
            body += choices.Pick(Prefixes);
        return "x = " + body + "1\n";
    case 4:  // built-ins inside built-ins
        for (std::size_t i = 0; i < count; ++i)
            body += choices.Pick(Builtins);
        return "x = " + body + "1" + std::string(count, ')') + "\n";
    case 5: {  // blocks inside blocks, each closed by its own end
        std::vector<std::size_t> opened;
        for (std::size_t i = 0; i < count; ++i) {
            opened.push_back(choices.Next(std::size(Openers)));
            body.append(Openers[opened.back()]).append("\n");
        }
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            body.append(Closers[*it]).append("\n");
        return body;
    }
    case 6:  // one-line Ifs inside one-line Ifs
        for (std::size_t i = 0; i < count; ++i)
            body += "If x Then ";
        return body + "x = 1\n";
    default:  // an endless recursion whose call sits inside nested built-ins
        return "";
    }
}

std::string Program(const std::uint8_t* data, std::size_t size) {
    const std::string body = Body(data, size);
    if (!body.empty())
        return "Sub Form_Load()\n  Dim n As Long\n  x = 1\n" + body + "End Sub\n";
    std::string call = "Again(k + 1)";
    const std::size_t depth = size > 2 ? data[2] % 64 : 8;
    Choices choices(data, size);
    for (std::size_t i = 0; i < depth; ++i)
        call = std::string(choices.Pick(Builtins)) + call + ")";
    return "Function Again(k)\n  Again = " + call + "\nEnd Function\nSub Form_Load()\n  x = Again(1)\nEnd Sub\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const basic::CompileResult compiled = CheckedCompile(Program(data, size));
    if (!compiled.program)
        return 0;
    std::istringstream in;
    std::ostringstream out;
    ConsoleHost host(in, out, 1, basic::CivilTime{});
    basic::Machine machine(compiled.program, host);
    machine.SetStepBudget(StepBudget);
    const basic::Outcome outcome = machine.Start();
    if (outcome.kind == basic::Outcome::Failed && (outcome.number == 0 || outcome.line < 1))
        FuzzFailure("error " + std::to_string(outcome.number) + " on line " + std::to_string(outcome.line));
    return 0;
}
