#pragma once
// Packs fields into bytes, least significant bit first within each byte. What the encoders
// write is theirs to keep in range: a value wider than its field is a fault of the caller
// (asserted in debug builds, cut to the field's width otherwise).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "online/protocol/var_widths.h"

namespace wl::protocol {

class BitWriter {
 public:
  void Bits(uint32_t value, int count);  // count 0..32
  void Bit(bool value) { Bits(value ? 1u : 0u, 1); }
  void Var(uint32_t value, const VarWidths& widths);
  void SignedVar(int32_t value, const VarWidths& widths) { Var(ZigZag(value), widths); }
  void U64(uint64_t value);
  void F32(float value);
  // Each byte as 8 bits (the writer is not kept byte-aligned).
  void Bytes(std::span<const uint8_t> bytes);
  // A length in `lengthBits` bits, then the bytes (no more than the length can count).
  void Text(std::string_view text, int lengthBits);

  size_t BitCount() const { return bitCount_; }
  size_t ByteCount() const { return (bitCount_ + 7) / 8; }
  // Drops everything written after the first `bitCount` bits (to take back a field that did
  // not fit); the padding bits of the last byte are zero again.
  void Truncate(size_t bitCount);
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
  size_t bitCount_ = 0;
};

}  // namespace wl::protocol
