/*
 * Hands the interpreter's drawing requests to the form's picture. Each shape kind becomes one
 * picture call with its colour and line width, and a size a program asks for is clamped before the
 * form takes it.
 */
#include "tryit/PictureDrawing.h"

#include <algorithm>
#include <optional>

void DrawShape(TFormPicture& picture, const basic::Shape& shape) {
    const TColor color = TColor(shape.color);
    // Only a filled shape passes a fill colour, and only Box and Ellipse take one.
    const std::optional<TColor> fill =
        shape.filled ? std::optional<TColor>(TColor(shape.fillColor)) : std::nullopt;
    switch (shape.kind) {
    case basic::Shape::Dot: picture.Dot(shape.x1, shape.y1, color, shape.width); break;
    case basic::Shape::Line: picture.Line(shape.x1, shape.y1, shape.x2, shape.y2, color, shape.width); break;
    case basic::Shape::Box: picture.Box(shape.x1, shape.y1, shape.x2, shape.y2, color, shape.width, fill); break;
    case basic::Shape::Ellipse: picture.Ellipse(shape.x1, shape.y1, shape.x2, shape.y2, color, shape.width, fill); break;
    }
}

basic::PictureSize SizeOf(const TFormPicture& picture) {
    return {picture.Width(), picture.Height()};
}

// The upper bound is at least 1, so a screen size of zero cannot leave clamp with an empty range.
// For example, wanted 0×5000 on a 1920×1080 screen gives 1×1080.
basic::PictureSize Bounded(basic::PictureSize wanted, basic::PictureSize screen) {
    return {std::clamp(wanted.width, 1, std::max(screen.width, 1)),
            std::clamp(wanted.height, 1, std::max(screen.height, 1))};
}
