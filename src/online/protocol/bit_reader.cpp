/*
 * Pulls fields of up to 32 bits out of a byte span, lowest bit first. The other reads are built on
 * Bits, which checks for an earlier failure and for enough bits before it touches a byte, so a
 * failed reader stays where it is and yields zeros.
 */
#include "online/protocol/bit_reader.h"

#include <cmath>

#include "platform/core/bit_cast.h"

namespace wl::protocol {

uint32_t BitReader::Bits(int count) {
  if (!ok()) return 0;
  if (count < 0 || count > 32) {
    Fail(DecodeError::BadValue);
    return 0;
  }
  if (static_cast<size_t>(count) > BitsLeft()) {
    Fail(DecodeError::Truncated);
    return 0;
  }
  if (count == 0) return 0;
  // The bytes the field touches (at most five), then the field out of them.
  const size_t first = bitPos_ / 8, last = (bitPos_ + static_cast<size_t>(count) - 1) / 8;
  uint64_t window = 0;
  // Loads from the last byte down, so the first byte ends up lowest. A 12-bit field at bit 6 spans
  // bytes 0 to 2 and is then shifted right by 6.
  for (size_t i = last + 1; i-- > first;) window = (window << 8) | bytes_[i];
  const uint64_t mask = (uint64_t{1} << count) - 1;
  const auto value = static_cast<uint32_t>((window >> (bitPos_ % 8)) & mask);
  bitPos_ += static_cast<size_t>(count);
  return value;
}

uint32_t BitReader::Var(const VarWidths& widths) {
  // Two bits pick one of four widths; a failed read gives 0, so the index stays in range.
  const uint32_t widthClass = Bits(2);
  return Bits(widths.bits[widthClass]);
}

uint64_t BitReader::U64() {
  const uint64_t low = Bits(32);
  const uint64_t high = Bits(32);
  return low | (high << 32);
}

float BitReader::F32() {
  const float value = BitCast<float>(Bits(32));
  if (!std::isfinite(value)) {
    Fail(DecodeError::BadValue);
    return 0.0f;
  }
  return value;
}

std::string BitReader::Text(int lengthBits, size_t maxBytes) {
  const size_t length = Bits(lengthBits);
  if (length > maxBytes) Fail(DecodeError::BadText);
  if (length * 8 > BitsLeft()) Fail(DecodeError::Truncated);
  // Leaves before the string is allocated. A length both over the bound and past the end reports
  // BadText, as the first failure sticks.
  if (!ok()) return {};
  std::string text(length, '\0');
  for (char& c : text) c = static_cast<char>(Bits(8));
  return text;
}

DecodeError BitReader::Finish() {
  if (!ok()) return error_;
  if (BitsLeft() >= 8) return DecodeError::TrailingBytes;
  if (BitsLeft() > 0 && Bits(static_cast<int>(BitsLeft())) != 0) return DecodeError::TrailingBytes;
  return DecodeError::None;
}

}  // namespace wl::protocol
