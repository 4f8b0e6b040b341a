/*
 * Turns the view size a client reports into the rectangle of the world it is sent.
 */
#include "server/area_of_interest.h"

#include <algorithm>

#include "online/protocol/quantization.h"

namespace wl::server {

AreaOfInterest AreaAround(float x, float z, const protocol::ViewSize& view, const InterestLimits& limits) {
  const float halfHeight = std::min(protocol::DequantizeViewHalfHeight(view.halfHeight), limits.largestHalfHeight);
  const float aspect = std::min(protocol::DequantizeAspect(view.aspect), limits.widestAspect);
  // At the default limits the largest area is 40 * 2.5 + 8 = 108 by 40 + 8 = 48, as half sizes.
  return {x, z, halfHeight * aspect + limits.margin, halfHeight + limits.margin};
}

}  // namespace wl::server
