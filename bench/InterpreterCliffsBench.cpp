// Programs that once fell off a cliff as their texts or arrays grew: reading a
// long text, walking a text character by character (ASCII and not), growing
// a text piece by piece, and growing an array by one with ReDim Preserve.
// Each runs over a range of sizes and reports the fitted order of growth: the
// cost of a whole walk or growth must stay linear in its length, and a read
// of a text must not depend on the text's length at all (its fit is constant).

#include "basic/Compiler.h"
#include "basic/Machine.h"
#include "tools/ConsoleHost.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// A program whose Form_Load sets up a text or array of n elements in the
// form's variables, and whose Command1_Click does the work; only the clicks
// are timed.
void RunClicks(benchmark::State& state, const std::string& setup, const std::string& work) {
    const std::string source = "Dim s As String\nDim n As Long\nSub Form_Load()\n  n = " +
                               std::to_string(state.range(0)) + "\n" + setup + "\nEnd Sub\nSub Command1_Click()\n" +
                               work + "\nEnd Sub\n";
    const basic::CompileResult compiled = basic::Compile(source);
    if (!compiled.program)
        throw std::runtime_error("the benchmark's program does not compile: " + compiled.problems.front().message);
    // The programs only compute: nothing to read, nothing written.
    std::istringstream in;
    std::ostringstream out;
    ConsoleHost host(in, out, 1, basic::CivilTime{});
    basic::Machine machine(compiled.program, host);
    if (machine.Start().kind != basic::Outcome::Done)
        throw std::runtime_error("the benchmark's program does not start");
    for (auto _ : state) {
        const basic::Outcome outcome = machine.ClickCommand1();
        if (outcome.kind != basic::Outcome::Done)
            state.SkipWithError(outcome.description.c_str());
    }
    state.SetComplexityN(state.range(0));
}

// A thousand Len calls on a text of n characters: the same time for any n.
void BM_LenOfALongText(benchmark::State& state) {
    RunClicks(state, "  s = Space(n)", "  For i = 1 To 1000\n    t = t + Len(s)\n  Next");
}

void BM_MidWalkAscii(benchmark::State& state) {
    RunClicks(state, "  s = String(n, \"a\")", "  For i = 1 To n\n    c = Mid(s, i, 1)\n  Next");
}

void BM_MidWalkBeyondAscii(benchmark::State& state) {
    RunClicks(state, "  s = String(n, \"é\")", "  For i = 1 To n\n    c = Mid(s, i, 1)\n  Next");
}

void BM_GrowTextByPieces(benchmark::State& state) {
    RunClicks(state, "", "  Dim t As String\n  For i = 1 To n\n    t = t & \"ü\"\n  Next\n  x = Len(t)");
}

void BM_GrowArrayByOne(benchmark::State& state) {
    RunClicks(state, "", "  Dim a() As Long\n  For i = 1 To n\n    ReDim Preserve a(1 To i)\n    a(i) = i\n  Next");
}

} // namespace

BENCHMARK(BM_LenOfALongText)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity();
BENCHMARK(BM_MidWalkAscii)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();
BENCHMARK(BM_MidWalkBeyondAscii)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();
BENCHMARK(BM_GrowTextByPieces)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();
BENCHMARK(BM_GrowArrayByOne)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();
