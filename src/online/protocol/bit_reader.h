#pragma once
// Reads what BitWriter packed. Never reads past its span: a read beyond the end yields zero
// and marks the reader failed (Truncated), and the first failure sticks, so a decoder reads
// all its fields and checks once. Decoders loop over a count only while the reader is good.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "online/protocol/decode_error.h"
#include "online/protocol/var_widths.h"

namespace wl::protocol {

class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint32_t Bits(int count);  // count 0..32
  bool Bit() { return Bits(1) != 0; }
  uint32_t Var(const VarWidths& widths);
  int32_t SignedVar(const VarWidths& widths) { return UnZigZag(Var(widths)); }
  uint64_t U64();
  // A float that must be finite (NaN and infinities fail as BadValue).
  float F32();
  // A length in `lengthBits` bits, then that many bytes; more than `maxBytes` fails as BadText
  // before any byte is kept.
  std::string Text(int lengthBits, size_t maxBytes);

  // Marks the reader failed with `error` unless it failed already.
  void Fail(DecodeError error) {
    if (error_ == DecodeError::None) error_ = error;
  }
  // Fails with BadValue unless `condition`; returns the condition.
  bool Require(bool condition) {
    if (!condition) Fail(DecodeError::BadValue);
    return condition;
  }
  bool ok() const { return error_ == DecodeError::None; }
  DecodeError error() const { return error_; }
  size_t BitsLeft() const { return bytes_.size() * 8 - bitPos_; }

  // The decoder's verdict after its last field: the first failure, or TrailingBytes when
  // more than the last byte's zero padding is left.
  DecodeError Finish();

 private:
  std::span<const uint8_t> bytes_;
  size_t bitPos_ = 0;
  DecodeError error_ = DecodeError::None;
};

}  // namespace wl::protocol
