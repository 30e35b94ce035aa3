// Parsing a large generated help file, resolving its links and searching it.
// Each measurement runs over a range of sizes and reports the fitted order of
// growth: it must stay linear (or n log n) in the file's size, which a
// parser that rescans the text or the topics per link or span does not.

#include "platform/vcl/HelpFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// Topics like the shipped ones: a title, a paragraph with bold words, and
// links to the topics before it.
std::string ManyTopics(std::int64_t topics) {
    std::string text = "@topic t0 - Contents\n@contents\nStart here.\n";
    for (std::int64_t n = 1; n < topics; ++n) {
        const auto id = std::to_string(n);
        text += "\n@topic t" + id + " " + id + " Topic " + id + "\n";
        text += "Read **this** first, then [[t" + std::to_string(n / 2) + "]] and [[t" +
                std::to_string(n - 1) + "|the one before]].\n";
    }
    return text;
}

// One paragraph made of many short spans.
std::string OneLongParagraph(std::int64_t spans) {
    std::string text = "@topic t0 - Contents\n@contents\n";
    for (std::int64_t n = 0; n < spans; ++n)
        text += n % 2 ? "a **b** " : "c [[t0]] ";
    return text + "\n";
}

void BM_ParseManyTopics(benchmark::State& state) {
    const auto text = ManyTopics(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(HelpFile::Parse(text));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_ParseOneLongParagraph(benchmark::State& state) {
    const auto text = OneLongParagraph(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(HelpFile::Parse(text));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_SearchManyTopics(benchmark::State& state) {
    const auto file = HelpFile::Parse(ManyTopics(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(file.Search("first one"));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_ParseManyTopics)->RangeMultiplier(4)->Range(2500, 160000)->Complexity();
BENCHMARK(BM_ParseOneLongParagraph)->RangeMultiplier(4)->Range(2500, 160000)->Complexity();
BENCHMARK(BM_SearchManyTopics)->RangeMultiplier(4)->Range(2500, 160000)->Complexity();
