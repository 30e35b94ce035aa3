/*
 * Serves a BASIC program's host calls on plain streams. Message boxes, input boxes, form prints,
 * debug prints and changes to the Command1 caption each become one prefixed line of output, and
 * each input box reads one line of input. The form's size is bounded to a fixed screen and passed
 * on to an optional picture, which also receives all drawing. Without a picture, drawing does
 * nothing. The clock and the random seed come from the constructor when given, so a run can be
 * repeated exactly; otherwise they come from the system.
 */
#include "tools/ConsoleHost.h"

#include "tryit/PictureDrawing.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <istream>
#include <ostream>

namespace {

// The runner has no screen; a form grows no bigger than a common one.
constexpr basic::PictureSize RunnerScreen{1920, 1080};

// Each line break of a box's text (CR LF, CR or LF) is written as \n.
std::string OneLine(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A CR directly followed by LF counts as one break, so "a\r\nb" becomes a, backslash,
            // n, b and the output stays on one line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

// The answer a box's first button gives: OK, Abort, Yes or Retry.
int FirstButton(int buttons) {
    // Only the low three bits choose the button set: 36 gives 36 & 7 = 4 and so vbYes. Any other
    // value, 0 included, answers vbOK.
    switch (buttons & 7) {
    case 2: return basic::vbAbort;
    case 3:
    case 4: return basic::vbYes;
    case 5: return basic::vbRetry;
    default: return basic::vbOK;
    }
}

} // namespace

std::optional<basic::CivilTime> ParseMoment(const std::string& text) {
    basic::CivilTime t;
    char tail = 0;
    // The trailing %c makes sscanf return 7 when anything follows the seconds, so only text ending
    // right after them counts 6 and is accepted.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &tail) != 6)
        return std::nullopt;
    if (t.year < 100 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 || t.hour < 0 || t.hour > 23 ||
        t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    // A day the month does not have (2026-02-29) comes back from the
    // calendar as another.
    const basic::CivilTime back = basic::CivilFromSerial(basic::SerialFromCivil(t));
    if (back.month != t.month || back.day != t.day)
        return std::nullopt;
    return t;
}

ConsoleHost::ConsoleHost(std::istream& in, std::ostream& out, std::optional<std::uint32_t> seed,
                         std::optional<basic::CivilTime> now, TFormPicture* picture)
    : in_(in), out_(out), seed_(seed), now_(now), picture_(picture) {}

// The title is ignored and no input is read. The box always answers with its first button, so a
// program never waits on it.
int ConsoleHost::MessageBox(const std::string& prompt, int buttons, const std::string&) {
    out_ << "MsgBox: " << OneLine(prompt) << '\n';
    return FirstButton(buttons);
}

std::optional<std::string> ConsoleHost::InputBox(const std::string& prompt, const std::string&, const std::string&) {
    out_ << "InputBox: " << OneLine(prompt) << '\n';
    // Flushing shows the prompt before getline blocks on the input. End of input gives nothing
    // rather than an empty answer, and a CR left by CR LF input is dropped.
    out_.flush();
    std::string answer;
    if (!std::getline(in_, answer))
        return std::nullopt;
    if (!answer.empty() && answer.back() == '\r')
        answer.pop_back();
    return answer;
}

void ConsoleHost::ControlChanged(basic::Control control, basic::ControlProperty property,
                                 const basic::ControlState& state) {
    if (control == basic::Control::Command1 && property == basic::ControlProperty::Caption)
        out_ << "Command1: " << state.caption << '\n';
    if (control == basic::Control::Form &&
        (property == basic::ControlProperty::Width || property == basic::ControlProperty::Height)) {
        // Only Command1's caption and the form's width or height have an effect. The bounded size
        // is kept even without a picture, so Picture reports it.
        size_ = Bounded({state.width, state.height}, RunnerScreen);
        if (picture_)
            picture_->Resize(size_.width, size_.height);
    }
}

basic::PictureSize ConsoleHost::Picture() {
    return size_;
}

void ConsoleHost::Draw(const basic::Shape& shape) {
    if (picture_)
        DrawShape(*picture_, shape);
}

void ConsoleHost::ClearPicture(basic::Color color) {
    if (picture_)
        picture_->Clear(TColor(color));
}

int ConsoleHost::DrawText(double x, double y, const std::string& text, basic::Color color) {
    // Without a picture no text is drawn, and basic::DefaultLineHeight stands in for the picture's
    // answer.
    return picture_ ? picture_->Text(x, y, text, TColor(color)) : basic::DefaultLineHeight;
}

void ConsoleHost::PrintOnForm(const std::string& line) {
    out_ << "Form: " << line << '\n';
}

void ConsoleHost::DebugPrint(const std::string& line) {
    out_ << "Debug: " << line << '\n';
}

basic::CivilTime ConsoleHost::Now() {
    // A fixed moment from the constructor is returned unchanged on every call. Otherwise local
    // time is read with localtime_r, whose year counts from 1900 and whose month counts from 0.
    if (now_)
        return *now_;
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    basic::CivilTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    return t;
}

double ConsoleHost::SecondsSinceMidnight() {
    const basic::CivilTime t = Now();
    // Built from Now, so a fixed moment gives a fixed value: 13:05:20 gives 46800 + 300 + 20 =
    // 47120.
    return t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

std::uint32_t ConsoleHost::RandomSeed() {
    if (seed_)
        return *seed_;
    // Without a fixed seed, the steady clock's tick count is truncated to 32 bits and differs from
    // run to run.
    return std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
}
