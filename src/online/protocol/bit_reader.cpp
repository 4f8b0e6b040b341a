#include "online/protocol/bit_reader.h"

#include <algorithm>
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
  uint32_t value = 0;
  for (int done = 0; done < count;) {
    const size_t bitInByte = bitPos_ % 8;
    const int take = std::min(count - done, static_cast<int>(8 - bitInByte));
    const uint32_t chunk = (static_cast<uint32_t>(bytes_[bitPos_ / 8]) >> bitInByte) & ((1u << take) - 1);
    value |= chunk << done;
    done += take;
    bitPos_ += static_cast<size_t>(take);
  }
  return value;
}

uint32_t BitReader::Var(const VarWidths& widths) {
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
