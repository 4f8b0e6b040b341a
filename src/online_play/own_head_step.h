#pragma once
// Your own snake's head as the client predicts it online: one server tick of the head's own
// rule, moving along its heading and then turning towards the heading asked for by the
// player's turning rule (SnakeHead::TurnedHeading), as the server's head update does.
#include <cstdint>

#include "platform/math/vector3.h"

namespace wl {

struct OwnHead {
  Vector3 position{};
  float heading = 0.0f;  // degrees, 0 along +z
};

struct OwnIntent {
  float targetHeading = 0.0f;  // degrees, as the server reads the input's heading
  bool sprint = false;
};

struct HeadTuning {
  float speed = 5.0f;
  float rotatingSpeed = 0.7f;
  int32_t sprintMultiplier = 2;
};

OwnHead StepOwnHead(const OwnHead& head, const OwnIntent& intent, const HeadTuning& tuning, float dt);

}  // namespace wl
