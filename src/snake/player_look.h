#pragma once
// What the snakes need of the player's look: the colours the player's snake is drawn with,
// and ring 1's colour, which every smiley mask is tinted with. The look keeper above (the
// look preview, `LooknFeelDisplay`) holds these fields and is current while it lives, so the
// snakes read the player's look without reaching up to the look screens.
#include "platform/math/color.h"

namespace wl {

class ColorTemplate;

class PlayerLook {
 public:
  // The look of the match this thread steps; nullptr when there is none.
  static PlayerLook* Current();
  static void SetCurrent(PlayerLook* look);

  Color color1 = Color::white();
  ColorTemplate* selectedColorTemplate = nullptr;  // holds at least three colours

 protected:
  PlayerLook() = default;
  ~PlayerLook() = default;
  PlayerLook(const PlayerLook&) = delete;
  PlayerLook& operator=(const PlayerLook&) = delete;
};

}  // namespace wl
