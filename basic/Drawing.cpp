/*
 * Carries out the form's drawing statements and properties. Each statement evaluates its
 * coordinates and converts them from the program's units to pixels through FormGraphics::ToPixels.
 * It then builds a Shape from the pen's width, colour and fill, hands it to the host, and moves
 * the pen (currentX, currentY) to where the shape ends. The pen, the colours, the fill and the
 * scale mode all live in m.graphics, which every statement and property here shares; the pen is
 * kept in pixels and turned back into units only when it is read. Colours are checked against the
 * 24-bit range and the whole-number properties against fixed ranges; a failed check raises a
 * run-time error.
 */
#include "basic/Drawing.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace basic {

namespace {

// A shape far off the form is still drawn (clipped to nothing), but its
// numbers stay within what any painter can take.
constexpr double FarthestPixel = 1e6;
// The largest DrawWidth that AssignDrawProperty accepts; TypeOf gives DrawWidth the Integer type.
constexpr int WidestPen = 32767;

// Evaluates, converts to a double, then scales, so a NaN coordinate lands at pixel 0 and a huge
// one at plus or minus FarthestPixel.
double Coordinate(Machine& m, const ExprPtr& e) {
    return m.graphics.ToPixels(ToDouble(e->Eval(m)));
}

// A null expression (the colour was left out) means the current ForeColor. A given colour outside
// the range raises ErrInvalidCall, not the property error.
Color PenColor(Machine& m, const ExprPtr& color) {
    return color ? ColorFrom(color->Eval(m), ErrInvalidCall) : m.graphics.foreColor;
}

// Only the pen's settings are filled in; each statement sets the coordinates itself. The shape is
// filled only while FillStyle is vbFSSolid.
Shape PenShape(Machine& m, Shape::Kind kind, Color color) {
    Shape shape;
    shape.kind = kind;
    shape.color = color;
    shape.width = m.graphics.drawWidth;
    shape.filled = m.graphics.fillStyle == vbFSSolid;
    shape.fillColor = m.graphics.fillColor;
    return shape;
}

// The range is inclusive at both ends: a DrawWidth of 0 raises ErrInvalidPropertyValue, while 1
// and WidestPen are both stored.
std::int32_t WholeIn(const Value& v, std::int32_t low, std::int32_t high) {
    const std::int32_t n = ToLong(v);
    if (n < low || n > high)
        throw RuntimeError(ErrInvalidPropertyValue);
    return n;
}

} // namespace

// A result beyond a million pixels either way is pinned at plus or minus FarthestPixel, so later
// arithmetic on the pen stays finite.
double FormGraphics::ToPixels(double units) const {
    const double pixels = units * PixelsPerUnit();
    if (std::isnan(pixels))
        return 0;
    return std::clamp(pixels, -FarthestPixel, FarthestPixel);
}

// Lookups are exact, so callers must pass the name already in lower case: "ForeColor" finds
// nothing.
std::optional<DrawProperty> FindDrawProperty(std::string_view name) {
    static const std::map<std::string_view, DrawProperty> properties = {
        {"forecolor", DrawProperty::ForeColor},     {"backcolor", DrawProperty::BackColor},
        {"fillcolor", DrawProperty::FillColor},     {"fillstyle", DrawProperty::FillStyle},
        {"drawwidth", DrawProperty::DrawWidth},     {"scalemode", DrawProperty::ScaleMode},
        {"scalewidth", DrawProperty::ScaleWidth},   {"scaleheight", DrawProperty::ScaleHeight},
        {"currentx", DrawProperty::CurrentX},       {"currenty", DrawProperty::CurrentY},
    };
    const auto it = properties.find(name);
    if (it == properties.end())
        return std::nullopt;
    return it->second;
}

bool IsReadOnly(DrawProperty property) {
    return property == DrawProperty::ScaleWidth || property == DrawProperty::ScaleHeight;
}

// The four place and scale properties fall out of the switch, so every enumerator yields a type.
Type TypeOf(DrawProperty property) {
    switch (property) {
    case DrawProperty::ForeColor:
    case DrawProperty::BackColor:
    case DrawProperty::FillColor: return Type::Long;
    case DrawProperty::FillStyle:
    case DrawProperty::DrawWidth:
    case DrawProperty::ScaleMode: return Type::Integer;
    case DrawProperty::ScaleWidth:
    case DrawProperty::ScaleHeight:
    case DrawProperty::CurrentX:
    case DrawProperty::CurrentY: break;
    }
    return Type::Double;
}

bool IsPlaceProperty(ControlProperty property) {
    return property == ControlProperty::Left || property == ControlProperty::Top ||
           property == ControlProperty::Width || property == ControlProperty::Height;
}

// The negated test also rejects NaN. The range is checked on the double before ToLong runs: -1
// raises the error, and 16777215 (&HFFFFFF) is accepted.
Color ColorFrom(const Value& v, int error) {
    const double d = ToDouble(v);
    if (!(d >= 0 && d <= 0xFFFFFF))
        throw RuntimeError(error);
    return Color(ToLong(v));
}

// ScaleWidth and ScaleHeight are computed on each read from the host picture's pixel size, so they
// follow the form as it is resized.
Value DrawPropertyRead::Eval(Machine& m) const {
    const FormGraphics& g = m.graphics;
    switch (property) {
    case DrawProperty::ForeColor: return Value::Long(g.foreColor);
    case DrawProperty::BackColor: return Value::Long(g.backColor);
    case DrawProperty::FillColor: return Value::Long(g.fillColor);
    case DrawProperty::FillStyle: return Value::Integer(g.fillStyle);
    case DrawProperty::DrawWidth: return Value::Integer(g.drawWidth);
    case DrawProperty::ScaleMode: return Value::Integer(g.scaleMode);
    case DrawProperty::ScaleWidth: return Value::Double(g.ToUnits(m.host().Picture().width));
    case DrawProperty::ScaleHeight: return Value::Double(g.ToUnits(m.host().Picture().height));
    case DrawProperty::CurrentX: return Value::Double(g.ToUnits(g.currentX));
    case DrawProperty::CurrentY: break;
    }
    return Value::Double(g.ToUnits(g.currentY));
}

// The value is evaluated before anything is stored, and each case validates before assigning, so a
// failing expression or a rejected value leaves m.graphics as it was.
void AssignDrawProperty::Run(Machine& m) const {
    const Value v = value->Eval(m);
    FormGraphics& g = m.graphics;
    switch (property) {
    case DrawProperty::ForeColor: g.foreColor = ColorFrom(v, ErrInvalidPropertyValue); break;
    case DrawProperty::BackColor:
        // A new back colour wipes the picture, as it always did on forms.
        g.backColor = ColorFrom(v, ErrInvalidPropertyValue);
        // Uses the colour just stored, so the picture is cleared in the new back colour.
        m.host().ClearPicture(g.backColor);
        break;
    case DrawProperty::FillColor: g.fillColor = ColorFrom(v, ErrInvalidPropertyValue); break;
    case DrawProperty::FillStyle: g.fillStyle = WholeIn(v, vbFSSolid, vbFSTransparent); break;
    case DrawProperty::DrawWidth: g.drawWidth = WholeIn(v, 1, WidestPen); break;
    case DrawProperty::ScaleMode: {
        // Only the pen is stored in pixels; after a switch of mode the pen stays where it is on
        // the picture, and CurrentX and CurrentY read back in the new units.
        const std::int32_t mode = ToLong(v);
        if (mode != vbTwips && mode != vbPixels)
            throw RuntimeError(ErrInvalidPropertyValue);
        g.scaleMode = mode;
        break;
    }
    // Stored in pixels through ToPixels, so the same NaN and clamping rules as for drawn
    // coordinates apply.
    case DrawProperty::CurrentX: g.currentX = g.ToPixels(ToDouble(v)); break;
    case DrawProperty::CurrentY: g.currentY = g.ToPixels(ToDouble(v)); break;
    case DrawProperty::ScaleWidth:
    // Any attempt to set these raises the error and changes nothing.
    case DrawProperty::ScaleHeight: throw RuntimeError(ErrInvalidPropertyValue);
    }
}

// The colour is evaluated before the coordinates. The pen then moves onto the point that was
// drawn.
void DrawPoint::Run(Machine& m) const {
    Shape shape = PenShape(m, Shape::Dot, PenColor(m, color));
    shape.x1 = Coordinate(m, x);
    shape.y1 = Coordinate(m, y);
    m.host().Draw(shape);
    m.graphics.currentX = shape.x1;
    m.graphics.currentY = shape.y1;
}

void DrawLine::Run(Machine& m) const {
    // Without a start point the line begins at the pen. The start is evaluated before the end, and
    // the colour after both.
    const double fromX = x1 ? Coordinate(m, x1) : m.graphics.currentX;
    const double fromY = y1 ? Coordinate(m, y1) : m.graphics.currentY;
    const double toX = Coordinate(m, x2);
    const double toY = Coordinate(m, y2);
    const Color pen = PenColor(m, color);
    // Box and FilledBox both give Shape::Box. FilledBox then forces a solid fill in the pen
    // colour, whatever FillStyle says.
    Shape shape = PenShape(m, style == Plain ? Shape::Line : Shape::Box, pen);
    if (style == FilledBox) {
        shape.filled = true;
        shape.fillColor = pen;
    }
    shape.x1 = fromX;
    shape.y1 = fromY;
    shape.x2 = toX;
    shape.y2 = toY;
    m.host().Draw(shape);
    m.graphics.currentX = toX;
    m.graphics.currentY = toY;
}

void DrawCircle::Run(Machine& m) const {
    Shape shape = PenShape(m, Shape::Ellipse, PenColor(m, color));
    shape.x1 = Coordinate(m, x);
    shape.y1 = Coordinate(m, y);
    // x2 and y2 both hold the radius, not a corner; its sign is dropped, so a radius of -50 draws
    // the same circle as 50.
    shape.x2 = shape.y2 = std::abs(Coordinate(m, radius));
    m.host().Draw(shape);
    // After a circle the pen sits at its centre.
    m.graphics.currentX = shape.x1;
    m.graphics.currentY = shape.y1;
}

// Drops any Print text still waiting for its line and the form's printed text, repaints the
// picture in the back colour, and puts the pen at pixel (0, 0).
void ClearPicture(Machine& m) {
    m.pendingFormLine.clear();
    m.host().ClearForm();
    m.host().ClearPicture(m.graphics.backColor);
    m.graphics.currentX = m.graphics.currentY = 0;
}

void PrintLine(Machine& m, const std::string& line) {
    m.host().PrintOnForm(line);
    FormGraphics& g = m.graphics;
    // currentY grows by whatever DrawText returns. currentX goes back to 0, so the next line
    // starts at the left edge.
    g.currentY += m.host().DrawText(g.currentX, g.currentY, line, g.foreColor);
    g.currentX = 0;
}

// Builds &HBBGGRR by taking blue first. RGB(255, 128, 0): i=2 gives 0, i=1 gives 128, i=0 gives
// 128*256+255 = 33023 (&H0080FF). Each part is clamped, so RGB(300, -5, 0) acts as RGB(255, 0, 0).
Value RgbFn(Machine&, BuiltinArgs& a, int) {
    std::int32_t rgb = 0;
    for (int i = 2; i >= 0; --i) {
        const std::int32_t part = std::clamp<std::int32_t>(ToLong(a[std::size_t(i)]), 0, 255);
        rgb = rgb * 256 + part;
    }
    return Value::Long(rgb);
}

Value QBColorFn(Machine&, BuiltinArgs& a, int) {
    // The sixteen colours of the old text screens, as &HBBGGRR.
    static constexpr std::array<std::int32_t, 16> colors = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    // Only 0 to 15 index the table; any other number raises ErrInvalidCall.
    const std::int32_t n = ToLong(a[0]);
    if (n < 0 || n > 15)
        throw RuntimeError(ErrInvalidCall);
    return Value::Long(colors[std::size_t(n)]);
}

} // namespace basic
