#pragma once
// The player's name key and the heading helpers the player's turning rule is built on.
// Headings are degrees about the vertical axis.
#include <string_view>

namespace wl {

class Constants {
 public:
  static constexpr std::string_view prefstr_Username = "PlayerName";

  // One correction only: a negative angle gains 360 once, anything else is kept as it is,
  // so -360..360 maps into 0..360 but 360 and above are left alone.
  static constexpr float GetPlusAngle(float ang) { return ang < 0.0f ? ang + 360.0f : ang; }
  // Turning from astart towards increasing angles, a1 lies at least as far as a2.
  static constexpr bool IsBig(float a1, float a2, float astart) {
    return GetPlusAngle(a1 - astart) >= GetPlusAngle(a2 - astart);
  }
  // The same, turning towards decreasing angles.
  static constexpr bool IsSmall(float a1, float a2, float astart) {
    return GetPlusAngle(astart - a1) >= GetPlusAngle(astart - a2);
  }
};

}  // namespace wl
