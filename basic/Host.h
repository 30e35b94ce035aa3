#pragma once
// The only way a running program reaches the outside. The caller implements
// it: a window shows boxes and the form, the command-line runner writes lines,
// a test records every effect in order.

#include "basic/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace basic {

// The answers of a message box, with the numbers the language gives them.
enum BoxAnswer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The two objects of a program's form.
enum class Control : std::uint8_t { Form, Command1 };
enum class ControlProperty : std::uint8_t { Caption, Enabled, Visible };

struct ControlState {
    std::string caption;
    bool enabled = true;
    bool visible = true;
};

class Host : public DateWriter {
public:
    // A message box: buttons is the MsgBox buttons argument (vbYesNo, icons,
    // default button); the title is empty when the program gave none, and
    // the host gives the box its own. Returns the answer.
    virtual int MessageBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    // An input box; no value when the learner cancelled it.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // A property of the form or of Command1 was set; state holds all of them.
    virtual void ControlChanged(Control control, ControlProperty property, const ControlState& state) = 0;
    // One line printed onto the form, and one line of Debug.Print.
    virtual void PrintOnForm(const std::string& line) = 0;
    virtual void DebugPrint(const std::string& line) = 0;
    // Cls: the form's printed lines are wiped.
    virtual void ClearForm() = 0;
    // The local date and time, to the second.
    virtual CivilTime Now() = 0;
    // Seconds since midnight, with fractions, for Timer.
    virtual double SecondsSinceMidnight() = 0;
    // The seed Randomize takes when given none: the clock, or a test's number.
    virtual std::uint32_t RandomSeed() = 0;
};

} // namespace basic
