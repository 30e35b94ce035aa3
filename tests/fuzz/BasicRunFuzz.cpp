// A BASIC program from any text that compiles, run as a window runs it: its
// start, two clicks on Command1 and one on the form, all within one small
// step budget. Each event must end as the machine promises: done, at End,
// with an error that has a number, a text and a line, or out of steps on a
// line with the whole budget counted; and once the program is over, every
// later event finds it over.

#include "basic/Machine.h"
#include "tests/fuzz/CheckedCompile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t StepBudget = 20000;

// Answers each box with the next of the answers it offers and each input box
// with the next of a few typical answers (Cancel among them). The clock stands
// still and randomness has a fixed seed, so that a finding repeats.
class CyclingHost : public basic::Host {
  public:
    int MessageBox(const std::string&, int buttons, const std::string&) override {
        const std::vector<int> offered = Offered(buttons);
        return offered[boxes_++ % offered.size()];
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        static const std::optional<std::string> Answers[] = {"42",  "",       std::nullopt, "-3.5",
                                                             "abc", "1E+308", "  7  ",      "&HFF"};
        return Answers[inputs_++ % std::size(Answers)];
    }
    void ControlChanged(basic::Control, basic::ControlProperty,
                        const basic::ControlState&) override {}
    void PrintOnForm(const std::string&) override {}
    void DebugPrint(const std::string&) override {}
    void ClearForm() override {}
    basic::CivilTime Now() override { return {2026, 12, 17, 15, 43, 7}; }
    double SecondsSinceMidnight() override { return 15 * 3600 + 43 * 60 + 7; }
    std::uint32_t RandomSeed() override { return 12345; }

  private:
    static std::vector<int> Offered(int buttons) {
        switch (buttons & 7) {
        case 1:
            return {basic::vbOK, basic::vbCancel};
        case 2:
            return {basic::vbAbort, basic::vbRetry, basic::vbIgnore};
        case 3:
            return {basic::vbYes, basic::vbNo, basic::vbCancel};
        case 4:
            return {basic::vbYes, basic::vbNo};
        case 5:
            return {basic::vbRetry, basic::vbCancel};
        default:
            return {basic::vbOK};
        }
    }

    unsigned boxes_ = 0;
    unsigned inputs_ = 0;
};

void CheckOutcome(const basic::Outcome& outcome, const basic::Machine& machine,
                  const std::string& event) {
    const std::string where = event + ", line " + std::to_string(outcome.line);
    if (outcome.steps > StepBudget ||
        (outcome.kind == basic::Outcome::OutOfSteps && outcome.steps != StepBudget))
        FuzzFailure(where + ": " + std::to_string(outcome.steps) + " steps counted of " +
                    std::to_string(StepBudget));
    switch (outcome.kind) {
    case basic::Outcome::Done:
        if (machine.Finished())
            FuzzFailure(event + " is done, yet the program is over");
        return;
    case basic::Outcome::Ended:
        break;
    case basic::Outcome::Failed:
        if (outcome.number == 0 || outcome.description.empty() || outcome.line < 1)
            FuzzFailure(where + ": error " + std::to_string(outcome.number) + " \"" +
                        outcome.description + "\"");
        break;
    case basic::Outcome::OutOfSteps:
        if (outcome.line < 1)
            FuzzFailure(where + ": out of steps");
        break;
    case basic::Outcome::Stopped:
        FuzzFailure(where + ": stopped, though nobody asked it to stop");
    }
    if (!machine.Finished())
        FuzzFailure(where + ": the event ended the program, yet the program is not over");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const basic::CompileResult compiled =
        CheckedCompile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!compiled.program)
        return 0;
    CyclingHost host;
    basic::Machine machine(compiled.program, host);
    machine.SetStepBudget(StepBudget);
    CheckOutcome(machine.Start(), machine, "the start");
    for (int click = 1; click <= 2; ++click)
        CheckOutcome(machine.ClickCommand1(), machine,
                     "click " + std::to_string(click) + " on Command1");
    CheckOutcome(machine.ClickForm(), machine, "a click on the form");
    return 0;
}
