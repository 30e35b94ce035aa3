#include "course/ExerciseCheck.h"

#include "basic/Compiler.h"
#include "basic/Machine.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace course {

namespace {

constexpr int ButtonsMask = 0x0F;

// The moment and the seed every check runs with, so that Now, Timer and Rnd
// give a program the same values each time it is checked.
const basic::CivilTime CheckMoment{2026, 12, 17, 15, 43, 7};
constexpr std::uint32_t CheckSeed = 1;

// Line breaks of any kind read as \n, the way an exercise writes them.
std::string PlainBreaks(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// A text as the learner reads it in a sentence; quoted where blanks at its
// ends or its emptiness would otherwise go unseen, line breaks as \n.
std::string Shown(const std::string& text) {
    std::string shown;
    for (char c : text)
        shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    if (shown.empty() || shown.front() == ' ' || shown.back() == ' ')
        return "\"" + shown + "\"";
    return shown;
}

// What a case expects at a step, as the end of "the exercise wants ...".
std::string Wanted(const Step& step) {
    switch (step.kind) {
    case Step::Type: return "it to ask for an answer here (the case answers " + Shown(step.text) + ")";
    case Step::Cancel: return "it to ask for an answer here (the case cancels it)";
    case Step::Box: return Shown(step.text);
    case Step::Print: return Shown(step.text) + " printed on the form";
    case Step::Click: return "nothing more before Command1 is clicked";
    case Step::Caption: return "Command1 to read " + Shown(step.text);
    case Step::Title: return "the form's caption to read " + Shown(step.text);
    }
    return {};
}

// Answers the program's boxes from a case's steps and compares each thing the
// program shows with the step the case is at. The first difference ends the
// run and becomes the reason the case is wrong.
class ScriptedHost : public basic::Host {
  public:
    explicit ScriptedHost(const Case& theCase)
        : case_(theCase), checksPrints_(std::any_of(theCase.steps.begin(), theCase.steps.end(),
                                                    [](const Step& s) { return s.kind == Step::Print; })) {}

    void Watch(basic::Machine& machine) { machine_ = &machine; }
    const std::optional<std::string>& Difference() const { return difference_; }
    bool AtEnd() const { return cursor_ == case_.steps.size(); }
    const Step& Next() const { return case_.steps[cursor_]; }
    void Advance() { ++cursor_; }
    std::string For() const { return "For " + case_.label + " "; }

    // Caption and title steps compare what the form shows at that point.
    void CompareStates() {
        while (!difference_ && !AtEnd() && (Next().kind == Step::Caption || Next().kind == Step::Title)) {
            const bool caption = Next().kind == Step::Caption;
            const std::string& now = caption ? command1_ : title_;
            if (now != Next().text)
                Differ((caption ? "Command1 shows " : "the form's caption is ") + Shown(now) + "; the exercise wants " +
                       Shown(Next().text) + ".");
            else
                Advance();
        }
    }

    void Differ(const std::string& what) {
        if (difference_)
            return;
        difference_ = For() + what;
        if (machine_)
            machine_->RequestStop();
    }

    int MessageBox(const std::string& prompt, int buttons, const std::string& title) override {
        CompareStates();
        const std::string text = PlainBreaks(prompt);
        if (difference_)
            return basic::vbOK;
        if (AtEnd() || Next().kind != Step::Box) {
            Differ("your program showed " + Shown(text) + "; the exercise wants " +
                   (AtEnd() ? std::string("nothing more") : Wanted(Next())) + ".");
            return basic::vbOK;
        }
        const Step& step = Next();
        if (text != step.text) {
            Differ("your program showed " + Shown(text) + "; the exercise wants " + Shown(step.text) + ".");
            return basic::vbOK;
        }
        if (!step.boxTitle.empty() && title != step.boxTitle) {
            Differ("your program showed " + Shown(text) + " with the title " + Shown(title) +
                   "; the exercise wants the title " + Shown(step.boxTitle) + ".");
            return basic::vbOK;
        }
        const int kind = buttons & ButtonsMask;
        if (step.answer != basic::vbOK && kind != basic::vbYesNo && kind != basic::vbYesNoCancel) {
            Differ("your program showed " + Shown(text) +
                   " without Yes and No buttons; the exercise wants to answer it with Yes or No.");
            return basic::vbOK;
        }
        Advance();
        return step.answer;
    }

    std::optional<std::string> InputBox(const std::string& prompt, const std::string&, const std::string&) override {
        CompareStates();
        if (difference_)
            return std::nullopt;
        if (AtEnd() || (Next().kind != Step::Type && Next().kind != Step::Cancel)) {
            Differ("your program asked for an answer (" + Shown(PlainBreaks(prompt)) + "); the exercise wants " +
                   (AtEnd() ? std::string("nothing more") : Wanted(Next())) + ".");
            return std::nullopt;
        }
        const Step& step = Next();
        Advance();
        if (step.kind == Step::Cancel)
            return std::nullopt;
        return step.text;
    }

    void ControlChanged(basic::Control control, basic::ControlProperty property,
                        const basic::ControlState& state) override {
        if (property != basic::ControlProperty::Caption)
            return;
        (control == basic::Control::Command1 ? command1_ : title_) = state.caption;
    }

    void PrintOnForm(const std::string& line) override {
        if (!checksPrints_)
            return;
        CompareStates();
        if (difference_)
            return;
        if (AtEnd() || Next().kind != Step::Print) {
            Differ("your program printed " + Shown(line) + " on the form; the exercise wants " +
                   (AtEnd() ? std::string("nothing more") : Wanted(Next())) + ".");
            return;
        }
        if (line != Next().text) {
            Differ("your program printed " + Shown(line) + " on the form; the exercise wants " +
                   Shown(Next().text) + ".");
            return;
        }
        Advance();
    }

    // Debug.Print is the learner's own tool for finding a mistake, never part of the answer.
    void DebugPrint(const std::string&) override {}
    void ClearForm() override {}
    basic::CivilTime Now() override { return CheckMoment; }
    double SecondsSinceMidnight() override {
        return CheckMoment.hour * 3600.0 + CheckMoment.minute * 60.0 + CheckMoment.second;
    }
    std::uint32_t RandomSeed() override { return CheckSeed; }

  private:
    const Case& case_;
    const bool checksPrints_;
    std::size_t cursor_ = 0;
    std::optional<std::string> difference_;
    basic::Machine* machine_ = nullptr;
    std::string command1_ = "Command1";
    std::string title_ = "Form1";
};

// Why an event that did not end normally makes the case wrong, if it does.
std::optional<std::string> Trouble(const basic::Outcome& outcome, const std::string& forCase) {
    switch (outcome.kind) {
    case basic::Outcome::Failed:
        return forCase + "your program stopped on line " + std::to_string(outcome.line) + ": " +
               outcome.description + " (error " + std::to_string(outcome.number) + ").";
    case basic::Outcome::OutOfSteps:
    case basic::Outcome::Stopped:
        return forCase + "your program was still running after " + std::to_string(outcome.steps) +
               " steps, at line " + std::to_string(outcome.line) + ": does a loop never end?";
    case basic::Outcome::Done:
    case basic::Outcome::Ended: return std::nullopt;
    }
    return std::nullopt;
}

using Clock = std::chrono::steady_clock;

// The step budget bounds the statements a case runs, but a statement can be
// slow (a huge text built again and again): past the check's deadline the
// machine is asked to stop, from a thread that waits for nothing else. A
// machine looks at a stop request every thousand statements or so, unless a
// watcher follows its lines; this one follows them only to make the machine
// look before every statement.
class EveryLine : public basic::LineWatcher {
  public:
    void BeforeLine(int, basic::Machine&) override {}
};

class StopAtDeadline {
  public:
    StopAtDeadline(basic::Machine& machine, Clock::time_point deadline)
        : watcher_([this, &machine, deadline] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_until(lock, deadline, [this] { return done_; }))
                  machine.RequestStop();
          }) {}
    ~StopAtDeadline() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        watcher_.join();
    }
    StopAtDeadline(const StopAtDeadline&) = delete;
    StopAtDeadline& operator=(const StopAtDeadline&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watcher_;
};

CaseResult RunCase(const std::shared_ptr<const basic::Program>& program, const Case& theCase,
                   std::uint64_t steps, Clock::time_point deadline) {
    ScriptedHost host(theCase);
    basic::Machine machine(program, host);
    host.Watch(machine);
    machine.SetStepBudget(steps);
    EveryLine everyLine;
    machine.SetWatcher(&everyLine);
    const StopAtDeadline stopper(machine, deadline);
    std::optional<std::string> reason;
    basic::Outcome outcome = machine.Start();
    for (;;) {
        if (host.Difference()) {
            reason = host.Difference();
            break;
        }
        if ((reason = Trouble(outcome, host.For())))
            break;
        host.CompareStates();
        if (host.Difference())
            continue;
        if (host.AtEnd())
            break;
        if (host.Next().kind != Step::Click) {
            reason = host.For() + "your program did nothing more; the exercise wants " + Wanted(host.Next()) + ".";
            break;
        }
        if (machine.Finished()) {
            reason = host.For() + "your program had ended before the click on Command1 that the exercise makes.";
            break;
        }
        host.Advance();
        outcome = machine.ClickCommand1();
    }
    return {theCase.label, !reason, reason.value_or("")};
}

} // namespace

bool CheckReport::AllRight() const {
    return problems.empty() && RightCount() == int(cases.size());
}

int CheckReport::RightCount() const {
    return int(std::count_if(cases.begin(), cases.end(), [](const CaseResult& c) { return c.right; }));
}

std::string CheckReport::Summary() const {
    if (!problems.empty())
        return "the program does not start, so no case could run";
    const std::string counts = std::to_string(RightCount()) + " of " + std::to_string(cases.size());
    return AllRight() ? "all cases right (" + counts + ")" : counts + " cases right";
}

std::vector<std::string> CheckReport::Lines() const {
    std::vector<std::string> lines;
    for (const basic::Diagnostic& problem : problems)
        lines.push_back("Line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column) + ": " +
                        problem.message);
    bool explained = false;
    for (const CaseResult& result : cases) {
        lines.push_back("Case " + result.label + ": " + (result.right ? "right" : "wrong"));
        if (!result.right && !explained) {
            lines.push_back("  " + result.reason);
            explained = true;
        }
    }
    std::string summary = Summary() + ".";
    summary[0] = char(std::toupper(static_cast<unsigned char>(summary[0])));
    lines.push_back(summary);
    return lines;
}

CheckReport CheckProgram(const Exercise& exercise, const std::string& source, std::uint64_t stepBudget) {
    CheckReport report;
    const basic::CompileResult compiled = basic::Compile(source);
    if (!compiled.program) {
        report.problems = compiled.problems;
        return report;
    }
    const std::uint64_t perCase = stepBudget / std::max<std::size_t>(exercise.cases.size(), 1);
    const Clock::time_point deadline = Clock::now() + CheckTimeLimit;
    for (const Case& theCase : exercise.cases)
        report.cases.push_back(RunCase(compiled.program, theCase, perCase, deadline));
    return report;
}

} // namespace course
