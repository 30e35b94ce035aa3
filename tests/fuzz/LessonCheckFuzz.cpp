// The checker of `ostrel-lesson check`: the input is a plain script, read as
// the tool reads it. Every problem names a line of the script.

#include "tests/fuzz/FuzzSupport.h"
#include "tools/LessonCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TempDir& dir = ScratchDir();
    WriteBytes(dir.File("lessons.txt"), std::string(reinterpret_cast<const char*>(data), size));
    TStringList script;
    script.LoadFromFile(dir.File("lessons.txt"));
    for (const LessonProblem& problem : CheckLessonScript(script))
        if (problem.line < 1 || problem.line > std::max(script.Count(), 1) || problem.message.empty())
            FuzzFailure("a problem on line " + std::to_string(problem.line) + " of " +
                        std::to_string(script.Count()) + ": " + problem.message);
    return 0;
}
