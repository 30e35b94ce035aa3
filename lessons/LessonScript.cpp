#include "lessons/LessonScript.h"

#include "lessons/BTutor.h"
#include "lessons/EncryptIt.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/PrivateTempFile.h"

#include <array>
#include <memory>

namespace {

const std::string LessonFileName = "Ostrel.bin";
const std::string DecipheredFileName = "~003dr41.tmp";

std::unique_ptr<TStringList> lessonScript;
std::array<LONG, MaxSections> sectionStarts{};

// The last line is never taken as a section start. From the 50th title on,
// every further title overwrites entry 50 and the user is told each time.
void RecordSectionStarts(const TStringList& lines) {
    int section = 1;
    for (int line = 0; line < lines.Count() - 1; ++line) {
        if (LineKind(lines[line]) != lkTitle)
            continue;
        sectionStarts[std::size_t(section - 1)] = line;
        if (section < MaxSections)
            ++section;
        else
            MessageDlg("Section Array bounds exceeded!", mtInformation, {mbOK}, 0);
    }
}

// The deciphered text goes to a private directory, never beside the program:
// that directory may be read-only, or open to other users. The file and its
// directory are gone again when this returns, also after a failure.
void LoadDecipheredScript(const std::string& programDir) {
    const PrivateTempFile deciphered(DecipheredFileName);
    DecodeLessonFile(programDir + LessonFileName, deciphered.Path(), LessonInitialKey);
    lessonScript = std::make_unique<TStringList>();
    lessonScript->LoadFromFile(deciphered.Path());
}

} // namespace

void LoadLessons(const std::string& programDir) {
    LoadDecipheredScript(programDir);
    RecordSectionStarts(*lessonScript);
}

const TStringList* LessonScript() {
    return lessonScript.get();
}

LONG SectionStarts(int section) {
    return sectionStarts.at(std::size_t(section - 1));
}

void ResetLessons() {
    lessonScript.reset();
    sectionStarts.fill(0);
}
