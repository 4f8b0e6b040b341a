#pragma once
// A snake's look as it travels: what the look screen lets a player choose, so other people
// see the snake as its player dressed it. The rings are the colours the player picked from the
// palette picture (any colour, so sent as bytes, not as an index); a computer snake's colour
// template travels as its first three colours.
#include <array>
#include <cstdint>

#include "online/protocol/protocol_limits.h"
#include "platform/math/color.h"
#include "platform/math/mathf.h"

namespace wl::protocol {

struct Rgb {
  uint8_t r = 255, g = 255, b = 255;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A game colour as it travels (alpha dropped), and back (opaque).
inline Rgb RgbOf(Color c) {
  const auto byte = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b)};
}
inline Color ColorOf(Rgb c) {
  return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f, 1.0f};
}

struct SnakeLook {
  uint8_t ringCount = 1;  // 1..kMaxRings; a ring not in use wears ring 1's colour
  std::array<Rgb, kMaxRings> rings{};
  uint8_t transparency = 0;  // QuantizeTransparency: 0 opaque
  int16_t mask = -1;         // the mask catalogue's number (masks, hats, smileys); -1 none
  friend bool operator==(const SnakeLook&, const SnakeLook&) = default;
};

// The largest mask number a look may carry.
inline constexpr int16_t kMaxMaskNumber = 254;

}  // namespace wl::protocol
