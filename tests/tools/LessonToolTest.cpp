// The authoring tool as the build and authors run it: its exit status, what it
// prints, and the files it writes.

#include "tests/lessons/TempFiles.h"

#include "lessons/EncryptIt.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built tool with the given arguments and environment, its output
// caught in files of the scratch directory.
ToolRun RunTool(const TempDir& dir, std::vector<std::string> args, char** environment = environ) {
    args.insert(args.begin(), OSTREL_LESSON_TOOL);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string outPath = dir.File("tool.out");
    const std::string errPath = dir.File("tool.err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    ToolRun run;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    else
        ADD_FAILURE() << "the tool did not exit normally; status " << status;
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    return run;
}

struct FailureCase {
    const char* name;
    std::vector<std::string> command;
    std::vector<std::string> files; // names in the scratch directory
    std::string failure;            // the expected message, up to the file name
    std::string failingFile;
};

void PrintTo(const FailureCase& failureCase, std::ostream* out) {
    *out << failureCase.name;
}

class LessonToolFailure : public testing::TestWithParam<FailureCase> {};

// The input exists as "script.txt"; whatever the failure, the tool says so in
// one line naming the file, and exits with a failure status.
TEST_P(LessonToolFailure, IsOneLineNamingTheFile) {
    TempDir dir;
    WriteBytes(dir.File("script.txt"), "~tIntroduction\r\nText\r\n");
    std::vector<std::string> args = GetParam().command;
    for (const std::string& file : GetParam().files)
        args.push_back(dir.File(file));
    const ToolRun run = RunTool(dir, args);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "ostrel-lesson: " + GetParam().failure + dir.File(GetParam().failingFile) + "\n");
    EXPECT_EQ(run.out, "");
}

const FailureCase FailureCases[] = {
    {"EncodeMissingInput",
     {"encode"},
     {"absent.txt", "Ostrel.bin"},
     "Cannot open file ",
     "absent.txt"},
    {"DecodeMissingInput",
     {"decode"},
     {"absent.bin", "script.out"},
     "Cannot open file ",
     "absent.bin"},
    {"CheckMissingFile", {"check"}, {"absent.txt"}, "Cannot open file ", "absent.txt"},
    {"CheckEncodedMissingFile",
     {"check", "--encoded"},
     {"absent.bin"},
     "Cannot open file ",
     "absent.bin"},
    {"EncodeUnwritableOutput",
     {"encode"},
     {"script.txt", "no-dir/Ostrel.bin"},
     "Cannot create file ",
     "no-dir/Ostrel.bin"},
    {"DecodeUnwritableOutput",
     {"decode"},
     {"script.txt", "no-dir/script.out"},
     "Cannot create file ",
     "no-dir/script.out"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LessonToolFailure, testing::ValuesIn(FailureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return info.param.name;
                         });

TEST(LessonTool, EncodeThenDecodeGivesBackTheFile) {
    TempDir dir;
    std::string plain = "~tIntroduction\r\nText\rmore\n";
    for (int byte = 0; byte < 256; ++byte)
        plain.push_back(char(byte));
    WriteBytes(dir.File("script.txt"), plain);

    const ToolRun encode = RunTool(dir, {"encode", dir.File("script.txt"), dir.File("Ostrel.bin")});
    EXPECT_EQ(encode.exitCode, 0);
    EXPECT_EQ(encode.err, "");
    EXPECT_EQ(ReadBytes(dir.File("Ostrel.bin")), EncodeLessonBytes(plain, LessonInitialKey));

    const ToolRun decode = RunTool(dir, {"decode", dir.File("Ostrel.bin"), dir.File("back.txt")});
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.err, "");
    EXPECT_EQ(ReadBytes(dir.File("back.txt")), plain);
}

// A script with a tab on its second line, plain and enciphered: both are
// reported line by line on standard output, the same way.
TEST(LessonTool, CheckReportsProblemsByLine) {
    TempDir dir;
    const std::string plain = "Notes\r\n\tindented\r\n";
    WriteBytes(dir.File("script.txt"), plain);
    WriteBytes(dir.File("Ostrel.bin"), EncodeLessonBytes(plain, LessonInitialKey));

    const ToolRun check = RunTool(dir, {"check", dir.File("script.txt")});
    EXPECT_NE(check.exitCode, 0);
    EXPECT_NE(check.out.find("line 2: tab in column 1; use blanks\n"), std::string::npos)
        << check.out;
    std::istringstream lines(check.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(std::regex_match(line, std::regex("line [0-9]+: .+"))) << line;
    EXPECT_NE(check.err.find(dir.File("script.txt")), std::string::npos) << check.err;

    const ToolRun encoded = RunTool(dir, {"check", "--encoded", dir.File("Ostrel.bin")});
    EXPECT_NE(encoded.exitCode, 0);
    EXPECT_EQ(encoded.out, check.out);
}

// The enciphered script is deciphered into the temporary directory; one that
// does not exist is still reported in a single line.
TEST(LessonTool, MissingTemporaryDirectoryIsOneLine) {
    TempDir dir;
    WriteBytes(dir.File("Ostrel.bin"), EncodeLessonBytes("Notes\r\n", LessonInitialKey));
    std::string tmpdir = "TMPDIR=" + dir.File("no-dir");
    char* environment[] = {tmpdir.data(), nullptr};
    const ToolRun run = RunTool(dir, {"check", "--encoded", dir.File("Ostrel.bin")}, environment);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.err.rfind("ostrel-lesson: ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

} // namespace
