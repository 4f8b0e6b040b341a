#pragma once
// What a snake's controller wants of it this frame: a heading on the ground, or none (the
// head keeps turning towards what it last aimed at), and whether to sprint.
#include "platform/math/vector3.h"

namespace wl {

struct SteeringIntent {
  bool hasHeading = false;
  // A ground-plane direction, x right, z forward; not necessarily of length 1. A player's
  // head turns to its angle; a computer head looks along it as given, so the computer
  // steering hands over its vector untouched (its height included) and turns bit for bit
  // as it always has.
  Vector3 heading{};
  bool sprint = false;
};

}  // namespace wl
