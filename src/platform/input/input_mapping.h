#pragma once
// Maps the keyboard and the gamepad onto what the game asks of them: a steering direction
// (arrows or WASD, the d-pad, or the left stick), the sprint request (Space or either Shift,
// or the South button or the right trigger) and the back request (Escape, or the East or
// Back button). Nothing here writes anywhere: the player's controller asks for the direction
// when its snake steers, which is the one place the mapping reaches the game.
#include "platform/math/vector2.h"

namespace wl {

class InputMapping {
 public:
  static constexpr float kStickDeadZone = 0.25f;
  static constexpr float kTriggerThreshold = 0.5f;

  // The direction the keys and stick give this frame: length 1, or 0 when they give none
  // (no key, opposite keys, or the stick inside its dead zone). The keys and the d-pad win
  // over the stick.
  static Vector2 direction();
  static bool sprintRequested();
  static bool backRequested();
};

}  // namespace wl
