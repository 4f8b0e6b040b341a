/*
 * Writes and reads floats as text through the C++ library's to_chars and from_chars where it has
 * them, otherwise through printf_chars below. There, the shortest form comes from finding the
 * fewest digits that survive a round trip, laying them out both fixed and scientific, and keeping
 * the shorter. Reading hands strtof a copy of the text, after turning away or cutting what strtof
 * would accept and from_chars would not.
 */
#include "platform/core/float_chars.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <version>

namespace wl {

#if defined(__cpp_lib_to_chars)

std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }

std::to_chars_result FloatToChars(char* first, char* last, float value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::general, precision);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

#else

std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return printf_chars::FloatToChars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value, int precision) {
  return printf_chars::FloatToChars(first, last, value, precision);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return printf_chars::FloatFromChars(first, last, value);
}

#endif

namespace printf_chars {
namespace {

// All or nothing: text that doesn't fit leaves the buffer untouched and returns `last`. No
// terminating zero is written.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  return {std::copy(text.begin(), text.end(), first), std::errc()};
}

// The fewest significant digits that read back as `value` (finite, not zero), with the
// decimal exponent of the first one.
void ShortestDigits(float value, std::string& digits, int& exponent) {
  char text[32];
  // Precision counts the digits after the point, so this tries one to nine significant digits;
  // nine are enough to tell any two floats apart. 0.1f already reads back from "1e-01", giving
  // digits "1" and exponent -1.
  for (int precision = 0; precision < 9; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(std::fabs(value)));
    if (std::strtof(text, nullptr) == std::fabs(value) || precision == 8) break;
  }
  const char* e = std::strchr(text, 'e');
  exponent = std::atoi(e + 1);
  digits.clear();
  for (const char* c = text; c < e; ++c) {
    if (*c != '.') digits += *c;
  }
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, float value) {
  if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return Put(first, last, sign + "inf");
  // Zero has no first significant digit, so it must not reach ShortestDigits; the sign is kept,
  // giving "-0".
  if (value == 0.0f) return Put(first, last, sign + "0");
  std::string digits;
  int exponent = 0;
  ShortestDigits(value, digits, exponent);
  const int n = static_cast<int>(digits.size());

  char exponentText[16];
  // At least two exponent digits, as to_chars writes them: 1e-04, not 1e-4. This counts in the
  // length comparison below.
  std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  std::string scientific = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + exponentText;

  std::string fixed;
  // No digit falls after the point. For 1500 the digits are "15" and the exponent 3, so "1500"
  // beats "1.5e+03"; 100000 loses to "1e+05". 12.5 has digits "125" and exponent 1, so it takes
  // the next branch and splits after two digits.
  if (exponent >= n - 1) {
    // A whole number: its exact digits, as the library writes it (not the shortest and zeros).
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed = whole;
  } else if (exponent >= 0)
    fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  else
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  // The shorter of the two, fixed on a tie, as std::to_chars chooses.
  return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

std::to_chars_result FloatToChars(char* first, char* last, float value, int precision) {
  char text[64];
  // Widening to double is exact, so the digits are rounded once, from the float's own value.
  const int n = std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
  return Put(first, last, std::string(text, n > 0 ? static_cast<size_t>(n) : 0));
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  // strtof would skip leading space and take a plus sign, so both are refused before it runs.
  if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+') {
    return {first, std::errc::invalid_argument};
  }
  // strtof reads up to a terminating zero, which the caller's range need not have.
  std::string text(first, last);
  // from_chars reads no hex: "0x1p3" is the number 0 followed by other text.
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
    // Keeps the sign and the zero, so "-0x1" reads as -0 and the returned pointer stops at the
    // 'x'.
    text.resize(digits + 1);
  }
  char* end = nullptr;
  // strtof sets errno on failure but never clears it, so an old ERANGE would be mistaken for its
  // own.
  errno = 0;
  const float parsed = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  // strtof also says ERANGE for a subnormal result, which from_chars reads as it is.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0f)) return {ptr, std::errc::result_out_of_range};
  // Reached only on success: every error return above leaves the caller's value as it was.
  value = parsed;
  return {ptr, std::errc()};
}

}  // namespace printf_chars
}  // namespace wl
