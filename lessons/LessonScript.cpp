#include "lessons/LessonScript.h"

#include "lessons/BTutor.h"
#include "lessons/EncryptIt.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"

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

} // namespace

void LoadLessons(const std::string& programDir) {
    const std::string decipheredPath = programDir + DecipheredFileName;
    DecodeLessonFile(programDir + LessonFileName, decipheredPath, LessonInitialKey);
    lessonScript = std::make_unique<TStringList>();
    lessonScript->LoadFromFile(decipheredPath);
    DeleteFile(decipheredPath);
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
