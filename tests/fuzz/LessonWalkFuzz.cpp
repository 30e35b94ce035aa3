// The tutor walking a script made from the input: the first sections that
// have a start are opened from the index and stepped with Next and Previous in a
// pattern taken from the input, on a virtual clock, with every box answered.
// A read outside the script or the history stops the run (the script's lines
// are read through a checked accessor, the history sits in a fixed array the
// address sanitizer guards); a run that never ends is a timeout.

#include "index/Main.h"
#include "lessons/EncryptIt.h"
#include "lessons/LessonScript.h"
#include "platform/win/Clock.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tutor/Basict.h"

#include <cstdint>
#include <memory>

namespace {

// Bounds that keep one input well within a second under the sanitizers.
constexpr int SectionsWalked = 4;
constexpr int PressesPerSection = 10;

// The index dialog and the tutor window, made once the application is there.
struct Windows {
    Windows() {
        MakeApplicationOnce();
        InstallClock(&clock);
        indexDialog = std::make_unique<TMultPageDlg>(nullptr);
        tutor = std::make_unique<TTutor>(nullptr);
        MultPageDlg = indexDialog.get();
        Tutor = tutor.get();
        tutor->FormCreate();
    }
    VirtualClock clock;
    std::unique_ptr<TMultPageDlg> indexDialog;
    std::unique_ptr<TTutor> tutor;
};

// The history holds 1 to ScreenHistorySize entries, each a line of the
// script or the line just past its end.
void CheckHistory() {
    if (HistoryTop() < 1 || HistoryTop() > ScreenHistorySize)
        FuzzFailure("the history holds " + std::to_string(HistoryTop()) + " entries");
    for (int n = 1; n <= HistoryTop(); ++n)
        if (ScreenHistoryAt(n) < 0 || ScreenHistoryAt(n) > LessonScript()->Count())
            FuzzFailure("history entry " + std::to_string(n) + " is line " +
                        std::to_string(ScreenHistoryAt(n)));
}

void WalkSection(Windows& windows, int section, std::uint32_t pattern) {
    windows.indexDialog->Notebook->SetPageIndex(int(pattern % 6));
    SectionNumber = section;
    OpenSection();
    CheckHistory();
    for (int press = 0; press < PressesPerSection; ++press) {
        if ((pattern >> press) & 1)
            windows.tutor->BitBtnLeftClick(windows.tutor->BitBtnLeft);
        else
            windows.tutor->BitBtnRightClick(windows.tutor->BitBtnRight);
        CheckHistory();
    }
}

// Made before the first input, so that the one-time start of Qt counts
// against no input's time, and kept to the end of the process: taking the
// windows down after Qt's own statics are gone would crash in Qt.
Windows* windows = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    windows = new Windows;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CyclingDialogs dialogs;
    dialogs.allowed = {"Section Array bounds exceeded!", "Section Completed.  Move to Next?",
                       "Section Completed.  Return to Index?"};
    // The press pattern comes from the input's first four bytes, so a script
    // and its walk mutate together.
    std::uint32_t pattern = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        pattern = pattern << 8 | data[i];
    const std::string plain(reinterpret_cast<const char*>(data), size);
    const TempDir& dir = ScratchDir();
    WriteBytes(dir.File("Ostrel.bin"), EncodeLessonBytes(plain, LessonInitialKey));
    LoadLessons(dir.Dir());
    int walked = 0;
    for (int section = 1; section <= MaxSections && walked < SectionsWalked; ++section)
        if (section == 1 || SectionStarts(section) != 0) {
            WalkSection(*windows, section, pattern * 2654435761u + std::uint32_t(section));
            ++walked;
        }
    windows->tutor->Hide();
    ResetLessons();
    return 0;
}
