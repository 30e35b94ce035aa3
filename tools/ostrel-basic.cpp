// Runs a BASIC program from the command line, for lesson authors and for tests:
//   ostrel-basic run FILE [--click N] [--key CODE]... [--timer N] [--seed S]
//                         [--now "YYYY-MM-DD HH:MM:SS"] [--steps N] [--trace] [--picture OUT.png]
//   ostrel-basic check EXERCISE FILE [--exercises EXERCISE-FILE]
//   ostrel-basic exercises [--exercises EXERCISE-FILE]
// Every effect of the program is one line on standard output; answers to its
// input boxes are read from standard input, a line each. After the start come
// the clicks on Command1, then each key (down, press, up), then the ticks of
// Timer1; --picture writes what the form shows at the end. check runs the
// program against an exercise's cases, a line per case; exercises lists the
// exercises, each with its lesson.

#include "basic/Compiler.h"
#include "basic/FormGraphics.h"
#include "basic/Machine.h"
#include "course/ExerciseCheck.h"
#include "platform/vcl/FormPicture.h"
#include "tools/ConsoleHost.h"

#include <QGuiApplication>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int ExitRunTimeError = 1;
constexpr int ExitWrongCases = 1;
constexpr int ExitCompileErrors = 2;
constexpr int ExitOutOfSteps = 3;
constexpr int ExitUsage = 64;

int Usage(const std::string& problem) {
    std::cerr << "ostrel-basic: " << problem << "\n"
              << "usage: ostrel-basic run FILE [--click N] [--key CODE]... [--timer N] [--seed S] "
                 "[--now \"YYYY-MM-DD HH:MM:SS\"] [--steps N] [--trace] [--picture OUT.png]\n"
                 "       ostrel-basic check EXERCISE FILE [--exercises EXERCISE-FILE]\n"
                 "       ostrel-basic exercises [--exercises EXERCISE-FILE]\n";
    return ExitUsage;
}

bool ReadWhole(const std::string& path, std::string& text) {
    // A folder opens like a file here, and reads as nothing.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

bool ParseCount(const std::string& text, std::uint64_t& n) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18)
        return false;
    n = std::stoull(text);
    return true;
}

// Writes "Trace: L" before each line a step would stop on.
class TraceWatcher : public basic::LineWatcher {
public:
    void BeforeLine(int line, basic::Machine&) override { std::cout << "Trace: " << line << '\n'; }
};

struct Options {
    std::string file;
    std::uint64_t clicks = 0;
    std::vector<int> keys;
    std::uint64_t ticks = 0;
    std::optional<std::string> picture;
    std::optional<std::uint32_t> seed;
    std::optional<basic::CivilTime> now;
    std::uint64_t steps = basic::Machine::Unlimited;
    bool trace = false;
};

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
    if (args.size() < 2 || args[0] != "run")
        return "expected: run FILE";
    options.file = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--trace") {
            options.trace = true;
            continue;
        }
        if (i + 1 >= args.size())
            return flag + " needs a value";
        const std::string& value = args[++i];
        std::uint64_t n = 0;
        if (flag == "--click" && ParseCount(value, n))
            options.clicks = n;
        else if (flag == "--key" && ParseCount(value, n) && n <= 255)
            options.keys.push_back(int(n));
        else if (flag == "--timer" && ParseCount(value, n))
            options.ticks = n;
        else if (flag == "--picture" && !value.empty())
            options.picture = value;
        else if (flag == "--seed" && ParseCount(value, n) && n <= 0xFFFFFFFFu)
            options.seed = std::uint32_t(n);
        else if (flag == "--steps" && ParseCount(value, n) && n > 0)
            options.steps = n;
        else if (flag == "--now" && (options.now = ParseMoment(value)))
            continue;
        else
            return "bad option " + flag + " " + value;
    }
    return std::nullopt;
}

// Ends the run as the program's outcome says, writing its message.
std::optional<int> Ended(const basic::Outcome& outcome) {
    switch (outcome.kind) {
    case basic::Outcome::Done: return std::nullopt;
    case basic::Outcome::Ended:
    case basic::Outcome::Stopped: return 0;
    case basic::Outcome::Failed:
        std::cerr << "Line " << outcome.line << ": " << outcome.description << " (error " << outcome.number << ")\n";
        return ExitRunTimeError;
    case basic::Outcome::OutOfSteps:
        std::cerr << "Line " << outcome.line << ": stopped after " << outcome.steps << " steps\n";
        return ExitOutOfSteps;
    }
    return 0;
}

// The form's events in the order the options give them, until one ends the
// program.
std::optional<int> Events(basic::Machine& machine, const Options& options) {
    if (auto status = Ended(machine.Start()))
        return status;
    for (std::uint64_t i = 0; i < options.clicks; ++i)
        if (auto status = Ended(machine.ClickCommand1()))
            return status;
    for (const int key : options.keys) {
        if (auto status = Ended(machine.Key(basic::FormEvent::KeyDown, key, 0)))
            return status;
        if (const std::optional<int> character = basic::CharacterOfKey(key))
            if (auto status = Ended(machine.Key(basic::FormEvent::KeyPress, *character, 0)))
                return status;
        if (auto status = Ended(machine.Key(basic::FormEvent::KeyUp, key, 0)))
            return status;
    }
    for (std::uint64_t i = 0; i < options.ticks && machine.TimerRunning(); ++i)
        if (auto status = Ended(machine.Tick()))
            return status;
    return std::nullopt;
}

int Run(const Options& options) {
    std::string source;
    if (!ReadWhole(options.file, source)) {
        std::cerr << "ostrel-basic: cannot read " << options.file << '\n';
        return ExitUsage;
    }
    const basic::CompileResult compiled = basic::Compile(source);
    if (!compiled.program) {
        for (const basic::Diagnostic& problem : compiled.problems)
            std::cerr << "Line " << problem.line << ", column " << problem.column << ": " << problem.message << '\n';
        return ExitCompileErrors;
    }
    std::unique_ptr<TFormPicture> picture;
    if (options.picture)
        picture = std::make_unique<TFormPicture>(basic::DefaultPictureWidth, basic::DefaultPictureHeight,
                                                 TColor(basic::DefaultBackColor));
    ConsoleHost host(std::cin, std::cout, options.seed, options.now, picture.get());
    basic::Machine machine(compiled.program, host);
    TraceWatcher tracer;
    if (options.trace)
        machine.SetWatcher(&tracer);
    machine.SetStepBudget(options.steps);
    const int status = Events(machine, options).value_or(0);
    if (picture && !picture->SavePng(*options.picture)) {
        std::cerr << "ostrel-basic: cannot write " << *options.picture << '\n';
        return ExitUsage;
    }
    return status;
}

// The exercise file of the course, unless --exercises names another.
std::optional<course::ExerciseBook> LoadBook(std::vector<std::string>& args) {
    std::string path = OSTREL_EXERCISE_FILE;
    const auto flag = std::find(args.begin(), args.end(), "--exercises");
    if (flag != args.end() && flag + 1 != args.end()) {
        path = *(flag + 1);
        args.erase(flag, flag + 2);
    }
    course::ExerciseBook book = course::ReadExerciseFile(path);
    if (!book.problems.empty()) {
        for (const course::ExerciseProblem& problem : book.problems)
            std::cerr << path << ":" << problem.line << ": " << problem.message << '\n';
        return std::nullopt;
    }
    return book;
}

int ListExercises(std::vector<std::string> args) {
    const auto book = LoadBook(args);
    if (!book)
        return ExitUsage;
    if (args.size() != 1)
        return Usage("exercises takes no other argument");
    for (const course::Exercise& exercise : book->exercises)
        std::cout << exercise.name << '\t' << exercise.lesson << '\n';
    return 0;
}

int Check(std::vector<std::string> args) {
    const auto book = LoadBook(args);
    if (!book)
        return ExitUsage;
    if (args.size() != 3)
        return Usage("expected: check EXERCISE FILE");
    const course::Exercise* exercise = book->Find(args[1]);
    if (!exercise)
        return Usage("no exercise is named " + args[1] + "; ostrel-basic exercises lists them");
    std::string source;
    if (!ReadWhole(args[2], source)) {
        std::cerr << "ostrel-basic: cannot read " << args[2] << '\n';
        return ExitUsage;
    }
    const course::CheckReport report = course::CheckProgram(*exercise, source);
    for (const std::string& line : report.Lines())
        std::cout << line << '\n';
    if (!report.problems.empty())
        return ExitCompileErrors;
    return report.AllRight() ? 0 : ExitWrongCases;
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "check")
        return Check(args);
    if (!args.empty() && args[0] == "exercises")
        return ListExercises(args);
    Options options;
    if (auto problem = ParseOptions(args, options))
        return Usage(*problem);
    if (!options.picture)
        return Run(options);
    // Text on the picture needs fonts, and so an application; it never shows
    // a window, and takes none of the runner's arguments.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int noArguments = 1;
    QGuiApplication application(noArguments, argv);
    return Run(options);
}
