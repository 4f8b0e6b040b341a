#pragma once
// Steering towards the mouse pointer, for the desktop: while the player's snake is in play
// and the pointer steers (PointerSteeringChosen: the stored choice, else on while no touch has
// been seen), the head turns towards where the pointer is, measured from the head on the
// screen, and the left button held sprints. A finger held leaves the steering to the control
// under it; the keys and the gamepad's stick win over the pointer in the player's controller
// (LocalController).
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

  // Shown (in a match) and chosen.
  bool steering() const;
  // The screen direction (length 1) from the snake's head to the pointer, when the pointer
  // steers it now: steering, the pointer moved since the match began, no finger held, and the
  // pointer outside the dead zone.
  std::optional<Vector2> Steering(const Snake& snake);
  // Steering, and the mouse's button held.
  bool sprintHeld() const;

  void OnEnable() override;

 private:
  bool pointerSeen_ = false;
  Vector2 firstPointer_;
};

}  // namespace wl
