/*
 * Implements basic::Host for tests by turning each call into one line of text appended to effects,
 * so a test can compare the whole sequence in order. Message and input boxes take scripted answers
 * from the fronts of answers and inputs. When a queue is empty, a message box returns vbOK and an
 * input box returns no value. Now, SecondsSinceMidnight and RandomSeed return the fields now and
 * seed, so a run is repeatable and a test can set them before running.
 */
#pragma once
// A host that keeps every effect of a program as one line, in order, and
// answers its boxes from a script.

#include "basic/Host.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class RecordingHost : public basic::Host {
public:
    // One entry per host call, appended as each call arrives. RunSource and Step copy this vector
    // out once the run ends.
    std::vector<std::string> effects;
    // Answers to input boxes in order; an empty optional is Cancel. With none
    // left, a box is cancelled.
    std::deque<std::optional<std::string>> inputs;
    // Answers to message boxes in order; with none left, the box is OK'd.
    std::deque<int> answers;
    // Fixed clock returned by Now. SecondsSinceMidnight derives its result from this value's hour,
    // minute and second.
    basic::CivilTime now{2026, 12, 17, 15, 43, 7};
    std::uint32_t seed = 1;

    // Records "MsgBox: " and the prompt, followed by Suffix. For example, prompt "hi" with buttons
    // 4 and title "Q" gives "MsgBox: hi <4> [Q]". The effect is recorded before any answer is
    // taken.
    int MessageBox(const std::string& prompt, int buttons, const std::string& title) override {
        effects.push_back("MsgBox: " + prompt + Suffix(buttons, title));
        if (answers.empty())
            return basic::vbOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The line is recorded even when the box is then cancelled. A title adds " [title]" and a
    // default adds " {default}". An answer taken from the queue may itself be empty, which the
    // program sees as Cancel.
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        effects.push_back("InputBox: " + prompt + (title.empty() ? "" : " [" + title + "]") +
                          (defaultText.empty() ? "" : " {" + defaultText + "}"));
        if (inputs.empty())
            return std::nullopt;
        auto answer = inputs.front();
        inputs.pop_front();
        return answer;
    }
    void ControlChanged(basic::Control control, basic::ControlProperty property,
                        const basic::ControlState& state) override {
        // Any control other than Form and Command1 is named Timer1.
        const std::string name = control == basic::Control::Form       ? "Form1"
                                 : control == basic::Control::Command1 ? "Command1"
                                                                       : "Timer1";
        switch (property) {
        case basic::ControlProperty::Caption: effects.push_back(name + ": " + state.caption); break;
        case basic::ControlProperty::Enabled:
            effects.push_back(name + ".Enabled: " + (state.enabled ? "True" : "False"));
            break;
        case basic::ControlProperty::Visible:
            effects.push_back(name + ".Visible: " + (state.visible ? "True" : "False"));
            break;
        case basic::ControlProperty::Interval: effects.push_back(name + ".Interval: " + std::to_string(state.interval)); break;
        // All four geometry properties write the same line with the whole rectangle, for example
        // "Command1 at 120,240 1215x495", whichever one changed.
        case basic::ControlProperty::Left:
        case basic::ControlProperty::Top:
        case basic::ControlProperty::Width:
        case basic::ControlProperty::Height:
            effects.push_back(name + " at " + std::to_string(state.left) + "," + std::to_string(state.top) + " " +
                              std::to_string(state.width) + "x" + std::to_string(state.height));
            break;
        }
    }
    void PrintOnForm(const std::string& line) override { effects.push_back("Form: " + line); }
    void DebugPrint(const std::string& line) override { effects.push_back("Debug: " + line); }
    void ClearForm() override { effects.push_back("Cls"); }
    basic::CivilTime Now() override { return now; }
    // For example, hour 15, minute 43 and second 7 give 15*3600 + 43*60 + 7 = 56587.
    double SecondsSinceMidnight() override { return now.hour * 3600.0 + now.minute * 60.0 + now.second; }
    std::uint32_t RandomSeed() override { return seed; }

private:
    // With zero buttons and an empty title nothing is added, so a plain box records just "MsgBox:
    // prompt".
    static std::string Suffix(int buttons, const std::string& title) {
        std::string s;
        if (buttons)
            s += " <" + std::to_string(buttons) + ">";
        if (!title.empty())
            s += " [" + title + "]";
        return s;
    }
};
