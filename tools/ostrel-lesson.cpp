// Authoring tool for the lesson file:
//   ostrel-lesson encode IN OUT            enciphers a plain script into a lesson file
//   ostrel-lesson decode IN OUT            deciphers a lesson file
//   ostrel-lesson check [--encoded] FILE   reports problems as "line N: message"

#include "lessons/EncryptIt.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/PrivateTempFile.h"
#include "platform/vcl/SysUtils.h"
#include "tools/LessonCheck.h"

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
                 "       ostrel-lesson check [--encoded] FILE\n";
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

int Check(const std::string& fileName, bool encoded) {
    TStringList script;
    if (encoded)
        script = LoadEncoded(fileName);
    else
        script.LoadFromFile(fileName);
    const std::vector<LessonProblem> problems = CheckLessonScript(script);
    for (const LessonProblem& problem : problems)
        std::cout << "line " << problem.line << ": " << problem.message << '\n';
    if (problems.empty())
        return 0;
    std::cerr << fileName << ": " << problems.size() << " problem(s)\n";
    return ExitProblems;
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
    if (args.size() == 2 && args[0] == "check")
        return Check(args[1], false);
    if (args.size() == 3 && args[0] == "check" && args[1] == "--encoded")
        return Check(args[2], true);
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
