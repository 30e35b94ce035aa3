#pragma once
// The form as a canvas: its drawing properties, the scale between the
// program's units and the picture's pixels, and the statements that draw.
// Every shape goes to the host in pixels; the program never sees a pixel of
// the picture itself.

#include "basic/FormGraphics.h"
#include "basic/Nodes.h"

namespace basic {

enum class DrawProperty : std::uint8_t {
    ForeColor,
    BackColor,
    FillColor,
    FillStyle,
    DrawWidth,
    ScaleMode,
    ScaleWidth,
    ScaleHeight,
    CurrentX,
    CurrentY,
};

// The drawing property a name stands for (in lower case), if any.
std::optional<DrawProperty> FindDrawProperty(std::string_view name);
// ScaleWidth and ScaleHeight follow the form's size and cannot be set.
bool IsReadOnly(DrawProperty property);
Type TypeOf(DrawProperty property);

// The place of Command1 and the size of the form, set and read in the units
// the language gives them.
bool IsPlaceProperty(ControlProperty property);

struct DrawPropertyRead : Expr {
    DrawProperty property = DrawProperty::ForeColor;
    Value Eval(Machine& m) const override;
};

struct AssignDrawProperty : Action {
    DrawProperty property = DrawProperty::ForeColor;
    ExprPtr value;
    void Run(Machine& m) const override;
};

// PSet (x, y)[, color]
struct DrawPoint : Action {
    ExprPtr x, y, color;
    void Run(Machine& m) const override;
};

// Line [(x1, y1)]-(x2, y2)[, color][, B[F]]: without a start, the line starts
// where the pen is.
struct DrawLine : Action {
    enum Style : std::uint8_t { Plain, Box, FilledBox } style = Plain;
    ExprPtr x1, y1, x2, y2, color;
    void Run(Machine& m) const override;
};

// Circle (x, y), radius[, color]
struct DrawCircle : Action {
    ExprPtr x, y, radius, color;
    void Run(Machine& m) const override;
};

// Cls: the picture in the back colour and the pen at the top left.
void ClearPicture(Machine& m);
// A finished line of Print, drawn where the pen is; the pen goes to the
// start of the next line.
void PrintLine(Machine& m, const std::string& line);

// A colour given to a method or a property: &H000000 to &HFFFFFF.
Color ColorFrom(const Value& v, int error);

// RGB(r, g, b) and QBColor(n).
Value RgbFn(Machine& m, BuiltinArgs& a, int n);
Value QBColorFn(Machine& m, BuiltinArgs& a, int n);

} // namespace basic
