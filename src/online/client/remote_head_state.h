#pragma once
// A remote snake's head as one snapshot gave it: the server tick it held at, where the head
// was on the ground, which way it looked, the snake's points and scale. The body is rebuilt
// from the path of the head, so the head is all that is timed.
#include <cstdint>

#include "platform/math/vector3.h"

namespace wl {

struct RemoteHeadState {
  uint32_t tick = 0;
  Vector3 position{};    // on the ground: x and z; y stays 0
  float heading = 0.0f;  // degrees about the vertical, as the head's euler y: 0 looks along +z
  int32_t points = 0;
  float scale = 1.0f;
};

// The state a fraction t of the way from a to b (t outside [0, 1] runs on along the same
// line): positions, points and scale straight, the heading along the shorter arc. Its tick is
// a's; the caller knows the moment it asked for.
RemoteHeadState Blend(const RemoteHeadState& a, const RemoteHeadState& b, float t);

}  // namespace wl
