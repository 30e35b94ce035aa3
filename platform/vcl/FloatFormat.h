#pragma once
// Floating-point numbers as text, in the class library's general format.

#include <string>

// The value rounded to 15 significant digits, without trailing zeros, with the
// user's decimal separator where a fraction remains. Values from 1E-4 up to
// fifteen digits before the separator are written in full; others as one
// digit, the separator, the remaining digits, "E" and the exponent without a
// plus sign or leading zeros: 1.44806940843758E19, 1E-5. Zero is "0" (also
// negative zero); infinities and NaN read "INF", "-INF" and "NAN".
std::string FloatToStr(double value);
