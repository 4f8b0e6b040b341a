#pragma once
// The player at this device: steers the snake it is attached to from the local controls, in
// a fixed order each time the snake asks, the first that has something to say winning:
//   1. the keys and the gamepad (arrows or WASD, the d-pad, the left stick), while they give
//      a direction;
//   2. the mouse pointer, when it steers (PointerSteering: chosen, or by default where no
//      touch has been seen; no finger held; outside its dead zone around the head);
//   3. the on-screen control, the joystick or the free-steering arrow, through the axes
//      "Horizontal" and "Vertical" it owns, when it wrote them since the snake last asked.
// Otherwise the snake keeps the direction it was last given, so a released key or arrow
// keeps the heading. The on-screen control letting go (the joystick writes 0) clears it, and
// so does the control going away: with no steering control up (the axes not registered) the
// devices steer nothing.
//
// Sprint is the match controller's dev_SpeedUp, which the sprint control sets.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/vector2.h"
#include "snake/snake_controller.h"

namespace wl {

class PointerSteering;

// The player's sprint request as the sprint control leaves it (GameManager::dev_SpeedUp).
bool PlayerSprintRequest();

class LocalController : public Component, public SnakeController {
 public:
  PointerSteering* pointer = nullptr;  // none: the pointer does not steer

  SteeringIntent Intent(const Snake& snake) override;
  // The direction as of the last ask (x right, y up the arena; (0, 0) for none).
  Vector2 direction() const { return direction_; }

 private:
  Vector2 direction_{};       // the last direction given, (0, 0) for none
  uint64_t axesWritten_ = 0;  // the axes' last write the controller has seen
};

}  // namespace wl
