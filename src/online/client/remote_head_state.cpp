/*
 * Mixes two head states field by field, with no clamp on t.
 */
#include "online/client/remote_head_state.h"

#include "platform/math/mathf.h"

namespace wl {

RemoteHeadState Blend(const RemoteHeadState& a, const RemoteHeadState& b, float t) {
  RemoteHeadState s = a;
  s.position = Vector3::LerpUnclamped(a.position, b.position, t);
  // From 350 to 10 the turn is +20, so halfway gives 360, which wraps to 0.
  s.heading = Mathf::Repeat(a.heading + Mathf::DeltaAngle(a.heading, b.heading) * t, 360.0f);
  s.points = Mathf::RoundToInt(Mathf::LerpUnclamped(static_cast<float>(a.points), static_cast<float>(b.points), t));
  s.scale = Mathf::LerpUnclamped(a.scale, b.scale, t);
  return s;
}

}  // namespace wl
