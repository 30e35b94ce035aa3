// The course as an oracle for the interpreter, and the interpreter as a check
// on the course: every code block of the lesson script runs through the
// interpreter. A block that Run acts out must show what its demo shows; every
// whole program among the rest must run to its end, or to the error its lesson
// describes.

#include "demos/Demos.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Random.h"
#include "platform/win/Clock.h"
#include "tests/basic/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

using Effects = std::vector<std::string>;
using Answers = std::deque<std::optional<std::string>>;

struct CodeBlock {
    int line;  // of the header in the lesson script
    int demo;
    std::string code;
    std::string firstLine;
};

std::vector<CodeBlock> CourseCodeBlocks() {
    std::ifstream in(OSTREL_LESSON_SCRIPT);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::vector<CodeBlock> blocks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("~cExample ", 0) != 0)
            continue;
        CodeBlock block{int(i) + 1, std::stoi(lines[i].substr(10)), {}, {}};
        std::size_t j = i + 1;
        for (; j < lines.size() && lines[j].rfind('~', 0) != 0; ++j)
            block.code += lines[j] + "\n";
        block.firstLine = i + 1 < lines.size() ? lines[i + 1] : "";
        blocks.push_back(block);
        i = j - 1;
    }
    return blocks;
}

// The one moment both sides read: 17 December 2026, 15:43:07.
const basic::CivilTime Moment{2026, 12, 17, 15, 43, 7};

// The interpreter's host, writing dates and times as Run's demos do.
class CourseHost : public RecordingHost {
public:
    std::string DateText(int year, int month, int day) const override {
        return DateToStr(EncodeDate(WORD(year), WORD(month), WORD(day)));
    }
    std::string TimeText(int hour, int minute, int second) const override {
        return TimeToStr(EncodeTime(WORD(hour), WORD(minute), WORD(second), 0));
    }
};

// Records the boxes of a demo in the words of the recording host, and answers
// them from the same script.
class RecordingDialogs : public DialogService {
public:
    explicit RecordingDialogs(Answers answers) : answers_(std::move(answers)), previous_(InstallDialogService(this)) {}
    ~RecordingDialogs() override { InstallDialogService(previous_); }

    int messageBox(TMsgDlgType, const std::string&, const std::string& text, TMsgDlgButtons) override {
        effects.push_back("MsgBox: " + text);
        return mrOk;
    }
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override {
        effects.push_back("InputBox: " + prompt + (caption.empty() ? "" : " [" + caption + "]") +
                          (defaultText.empty() ? "" : " {" + defaultText + "}"));
        if (answers_.empty())
            return std::nullopt;
        auto answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    Effects effects;

private:
    Answers answers_;
    DialogService* previous_;
};

// A demo's draws: the misses that make the program's count of attempts, then
// the number guessed.
class DrawsThatFind : public RandomGenerator {
public:
    DrawsThatFind(int misses, int guess) : misses_(misses), guess_(guess) { InstallRandomGenerator(this); }
    ~DrawsThatFind() override { InstallRandomGenerator(nullptr); }
    void seed(std::uint32_t) override {}
    int next(int range) override { return misses_-- > 0 ? guess_ % range : guess_ - 1; }

private:
    int misses_;
    int guess_;
};

struct Acted {
    Effects boxes;
    std::string command1;
};

Acted ActOutDemo(int demo, const Answers& answers) {
    RecordingDialogs dialogs(answers);
    TButton command1{nullptr};
    command1.SetCaption("Command1");
    RunDemo(std::to_string(demo), command1);
    return {dialogs.effects, command1.Caption()};
}

struct Ran {
    Effects boxes;
    std::string command1 = "Command1";
    basic::Outcome outcome;
    std::vector<basic::Diagnostic> problems;
};

Ran RunBlock(const std::string& code, const Answers& answers) {
    CourseHost host;
    host.now = Moment;
    host.inputs = answers;
    const ProgramRun run = RunSource(code, host, 1, 1000000);
    Ran ran;
    ran.problems = run.problems;
    ran.outcome = run.outcome;
    for (const std::string& effect : run.effects) {
        if (effect.rfind("Command1: ", 0) == 0)
            ran.command1 = effect.substr(10);
        else
            ran.boxes.push_back(effect);
    }
    return ran;
}

// What the learner types into a demo's boxes, the same for Run and for the
// program.
const std::map<int, Answers> ScriptedAnswers = {
    {12, {"2"}}, {22, {"5"}}, {29, {"a", "x"}}, {32, {"hello"}}, {33, {"tovak"}},
};

Answers AnswersFor(int demo) {
    const auto it = ScriptedAnswers.find(demo);
    return it == ScriptedAnswers.end() ? Answers{} : it->second;
}

class CourseOracle : public ::testing::Test {
protected:
    void SetUp() override {
        clock_.setNow(basic::SerialFromCivil(Moment));
        InstallClock(&clock_);
    }
    void TearDown() override { InstallClock(nullptr); }

    VirtualClock clock_;
};

TEST_F(CourseOracle, EveryBlockThatRunActsOutShowsWhatItsDemoShows) {
    int compared = 0;
    for (const CodeBlock& block : CourseCodeBlocks()) {
        if (!IsCatalogueDemo(block.demo))
            continue;
        SCOPED_TRACE("the code block at line " + std::to_string(block.line) + ", demo " + std::to_string(block.demo));
        const Ran ran = RunBlock(block.code, AnswersFor(block.demo));
        ASSERT_TRUE(ran.problems.empty()) << ran.problems.front().line << ": " << ran.problems.front().message;
        ASSERT_EQ(ran.outcome.kind, basic::Outcome::Done) << ran.outcome.description;
        Acted acted;
        switch (block.demo) {
        case 22: {
            // Known difference: Run draws with the class library's generator,
            // the program with Rnd, so their counts of attempts differ. The demo
            // is handed as many misses as the program needed.
            ASSERT_FALSE(ran.boxes.empty());
            const std::string& last = ran.boxes.back();
            const int attempts = std::stoi(last.substr(last.find("took ") + 5));
            DrawsThatFind draws(attempts - 1, 5);
            acted = ActOutDemo(block.demo, AnswersFor(block.demo));
            break;
        }
        case 30:
            // Known difference: Run's box puts the line feed before the
            // carriage return; the program joins them with vbCrLf.
            acted = ActOutDemo(block.demo, {});
            ASSERT_EQ(acted.boxes.size(), 1u);
            EXPECT_EQ(acted.boxes[0], "MsgBox: hi\n\rthere");
            acted.boxes[0] = "MsgBox: hi\r\nthere";
            break;
        default: acted = ActOutDemo(block.demo, AnswersFor(block.demo)); break;
        }
        EXPECT_EQ(ran.boxes, acted.boxes);
        EXPECT_EQ(ran.command1, acted.command1);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

// The code block that acts out a demo.
std::string BlockOfDemo(int demo) {
    for (const CodeBlock& b : CourseCodeBlocks())
        if (b.demo == demo)
            return b.code;
    ADD_FAILURE() << "no code block acts out demo " << demo;
    return std::string();
}

// Where the lesson says what Run shows differs from what the program does, the
// program does what the language says.
TEST_F(CourseOracle, KnownDifferencesBetweenRunAndTheLanguage) {
    const auto block = BlockOfDemo;
    // Cancel in the guessing game: Run plays on with the default; the program
    // gets "" and asks again.
    Ran cancelled = RunBlock(block(22), {std::nullopt, "5"});
    ASSERT_GE(cancelled.boxes.size(), 2u);
    EXPECT_EQ(cancelled.boxes[0], cancelled.boxes[1]);
    // An emptied answer to the character codes: Run shows code 0; the program
    // stops with error 5.
    Ran emptied = RunBlock(block(29), {""});
    EXPECT_EQ(emptied.outcome.kind, basic::Outcome::Failed);
    EXPECT_EQ(emptied.outcome.number, 5);
    // Decimals typed for the radius: Run cuts them off; Val keeps them and the
    // Integer rounds 2.7 to 3.
    Ran decimals = RunBlock(block(12), {"2.7"});
    EXPECT_EQ(decimals.boxes.back(), "MsgBox: Area of circle: 28.26");
    EXPECT_EQ(ActOutDemo(12, {"2.7"}).boxes.back(), "MsgBox: Area of circle: 12.56");
}

// The example that turns a word around counts characters, not bytes: a word
// with letters beyond ASCII comes back whole.
TEST_F(CourseOracle, TheReversedWordKeepsEveryLetter) {
    EXPECT_EQ(RunBlock(BlockOfDemo(32), {"café"}).command1, "éfac");
    EXPECT_EQ(RunBlock(BlockOfDemo(32), {"日本語"}).command1, "語本日");
}

// Blocks of the course that are patterns or pieces, not programs: each must
// indeed not compile on its own, so that a whole program cannot hide here.
const std::map<std::string, std::string> Fragments = {
    {"MsgBox message [, buttons] [, title]", "the form of MsgBox, with its optional parts in brackets"},
    {"InputBox(prompt [, title] [, default])", "the form of InputBox"},
    {"Dim name As type", "the form of Dim"},
    {"For counter = start To end [Step size]", "the form of For"},
    {"Sub name(parameter As type, ...)", "the form of a Sub"},
    {"Score", "names of variables, one a line"},
    {"If Score >= 50 Then", "an If on its own, outside any Sub"},
    {"Dim Age As Integer", "two lines to put inside a Sub: the word where a number belongs"},
};

TEST_F(CourseOracle, EveryWholeProgramWithoutADemoRunsToItsEnd) {
    int ran = 0;
    for (const CodeBlock& block : CourseCodeBlocks()) {
        if (IsCatalogueDemo(block.demo))
            continue;
        SCOPED_TRACE("the code block at line " + std::to_string(block.line) + ": " + block.firstLine);
        const Ran run = RunBlock(block.code, {"5", "5", "5"});
        if (Fragments.count(block.firstLine)) {
            EXPECT_FALSE(run.problems.empty()) << "listed as a fragment, but it compiles";
            continue;
        }
        ASSERT_TRUE(run.problems.empty()) << run.problems.front().line << ": " << run.problems.front().message;
        EXPECT_TRUE(run.outcome.kind == basic::Outcome::Done || run.outcome.kind == basic::Outcome::Ended)
            << "line " << run.outcome.line << ": " << run.outcome.description;
        ++ran;
    }
    EXPECT_GT(ran, 0);
}

TEST_F(CourseOracle, TheWordWhereANumberBelongsStopsWithTypeMismatch) {
    for (const CodeBlock& block : CourseCodeBlocks())
        if (block.firstLine == "Dim Age As Integer") {
            const Ran run = RunBlock(AsProgram(block.code), {});
            EXPECT_EQ(run.outcome.number, 13);
            return;
        }
    ADD_FAILURE() << "the block that assigns a word to an Integer is gone";
}

} // namespace
