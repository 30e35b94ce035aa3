#pragma once
// BASIC's own little helpers, for the demos that act out example programs.
// All of them take any input, however odd, and never fail.
//
// Val reads a whole number from the start of a text: blanks (code 32 only) are
// skipped, then one optional "+" or "-", then decimal digits, or, with no sign,
// "$" and hexadecimal digits. Reading stops at the first character that is not
// a digit; no digit at all gives 0, and a fraction is cut off, not rounded.
// Choices where BASIC itself is vague:
// - A sign is kept whatever follows the digits: "-12 " and "-12abc" give -12,
//   as a beginner would expect.
// - A decimal number beyond the 32-bit range gives the nearest end of the
//   range (2147483647 or -2147483648).
// - Hexadecimal digits are a 32-bit pattern: "$FFFFFFFF" gives -1, and of more
//   than eight digits only the last eight count ("$123456789" gives $23456789).
//
// Positions in a text start at 1. Left, Right and Mid give the empty text for
// a count of 0 or less and never read beyond the end of the text; Mid takes a
// start below 1 as 1 and gives the empty text for a start beyond the end.

#include "platform/vcl/DateTime.h"

#include <string>

int Val(const std::string& text);
std::string Left(const std::string& text, int count);
std::string Right(const std::string& text, int count);
std::string Mid(const std::string& text, int start, int count);
// The month of the date, 1 for January to 12 for December.
int Month(TDateTime dateTime);
