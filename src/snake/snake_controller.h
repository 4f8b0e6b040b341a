#pragma once
// Whatever steers a snake: the player at this device, the pilot of an unattended run, the
// computer steering, a script in a test, a player across the network. A snake holds one
// (`Snake::controller`) and asks it when it steers (its head's update, once a frame) and when
// it decides whether to sprint (each physics step); the controller answers from its present
// state. The snake neither owns it nor knows which kind it is.
#include "snake/steering_intent.h"

namespace wl {

class Snake;

class SnakeController {
 public:
  SnakeController() = default;
  SnakeController(const SnakeController&) = delete;
  SnakeController& operator=(const SnakeController&) = delete;
  virtual ~SnakeController() = default;

  virtual SteeringIntent Intent(const Snake& snake) = 0;
};

}  // namespace wl
