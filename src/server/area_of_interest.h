#pragma once
// A client's area of interest: the rectangle its camera shows around its snake's head, widened
// by a margin so what is about to come into sight has already arrived. Only what lies in it is
// sent, and no client may widen it past the largest view the game has: a bigger view asked
// for is cut to that.
#include <cstddef>
#include <cstdint>

#include "online/protocol/messages.h"

namespace wl::server {

struct AreaOfInterest {
  float centreX = 0, centreZ = 0;
  float halfWidth = 0, halfHeight = 0;

  bool Contains(float x, float z) const {
    return x >= centreX - halfWidth && x <= centreX + halfWidth && z >= centreZ - halfHeight &&
           z <= centreZ + halfHeight;
  }
};

struct InterestLimits {
  float largestHalfHeight = 40.0f;  // a sprinting big snake's camera, zoomed out
  float widestAspect = 2.5f;        // a wide desktop window
  float margin = 8.0f;              // world units past the view's edge
  // The nearest snakes and pellets only: a crowded view stays within the downstream budget.
  size_t maxSnakes = 80;
  size_t maxPellets = 400;
};

// The area a client with `view` sees around (x, z).
AreaOfInterest AreaAround(float x, float z, const protocol::ViewSize& view, const InterestLimits& limits);

}  // namespace wl::server
