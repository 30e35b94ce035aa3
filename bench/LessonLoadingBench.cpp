// Loading a 64 MiB lesson file as the program does at start-up: deciphering
// Ostrel.bin into the scratch file, reading that as the script, deleting it
// and recording the section starts. Reports the throughput over the
// enciphered file and the page faults of one load, in two settings:
//
// - fresh_memory: every load works in memory the process has not touched
//   before, as the program's one load at start-up does. Reports the peak
//   memory of the load too, as a multiple of the file's size.
// - reused_memory: the allocator keeps what the previous load freed, so the
//   figure is the loader's own work without the cost of first touching
//   memory (page faults are dear in some virtual machines).
//
// The throughput is over the process's CPU time: the load runs on one thread
// and its file traffic stays in the page cache, so on a busy machine that is
// nearer to an idle machine's wall time than the wall time itself (the Time
// column).

#include "bench/ScriptedWalkDialogs.h"
#include "lessons/EncryptIt.h"
#include "lessons/LessonScript.h"
#include "tests/lessons/TempFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <malloc.h>
#include <sys/resource.h>

namespace {

constexpr std::size_t ScriptBytes = std::size_t(64) << 20;
constexpr int Sections = 44;

// A script shaped like the shipped one: sections opened by a title, screens
// of text lines of 20 to 110 characters ended by a pause or a break, now and
// then an example, and the end of the course at the last line. It keeps the
// course's 44 sections: from the 51st title on, the loader shows a box for
// each one.
class ScriptWriter {
  public:
    std::string Write(std::size_t bytes) {
        const std::size_t sectionBytes = bytes / Sections;
        for (int section = 1; section <= Sections; ++section) {
            Line("~tSection " + std::to_string(section));
            while (script_.size() < sectionBytes * std::size_t(section))
                Screen();
        }
        Line("~s!");
        return std::move(script_);
    }

  private:
    void Screen() {
        for (int line = Between(2, 7); line > 0; --line)
            Line(TextLine());
        if (Between(1, 5) == 1) {
            Line("~cExample " + std::to_string(Between(10, 99)));
            for (int line = Between(3, 9); line > 0; --line)
                Line("   " + TextLine());
        }
        Line(Between(0, 1) ? "~p" : "~b");
    }

    std::string TextLine() {
        static constexpr std::array<const char*, 16> Words = {
            "the",  "program", "prints", "a",      "line", "when",     "you",     "press",
            "Next", "value",   "of",     "string", "loop", "variable", "Integer", "button"};
        const std::size_t length = std::size_t(Between(20, 110));
        std::string text;
        while (text.size() < length)
            text += std::string(Words[std::size_t(Between(0, int(Words.size()) - 1))]) + ' ';
        text.resize(length);
        return text;
    }

    void Line(const std::string& text) {
        script_ += text;
        script_ += "\r\n";
    }

    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    std::mt19937 random_{20240613};
    std::string script_;
};

// Reads a figure in kB from /proc/self/status ("VmRSS", "VmHWM").
std::int64_t StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    std::int64_t value = 0;
    while (status >> name) {
        if (name == field + ":" && status >> value)
            return value;
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

std::int64_t PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Sets the peak resident size back to the present one, so that the next
// reading of VmHWM is the peak of what comes after.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The generated script, enciphered as Ostrel.bin into a scratch directory
// once for every run of the benchmarks.
struct LessonFile {
    LessonFile() {
        const std::string cipher =
            EncodeLessonBytes(ScriptWriter().Write(ScriptBytes), LessonInitialKey);
        bytes = cipher.size();
        WriteBytes(dir.File("Ostrel.bin"), cipher);
    }
    TempDir dir;
    std::size_t bytes = 0;
};

const LessonFile& GeneratedLessonFile() {
    static const LessonFile file;
    return file;
}

enum class MemoryUse { Fresh, Reused };

// Lets the allocator keep freed memory for the next load: no block of its own
// mapping, nothing given back. Puts the defaults back when it goes.
class AllocatorKeepsMemory {
  public:
    AllocatorKeepsMemory() {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    }
    ~AllocatorKeepsMemory() {
        mallopt(M_MMAP_MAX, DefaultMmapMax);
        mallopt(M_TRIM_THRESHOLD, DefaultTrimThreshold);
    }
    AllocatorKeepsMemory(const AllocatorKeepsMemory&) = delete;
    AllocatorKeepsMemory& operator=(const AllocatorKeepsMemory&) = delete;

  private:
    static constexpr int DefaultMmapMax = 65536;
    static constexpr int DefaultTrimThreshold = 128 * 1024;
};

void BM_LoadLessons(benchmark::State& state, MemoryUse memory) {
    const LessonFile& file = GeneratedLessonFile();
    const ScriptedWalkDialogs noBoxes;
    std::optional<AllocatorKeepsMemory> keepMemory;
    if (memory == MemoryUse::Reused) {
        keepMemory.emplace();
        LoadLessons(file.dir.Dir());
    }
    std::int64_t peakKilobytes = 0;
    std::int64_t pageFaults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetLessons();
        if (memory == MemoryUse::Fresh)
            malloc_trim(0);
        ResetPeakMemory();
        const std::int64_t residentBefore = StatusKilobytes("VmRSS");
        const std::int64_t faultsBefore = PageFaults();
        state.ResumeTiming();

        LoadLessons(file.dir.Dir());

        state.PauseTiming();
        pageFaults += PageFaults() - faultsBefore;
        peakKilobytes = std::max(peakKilobytes, StatusKilobytes("VmHWM") - residentBefore);
        state.ResumeTiming();
    }
    if (!noBoxes.unexpected.empty())
        state.SkipWithError(("unexpected box: " + noBoxes.unexpected).c_str());
    if (SectionStarts(Sections) == 0)
        state.SkipWithError("the script lost its last section");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.bytes));
    state.counters["file_MiB"] = double(file.bytes) / (1 << 20);
    state.counters["lines"] = LessonScript()->Count();
    state.counters["page_faults"] =
        benchmark::Counter(double(pageFaults), benchmark::Counter::kAvgIterations);
    if (memory == MemoryUse::Fresh) {
        state.counters["peak_MiB"] = double(peakKilobytes) / 1024;
        state.counters["peak_per_file_size"] = double(peakKilobytes) * 1024 / double(file.bytes);
    }
    ResetLessons();
}

} // namespace

BENCHMARK_CAPTURE(BM_LoadLessons, fresh_memory, MemoryUse::Fresh)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LoadLessons, reused_memory, MemoryUse::Reused)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
