#pragma once
// The simulator's stand-in for a snake's head, stepped alike on the fake server and in the
// client's prediction, as the game's own head step will be online: it turns towards the
// heading it is given at a bounded rate, the shorter way, then moves forward at the game's
// snake speed (twice that sprinting).
#include "platform/math/vector3.h"

namespace wl {

struct SimHead {
  Vector3 position{};
  float heading = 0.0f;  // degrees, 0 along +z, 90 along +x
};

struct SimInput {
  float heading = 0.0f;  // degrees
  bool sprint = false;
};

inline constexpr float kSimHeadSpeed = 5.0f;          // world units a second
inline constexpr float kSimHeadTurnDegrees = 120.0f;  // a second

SimHead StepSimHead(const SimHead& head, const SimInput& input, float dt);

}  // namespace wl
