#pragma once
// What steers another player's snake on this screen: nothing but the server. Its head is
// placed from the snapshots each frame, so the controller asks for no heading, only whether
// the snake sprints (the body follows tighter then, as it does in the server's match).
#include "snake/snake_controller.h"

namespace wl {

class RemoteSnakeController final : public SnakeController {
 public:
  bool sprint = false;
  SteeringIntent Intent(const Snake&) override { return {false, {}, sprint}; }
};

}  // namespace wl
