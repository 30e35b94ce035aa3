// Authoring tool for the lesson file:
//   ostrel-lesson encode IN OUT            enciphers a plain script into a lesson file
//   ostrel-lesson decode IN OUT            deciphers a lesson file
//   ostrel-lesson check [--encoded] FILE [EXERCISES]
//                                          reports problems as "line N: message";
//                                          with an exercise file, checks its
//                                          exercises against their cases too

#include "lessons/EncryptIt.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/PrivateTempFile.h"
#include "platform/vcl/SysUtils.h"
#include "tools/ExerciseAudit.h"
#include "tools/LessonCheck.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int ExitProblems = 1;
constexpr int ExitUsage = 2;

int Usage() {
    std::cerr << "usage: ostrel-lesson encode IN OUT\n"
                 "       ostrel-lesson decode IN OUT\n"
                 "       ostrel-lesson check [--encoded] FILE [EXERCISES]\n";
    return ExitUsage;
}

// An enciphered script is checked the way the program reads it: deciphered
// into a private file, then loaded as lines.
TStringList LoadEncoded(const std::string& fileName) {
    const PrivateTempFile plain("ostrel-lesson.txt");
    DecodeLessonFile(fileName, plain.Path(), LessonInitialKey);
    TStringList script;
    script.LoadFromFile(plain.Path());
    return script;
}

int Report(const std::string& fileName, const std::vector<LessonProblem>& problems, const std::string& prefix) {
    for (const LessonProblem& problem : problems)
        std::cout << prefix << "line " << problem.line << ": " << problem.message << '\n';
    if (!problems.empty())
        std::cerr << fileName << ": " << problems.size() << " problem(s)\n";
    return int(problems.size());
}

int Check(const std::string& fileName, bool encoded, const std::string& exerciseFile) {
    TStringList script;
    if (encoded)
        script = LoadEncoded(fileName);
    else
        script.LoadFromFile(fileName);
    std::vector<LessonProblem> problems = CheckLessonScript(script);
    int count = 0;
    if (!exerciseFile.empty()) {
        const ExerciseAuditResult audit = AuditExercises(course::ReadExerciseFile(exerciseFile), script);
        problems.insert(problems.end(), audit.inScript.begin(), audit.inScript.end());
        std::stable_sort(problems.begin(), problems.end(),
                         [](const LessonProblem& a, const LessonProblem& b) { return a.line < b.line; });
        count += Report(exerciseFile, audit.inExercises, exerciseFile + " ");
    }
    count += Report(fileName, problems, "");
    return count == 0 ? 0 : ExitProblems;
}

int Run(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[0] == "encode") {
        EncodeLessonFile(args[1], args[2], LessonInitialKey);
        return 0;
    }
    if (args.size() == 3 && args[0] == "decode") {
        DecodeLessonFile(args[1], args[2], LessonInitialKey);
        return 0;
    }
    if (!args.empty() && args[0] == "check") {
        const bool encoded = args.size() > 1 && args[1] == "--encoded";
        const std::size_t file = encoded ? 2 : 1;
        if (args.size() == file + 1 || args.size() == file + 2)
            return Check(args[file], encoded, args.size() == file + 2 ? args[file + 1] : "");
    }
    return Usage();
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& failure) {
        // The class library's failures name the file; others, such as a
        // temporary directory that is missing, still end in one line.
        std::cerr << "ostrel-lesson: " << failure.what() << '\n';
        return ExitProblems;
    }
}
