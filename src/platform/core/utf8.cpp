/*
 * Checks one UTF-8 sequence at a time: the lead byte fixes the length and narrows the range of the
 * second byte, then each following byte is tested against its range.
 */
#include "platform/core/utf8.h"

namespace wl {

size_t Utf8SequenceLength(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  size_t length;
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    // E0 A0 80 is U+0800, the lowest code point that needs three bytes; a smaller second byte
    // would be an overlong form.
    if (c == 0xE0) secondLow = 0xA0;
    if (c == 0xED) secondHigh = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) secondLow = 0x90;
    if (c == 0xF4) secondHigh = 0x8F;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    const unsigned char low = k == 1 ? secondLow : 0x80;
    const unsigned char high = k == 1 ? secondHigh : 0xBF;
    if (b < low || b > high) return 0;
  }
  return length;
}

}  // namespace wl
