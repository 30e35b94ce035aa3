// The lesson file as the program loads it at start-up: the input is the plain
// script, enciphered into Ostrel.bin (the cipher maps every byte string to
// one, so this reaches every file there is), then deciphered, loaded and its
// section starts recorded. Checks that deciphering gives the script back,
// that the scratch file is gone, that one overflow box comes per title past
// the 49th and nothing else, and that every section start is a title line.

#include "lessons/BTutor.h"
#include "lessons/EncryptIt.h"
#include "lessons/LessonScript.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdint>
#include <filesystem>

namespace {

const std::string OverflowBox = "Section Array bounds exceeded!";

int TitlesPastTheLimit(const TStringList& script) {
    int titles = 0;
    for (int line = 0; line < script.Count() - 1; ++line)
        titles += LineKind(script[line]) == lkTitle ? 1 : 0;
    return std::max(0, titles - (MaxSections - 1));
}

void CheckSectionStarts(const TStringList& script) {
    for (int section = 1; section <= MaxSections; ++section) {
        const LONG start = SectionStarts(section);
        if (start == 0)
            continue;
        if (start < 0 || start >= script.Count() - 1 || LineKind(script[start]) != lkTitle)
            FuzzFailure("section " + std::to_string(section) + " starts on line " +
                        std::to_string(start) + ", not on a title");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CyclingDialogs dialogs;
    dialogs.allowed = {OverflowBox};
    dialogs.boxes = 0;
    const TempDir& dir = ScratchDir();
    const std::string plain(reinterpret_cast<const char*>(data), size);
    WriteBytes(dir.File("Ostrel.bin"), EncodeLessonBytes(plain, LessonInitialKey));

    DecodeLessonFile(dir.File("Ostrel.bin"), dir.File("plain.txt"), LessonInitialKey);
    if (ReadBytes(dir.File("plain.txt")) != plain)
        FuzzFailure("deciphering does not give the script back");

    LoadLessons(dir.Dir());
    if (std::filesystem::exists(dir.File("~003dr41.tmp")))
        FuzzFailure("the deciphered script is left behind");
    const TStringList& script = *LessonScript();
    if (dialogs.boxes != TitlesPastTheLimit(script))
        FuzzFailure(std::to_string(dialogs.boxes) + " overflow boxes for " +
                    std::to_string(TitlesPastTheLimit(script)) + " titles past the limit");
    CheckSectionStarts(script);
    ResetLessons();
    return 0;
}
