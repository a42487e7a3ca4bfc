#pragma once
#include <charconv>

// Decimal text of doubles, the same on every standard library: level files, sound files,
// recordings and traces must read and print alike in the desktop game and in the browser,
// and not every library has the floating-point std::from_chars and std::to_chars.

// Reads a double exactly as std::from_chars(first, last, value) does: an optional '-', then
// digits with an optional point and exponent, or "inf", "infinity", "nan" or "nan(...)" in any
// case; no blanks, no '+', no hex. The nearest double is taken; out of range leaves `value`.
std::from_chars_result readDouble(const char* first, const char* last, double& value);

// Writes the shortest text that reads back as `value`, exactly as std::to_chars(first, last,
// value) does: fixed or exponent form, whichever is shorter (fixed on a tie).
std::to_chars_result writeDouble(char* first, char* last, double value);
