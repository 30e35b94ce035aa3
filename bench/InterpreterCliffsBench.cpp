// Programs that once fell off a cliff as their texts or arrays grew: reading a
// long text, walking a text character by character (ASCII and not), growing
// a text piece by piece, and growing an array by one with ReDim Preserve.
// Each runs over a range of sizes and reports the fitted order of growth: the
// cost of a whole walk or growth must stay linear in its length, and a read
// of a text must not depend on the text's length at all.

#include "basic/Compiler.h"
#include "basic/Machine.h"
#include "tools/ConsoleHost.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Form_Load with the body, n standing for the size.
void RunBody(benchmark::State& state, const std::string& body) {
    const std::string source =
        "Sub Form_Load()\n  Dim n As Long\n  n = " + std::to_string(state.range(0)) + "\n" + body + "\nEnd Sub\n";
    const basic::CompileResult compiled = basic::Compile(source);
    if (!compiled.program)
        throw std::runtime_error("the benchmark's program does not compile: " + compiled.problems.front().message);
    // The programs only compute: nothing to read, nothing written.
    std::istringstream in;
    std::ostringstream out;
    ConsoleHost host(in, out, 1, basic::CivilTime{});
    for (auto _ : state) {
        basic::Machine machine(compiled.program, host);
        const basic::Outcome outcome = machine.Start();
        if (outcome.kind != basic::Outcome::Done)
            state.SkipWithError(outcome.description.c_str());
    }
    state.SetComplexityN(state.range(0));
}

// A thousand Len calls on a text of n characters: the same time for any n.
void BM_LenOfALongText(benchmark::State& state) {
    RunBody(state, "  s = Space(n)\n  For i = 1 To 1000\n    t = t + Len(s)\n  Next");
}

void BM_MidWalkAscii(benchmark::State& state) {
    RunBody(state, "  s = String(n, \"a\")\n  For i = 1 To n\n    c = Mid(s, i, 1)\n  Next");
}

void BM_MidWalkBeyondAscii(benchmark::State& state) {
    RunBody(state, "  s = String(n, \"é\")\n  For i = 1 To n\n    c = Mid(s, i, 1)\n  Next");
}

void BM_GrowTextByPieces(benchmark::State& state) {
    RunBody(state, "  For i = 1 To n\n    s = s & \"ü\"\n  Next\n  x = Len(s)");
}

void BM_GrowArrayByOne(benchmark::State& state) {
    RunBody(state, "  Dim a() As Long\n  For i = 1 To n\n    ReDim Preserve a(1 To i)\n    a(i) = i\n  Next");
}

} // namespace

BENCHMARK(BM_LenOfALongText)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity();
BENCHMARK(BM_MidWalkAscii)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();
BENCHMARK(BM_MidWalkBeyondAscii)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();
BENCHMARK(BM_GrowTextByPieces)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();
BENCHMARK(BM_GrowArrayByOne)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();
