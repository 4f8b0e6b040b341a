#pragma once
// Counters that travel as their low 16 bits (an input's sequence, the tick it acknowledges)
// are widened by the receiver against a full counter it knows is near: 16 bits cover 18
// minutes of ticks at 60 a second, far more than any sender runs ahead or behind.
#include <cstdint>

namespace wl::protocol {

// The 32-bit counter nearest `reference` whose low 16 bits are `low` (modulo 2^32).
constexpr uint32_t WidenCounter(uint16_t low, uint32_t reference) {
  const uint16_t referenceLow = static_cast<uint16_t>(reference);
  const auto ahead = static_cast<int16_t>(static_cast<uint16_t>(low - referenceLow));
  return reference + static_cast<uint32_t>(static_cast<int32_t>(ahead));
}

}  // namespace wl::protocol
