#pragma once
// Decimal text of floating-point numbers, as std::to_chars and std::from_chars write and read
// it. A standard library without their floating-point forms (the browser build's libc++ 13)
// gets the same results from the C library, in the "C" locale the program always runs in.

#include <charconv>

namespace platform {

/// Reads a decimal number in [first, last) as std::from_chars does; `value` is left as it was
/// when nothing could be read or the number is out of range.
std::from_chars_result float_from_chars(const char* first, const char* last, float& value);
/// Reads a decimal number in [first, last) as std::from_chars does, into a double.
std::from_chars_result float_from_chars(const char* first, const char* last, double& value);
/// Writes a decimal with the fewest significant digits that reads back as exactly `value`, as
/// std::to_chars does (the C library's may choose the exponent form where it chooses plain).
std::to_chars_result float_to_chars(char* first, char* last, float value);

/// The same three on the C library (strtof, strtod, snprintf), which the functions above use
/// where the standard library lacks them; built everywhere, so they are tested everywhere.
namespace c_library {
std::from_chars_result float_from_chars(const char* first, const char* last, float& value);
std::from_chars_result float_from_chars(const char* first, const char* last, double& value);
std::to_chars_result float_to_chars(char* first, char* last, float value);
}  // namespace c_library

}  // namespace platform
