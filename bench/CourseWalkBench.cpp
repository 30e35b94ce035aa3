// Walking the shipped course with Next: the tutor opens at the first
// section and Next is pressed until the last section end has returned to
// the index, every section-end question answered Yes so that the walk goes
// on to the next page. The clock is virtual, so the title flashes and code
// reveals cost no wall time; what is timed is the tutor's own work per press.

#include "bench/ScriptedWalkDialogs.h"
#include "index/Main.h"
#include "lessons/BTutor.h"
#include "lessons/EncryptIt.h"
#include "lessons/LessonScript.h"
#include "platform/win/Clock.h"
#include "tests/lessons/TempFiles.h"
#include "tutor/Basict.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

namespace {

// No walk of the shipped course comes near this; reaching it means the
// walk is stuck.
constexpr int MaxPresses = 100000;

using WallClock = std::chrono::steady_clock;

// The shipped script, enciphered into a scratch directory and loaded from
// there as the program loads it.
class LoadedCourse {
  public:
    LoadedCourse() {
        EncodeLessonFile(OSTREL_LESSON_SCRIPT, dir_.File("Ostrel.bin"), LessonInitialKey);
        LoadLessons(dir_.Dir());
    }
    ~LoadedCourse() { ResetLessons(); }
    LoadedCourse(const LoadedCourse&) = delete;
    LoadedCourse& operator=(const LoadedCourse&) = delete;

  private:
    TempDir dir_;
};

int TitleLines() {
    int titles = 0;
    for (int line = 0; line < LessonScript()->Count(); ++line)
        titles += LineKind((*LessonScript())[line]) == lkTitle;
    return titles;
}

struct Walk {
    int presses = 0;
    WallClock::duration pressTime{};
    WallClock::duration slowestPress{};
    DWORD waitedMilliseconds = 0; // on the virtual clock, during the presses
    std::set<std::string> titlesShown;
};

// One walk from the first section to the return to the index.
Walk WalkCourse(TMultPageDlg& index, TTutor& tutor, ScriptedWalkDialogs& dialogs,
                VirtualClock& clock) {
    dialogs.returnedToIndex = false;
    index.Notebook->SetPageIndex(0);
    SectionNumber = 1;
    OpenSection();
    Walk walk;
    walk.titlesShown.insert(tutor.LabTitle->Caption());
    while (!dialogs.returnedToIndex && dialogs.unexpected.empty() && walk.presses < MaxPresses) {
        const DWORD ticks = clock.tickCount();
        const WallClock::time_point start = WallClock::now();
        tutor.BitBtnRightClick(tutor.BitBtnRight);
        const WallClock::duration press = WallClock::now() - start;
        walk.waitedMilliseconds += clock.tickCount() - ticks;
        ++walk.presses;
        walk.pressTime += press;
        walk.slowestPress = std::max(walk.slowestPress, press);
        walk.titlesShown.insert(tutor.LabTitle->Caption());
    }
    return walk;
}

double Seconds(WallClock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void BM_WalkCourseWithNext(benchmark::State& state) {
    const LoadedCourse course;
    VirtualClock clock;
    InstallClock(&clock);
    ScriptedWalkDialogs dialogs;
    const auto index = std::make_unique<TMultPageDlg>(nullptr);
    const auto tutor = std::make_unique<TTutor>(nullptr);
    MultPageDlg = index.get();
    Tutor = tutor.get();
    tutor->FormCreate();

    Walk walk;
    WallClock::duration slowestPress{};
    for (auto _ : state) {
        walk = WalkCourse(*index, *tutor, dialogs, clock);
        state.SetIterationTime(Seconds(walk.pressTime));
        slowestPress = std::max(slowestPress, walk.slowestPress);
    }
    if (!dialogs.unexpected.empty())
        state.SkipWithError(("unexpected box: " + dialogs.unexpected).c_str());
    else if (!dialogs.returnedToIndex)
        state.SkipWithError("the walk never reached the end of the course");
    else if (int(walk.titlesShown.size()) != TitleLines())
        state.SkipWithError("the walk did not pass every section");

    const double presses = walk.presses;
    state.counters["presses"] = presses;
    state.counters["sections"] = double(walk.titlesShown.size());
    state.counters["per_press"] = benchmark::Counter(
        presses, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["slowest_press_ms"] = Seconds(slowestPress) * 1e3;
    state.counters["virtual_wait_ms_per_press"] = walk.waitedMilliseconds / presses;

    Tutor = nullptr;
    MultPageDlg = nullptr;
    InstallClock(nullptr);
}

} // namespace

BENCHMARK(BM_WalkCourseWithNext)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
