#pragma once
// Compiles and runs a program on a recording host: Form_Load, then clicks on
// Command1, with every effect, the outcome and any problems kept.

#include "basic/Compiler.h"
#include "basic/Machine.h"
#include "tests/basic/RecordingHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ProgramRun {
    std::vector<std::string> effects;
    std::vector<basic::Diagnostic> problems;
    basic::Outcome outcome;  // of the last event that ran
};

// A body with no Sub of its own runs as the body of Form_Load (its first line
// is then line 2 of the program).
inline std::string AsProgram(const std::string& source) {
    if (source.find("Sub ") != std::string::npos || source.find("Function ") != std::string::npos ||
        source.find("Option ") != std::string::npos)
        return source;
    return "Sub Form_Load()\n" + source + "\nEnd Sub\n";
}

// Runs a program's text as it stands.
inline ProgramRun RunSource(const std::string& program, RecordingHost& host, int clicks,
                            std::uint64_t steps = basic::Machine::Unlimited) {
    ProgramRun run;
    const basic::CompileResult compiled = basic::Compile(program);
    run.problems = compiled.problems;
    if (!compiled.program)
        return run;
    basic::Machine machine(compiled.program, host);
    machine.SetStepBudget(steps);
    run.outcome = machine.Start();
    for (int i = 0; i < clicks && run.outcome.kind == basic::Outcome::Done; ++i)
        run.outcome = machine.ClickCommand1();
    run.effects = host.effects;
    return run;
}

inline ProgramRun RunProgram(const std::string& source, RecordingHost& host, int clicks = 0,
                             std::uint64_t steps = basic::Machine::Unlimited) {
    return RunSource(AsProgram(source), host, clicks, steps);
}

// Checks that a run compiled, showed exactly these effects in order, and
// failed with the given error on the given line, or did not fail (error 0).
inline void ExpectShows(const ProgramRun& run, const std::vector<std::string>& effects, int error, int errorLine) {
    ASSERT_TRUE(run.problems.empty()) << run.problems.front().line << ": " << run.problems.front().message;
    EXPECT_THAT(run.effects, ::testing::ElementsAreArray(effects));
    if (error) {
        EXPECT_EQ(run.outcome.kind, basic::Outcome::Failed);
        EXPECT_EQ(run.outcome.number, error);
        EXPECT_EQ(run.outcome.line, errorLine);
    } else {
        EXPECT_NE(run.outcome.kind, basic::Outcome::Failed) << run.outcome.description;
    }
}

inline ProgramRun RunProgram(const std::string& source, int clicks = 0) {
    RecordingHost host;
    return RunProgram(source, host, clicks);
}
