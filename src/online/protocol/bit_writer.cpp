/*
 * Appends fields to a growing byte vector, lowest bit first, in the layout BitReader expects. The
 * unused high bits of the last byte are kept zero: Bits depends on that because it ORs new bits
 * in, and Truncate restores it after a cut.
 */
#include "online/protocol/bit_writer.h"

#include <cassert>

#include "platform/core/bit_cast.h"

namespace wl::protocol {

void BitWriter::Bits(uint32_t value, int count) {
  assert(count >= 0 && count <= 32);
  assert(count == 32 || (value >> count) == 0);
  if (count == 0) return;
  // A full 32-bit field goes unmasked, since shifting a 32-bit one by 32 is undefined.
  const uint64_t masked = count == 32 ? value : value & ((uint32_t{1} << count) - 1);
  // At most 39 bits from the first free one: five bytes, OR-ed in (new bytes start at zero).
  uint64_t shifted = masked << (bitCount_ % 8);
  size_t at = bitCount_ / 8;
  bitCount_ += static_cast<size_t>(count);
  bytes_.resize((bitCount_ + 7) / 8);
  // Writing 5 in 3 bits at bit 6 gives 0x140: 0x40 goes into the current byte and 0x01 into the
  // next. Stopping at zero is enough, as new bytes are already zero.
  for (; shifted != 0; shifted >>= 8) bytes_[at++] |= static_cast<uint8_t>(shifted);
}

void BitWriter::Var(uint32_t value, const VarWidths& widths) {
  assert(value <= widths.Max());
  // Finds the narrowest class that holds the value: with widths 8, 16, 24 and 32, 300 takes class
  // 1 and costs 2 + 16 bits.
  uint32_t widthClass = 0;
  while (widthClass < 3 && widths.bits[widthClass] < 32 && (value >> widths.bits[widthClass]) != 0) ++widthClass;
  const int width = widths.bits[widthClass];
  Bits(widthClass, 2);
  Bits(width >= 32 ? value : value & ((1u << width) - 1), width);
}

void BitWriter::U64(uint64_t value) {
  Bits(static_cast<uint32_t>(value), 32);
  Bits(static_cast<uint32_t>(value >> 32), 32);
}

void BitWriter::F32(float value) { Bits(BitCast<uint32_t>(value), 32); }

void BitWriter::Bytes(std::span<const uint8_t> bytes) {
  for (const uint8_t b : bytes) Bits(b, 8);
}

void BitWriter::Text(std::string_view text, int lengthBits) {
  const size_t longest = (size_t{1} << lengthBits) - 1;
  assert(text.size() <= longest);
  const std::string_view kept = text.substr(0, longest);
  Bits(static_cast<uint32_t>(kept.size()), lengthBits);
  for (const char c : kept) Bits(static_cast<uint8_t>(c), 8);
}

void BitWriter::Truncate(size_t bitCount) {
  if (bitCount >= bitCount_) return;
  bitCount_ = bitCount;
  bytes_.resize((bitCount + 7) / 8);
  // Cutting to 11 bits keeps two bytes and the low 3 bits of the second.
  if (bitCount % 8 != 0) bytes_.back() = static_cast<uint8_t>(bytes_.back() & ((1u << (bitCount % 8)) - 1));
}

}  // namespace wl::protocol
