/*
 * Stands in for the application's dialog service for the life of an instance, so message boxes and
 * input boxes reach it instead of the screen. A test queues the boxes it expects through the
 * expect methods, which return the object so calls can be chained. Each box the code under test
 * shows is matched against the front of that queue by comparing full text descriptions, and gets
 * the scripted answer. An unexpected or mismatched box records a gtest failure and is answered
 * Cancel, No or OK, or with no input. The destructor restores the previous service and reports
 * every expected box that never came.
 */
#include "tests/support/ScriptedDialogs.h"

#include "platform/vcl/Forms.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace {

// Indexes by the enumerator's value, so the names follow the enumeration's order; at() throws
// std::out_of_range past the fifth.
std::string KindName(TMsgDlgType kind) {
    constexpr std::array<const char*, 5> names = {"mtWarning", "mtError", "mtInformation",
                                                  "mtConfirmation", "mtCustom"};
    return names.at(std::size_t(kind));
}

// Lists the set's buttons in enumeration order, so {mbOK, mbCancel} gives "[mbOK, mbCancel]" and
// an empty set gives "[]".
std::string ButtonNames(TMsgDlgButtons buttons) {
    constexpr std::array<const char*, 8> names = {"mbYes",   "mbNo",    "mbOK",     "mbCancel",
                                                  "mbAbort", "mbRetry", "mbIgnore", "mbHelp"};
    std::string result = "[";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!buttons.Contains(TMsgDlgBtn(i)))
            continue;
        // Anything past the opening bracket means a name is already there and needs a separator.
        if (result.size() > 1)
            result += ", ";
        result += names[i];
    }
    return result + "]";
}

// Boxes are matched by comparing these strings, so kind, title, text and every button must agree.
std::string DescribeMessage(TMsgDlgType kind, const std::string& title, const std::string& text,
                            TMsgDlgButtons buttons) {
    std::ostringstream out;
    out << "message box " << KindName(kind) << " titled \"" << title << "\" saying \"" << text
        << "\" with " << ButtonNames(buttons);
    return out.str();
}

std::string DescribeInput(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText) {
    std::ostringstream out;
    out << "input box titled \"" << caption << "\" asking \"" << prompt << "\" with default \""
        << defaultText << "\"";
    return out.str();
}

// Answer for an unexpected or mismatched box, preferring Cancel, then No, then OK.
int HarmlessAnswer(TMsgDlgButtons buttons) {
    if (buttons.Contains(mbCancel))
        return mrCancel;
    if (buttons.Contains(mbNo))
        return mrNo;
    return mrOk;
}

} // namespace

// Installing returns the service that was in place, kept so the destructor can put it back; nested
// instances restore in reverse order.
ScriptedDialogs::ScriptedDialogs() : previous_(InstallDialogService(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    InstallDialogService(previous_);
    // Entries still queued were never shown, and each gets its own failure, described as scripted.
    for (const Expected& missing : expected_) {
        ADD_FAILURE() << "expected box never shown: "
                      << (missing.isInput
                              ? DescribeInput(missing.title, missing.text, missing.defaultText)
                              : DescribeMessage(missing.kind, missing.title, missing.text,
                                                missing.buttons));
    }
}

ScriptedDialogs& ScriptedDialogs::expectMessage(TMsgDlgType kind, const std::string& title,
                                                const std::string& text, TMsgDlgButtons buttons,
                                                int answer) {
    Expected entry;
    entry.kind = kind;
    entry.title = title;
    entry.text = text;
    entry.buttons = buttons;
    entry.answer = answer;
    expected_.push_back(entry);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInformation(const std::string& text) {
    // A plain information box: fixed title "Information", only an OK button, answered mrOk.
    return expectMessage(mtInformation, "Information", text, {mbOK}, mrOk);
}

ScriptedDialogs& ScriptedDialogs::expectErrorBox(const std::string& title,
                                                 const std::string& text) {
    return expectMessage(mtError, title, text, {mbOK}, mrOk);
}

ScriptedDialogs& ScriptedDialogs::expectInput(const std::string& caption, const std::string& prompt,
                                              const std::string& defaultText,
                                              std::optional<std::string> answer) {
    Expected entry;
    entry.isInput = true;
    entry.title = caption;
    entry.text = prompt;
    entry.defaultText = defaultText;
    entry.inputAnswer = std::move(answer);
    expected_.push_back(entry);
    return *this;
}

int ScriptedDialogs::messageBox(TMsgDlgType kind, const std::string& title, const std::string& text,
                                TMsgDlgButtons buttons) {
    const std::string shown = DescribeMessage(kind, title, text, buttons);
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected " << shown;
        return HarmlessAnswer(buttons);
    }
    // The front entry is popped even on a mismatch, so the next box is matched against the next
    // entry.
    const Expected next = expected_.front();
    expected_.pop_front();
    if (next.isInput) {
        ADD_FAILURE() << "expected " << DescribeInput(next.title, next.text, next.defaultText)
                      << ", but got " << shown;
        return HarmlessAnswer(buttons);
    }
    // Describing the scripted entry the same way lets one comparison check every field and gives
    // the failure message both sides.
    const std::string wanted = DescribeMessage(next.kind, next.title, next.text, next.buttons);
    if (wanted != shown) {
        ADD_FAILURE() << "expected " << wanted << ",\n     but got " << shown;
        return HarmlessAnswer(buttons);
    }
    return next.answer;
}

std::optional<std::string> ScriptedDialogs::inputBox(const std::string& caption,
                                                     const std::string& prompt,
                                                     const std::string& defaultText) {
    const std::string shown = DescribeInput(caption, prompt, defaultText);
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected " << shown;
        return std::nullopt;
    }
    const Expected next = expected_.front();
    expected_.pop_front();
    // A message box scripted where an input box came is a failure, answered with no input.
    if (!next.isInput) {
        ADD_FAILURE() << "expected "
                      << DescribeMessage(next.kind, next.title, next.text, next.buttons)
                      << ", but got " << shown;
        return std::nullopt;
    }
    const std::string wanted = DescribeInput(next.title, next.text, next.defaultText);
    if (wanted != shown) {
        ADD_FAILURE() << "expected " << wanted << ",\n     but got " << shown;
        return std::nullopt;
    }
    return next.inputAnswer;
}
