#pragma once
// A field whose values are usually small is written as a 2-bit width class followed by the
// value in that class's width: four widths per field, chosen from what the field usually
// holds. A value is written in the narrowest class it fits; the widest class bounds it.
#include <array>
#include <cstdint>

namespace wl::protocol {

struct VarWidths {
  std::array<uint8_t, 4> bits;  // ascending, 1..32

  constexpr uint32_t Max() const { return bits[3] >= 32 ? UINT32_MAX : (uint32_t{1} << bits[3]) - 1; }
};

// Signed values travel zigzagged: 0, -1, 1, -2, ... as 0, 1, 2, 3, ...
constexpr uint32_t ZigZag(int32_t v) {
  return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(-static_cast<int32_t>(v < 0));
}
constexpr int32_t UnZigZag(uint32_t u) { return static_cast<int32_t>((u >> 1) ^ (~(u & 1) + 1)); }

}  // namespace wl::protocol
