#pragma once
// The only way a running program reaches the outside. The caller implements
// it: a window shows boxes and the form, the command-line runner writes lines,
// a test records every effect in order.

#include "basic/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace basic {

// The buttons of a message box (the low bits of MsgBox's buttons argument),
// and its answers, with the numbers the language gives them.
enum BoxButtons : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5
};
enum BoxAnswer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The objects of a program's form.
enum class Control : std::uint8_t { Form, Command1, Timer1 };
// Left, Top, Width and Height of Command1 are the button's place on the form,
// Width and Height of the form its outer size; Interval is the timer's.
enum class ControlProperty : std::uint8_t { Caption, Enabled, Visible, Left, Top, Width, Height, Interval };

// A control's state, its place and size in the form's pixels.
struct ControlState {
    std::string caption;
    bool enabled = true;
    bool visible = true;
    int left = 0, top = 0, width = 0, height = 0;
    int interval = 0;  // Timer1's, in milliseconds; 0 is off
};

// A colour as the language writes it: &HBBGGRR.
using Color = std::int32_t;

// One shape drawn onto the form's picture, in the picture's pixels.
struct Shape {
    enum Kind : std::uint8_t { Dot, Line, Box, Ellipse } kind = Dot;
    // Dot: the point; Line and Box: two corners; Ellipse: the centre and the
    // two radii (x2, y2).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = 0;
    int width = 1;  // the pen's width, DrawWidth
    bool filled = false;
    Color fillColor = 0;
};

// The size of the form's inside, the picture, in pixels.
struct PictureSize {
    int width = 0;
    int height = 0;
};

// A new form's inside, and the height of a printed line, in pixels.
inline constexpr int DefaultPictureWidth = 480;
inline constexpr int DefaultPictureHeight = 360;
inline constexpr int DefaultLineHeight = 17;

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
    // The form's picture. A host without one (a test recording boxes) keeps
    // the size of a new form and draws nothing.
    virtual PictureSize Picture() { return {DefaultPictureWidth, DefaultPictureHeight}; }
    virtual void Draw(const Shape&) {}
    // Cls and a new BackColor: the whole picture in one colour.
    virtual void ClearPicture(Color) {}
    // A printed line drawn at (x, y) in the form's fore colour; returns the
    // line's height, by which the next line goes down.
    virtual int DrawText(double, double, const std::string&, Color) { return DefaultLineHeight; }
    // Seconds since midnight, with fractions, for Timer.
    virtual double SecondsSinceMidnight() = 0;
    // The seed Randomize takes when given none: the clock, or a test's number.
    virtual std::uint32_t RandomSeed() = 0;
};

} // namespace basic
