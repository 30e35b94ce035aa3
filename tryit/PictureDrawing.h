#pragma once
// The picture side of a program's host, the same for the learner's form and
// for the command-line runner: the interpreter's shapes drawn onto the form's
// picture, and the form's size kept within the screen.

#include "basic/Host.h"
#include "platform/vcl/FormPicture.h"

void DrawShape(TFormPicture& picture, const basic::Shape& shape);
basic::PictureSize SizeOf(const TFormPicture& picture);
// The size a program asks for, at least one pixel and at most the screen.
basic::PictureSize Bounded(basic::PictureSize wanted, basic::PictureSize screen);
