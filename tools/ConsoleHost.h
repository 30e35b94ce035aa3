#pragma once
// The host of the command-line runner: each effect of the program is one line
// on the output, and the answers to input boxes come from the input.

#include "basic/Host.h"

class TFormPicture;

#include <iosfwd>
#include <optional>
#include <string>

// "YYYY-MM-DD HH:MM:SS", or nothing when the text is not such a moment.
std::optional<basic::CivilTime> ParseMoment(const std::string& text);

class ConsoleHost : public basic::Host {
public:
    // With a picture, the program's drawing goes into it; without one, only
    // the form's size is kept.
    ConsoleHost(std::istream& in, std::ostream& out, std::optional<std::uint32_t> seed,
                std::optional<basic::CivilTime> now, TFormPicture* picture = nullptr);

    int MessageBox(const std::string& prompt, int buttons, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    void ControlChanged(basic::Control control, basic::ControlProperty property,
                        const basic::ControlState& state) override;
    void PrintOnForm(const std::string& line) override;
    void DebugPrint(const std::string& line) override;
    void ClearForm() override {}
    basic::PictureSize Picture() override;
    void Draw(const basic::Shape& shape) override;
    void ClearPicture(basic::Color color) override;
    int DrawText(double x, double y, const std::string& text, basic::Color color) override;
    basic::CivilTime Now() override;
    double SecondsSinceMidnight() override;
    std::uint32_t RandomSeed() override;

private:
    std::istream& in_;
    std::ostream& out_;
    std::optional<std::uint32_t> seed_;
    std::optional<basic::CivilTime> now_;
    TFormPicture* picture_;
    basic::PictureSize size_{basic::DefaultPictureWidth, basic::DefaultPictureHeight};
};
