#pragma once
// Float text in the "C" form whatever the locale: std::to_chars and std::from_chars where the
// C++ library has them for floats, and a stand-in on the C library's printf and strtof where it
// does not (the browser build's). Both give the same text for the same float.
#include <charconv>

namespace wl {

// The shortest text that reads back as `value`, as std::to_chars(first, last, value).
std::to_chars_result FloatToChars(char* first, char* last, float value);
// As std::to_chars(first, last, value, std::chars_format::general, precision).
std::to_chars_result FloatToChars(char* first, char* last, float value, int precision);
// As std::from_chars(first, last, value): no leading space, no '+', no hex.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

// The stand-in on printf and strtof, built everywhere so that it can be held against the C++
// library's own where that has them.
namespace printf_chars {
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, float value, int precision);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
}  // namespace printf_chars

}  // namespace wl
