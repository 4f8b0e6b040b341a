#pragma once
// Steering towards the mouse pointer, for the desktop: while the player's snake is in play
// and the choice is stored on, the head turns towards where the pointer is, no button held.
// A held button or a touch leaves the steering to the control under it; the keys and the
// gamepad's stick win over the pointer in the player's controller (LocalController). The
// stored choice is read each time the component is shown (with the in-game controls, at the
// start of each match).
#include <optional>

#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"

namespace wl {

class Camera;
class Snake;

class PointerSteering : public Behaviour {
 public:
  Camera* cam = nullptr;
  // Pixels around the head where the pointer steers nothing (it would spin the head).
  float deadZone = 12.0f;

  bool steering() const { return chosen_; }
  // The screen direction (length 1) from the snake's head to the pointer, when the pointer
  // steers it now: shown and chosen, the pointer moved since the match began, nothing held,
  // and the pointer outside the dead zone.
  std::optional<Vector2> Steering(const Snake& snake);

  void OnEnable() override;

 private:
  bool chosen_ = false;
  bool pointerSeen_ = false;
  Vector2 firstPointer_;
};

}  // namespace wl
