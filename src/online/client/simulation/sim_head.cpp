/*
 * Advances a head by one step, turning first and then moving along the new heading; the result
 * depends on the arguments alone.
 */
#include "online/client/simulation/sim_head.h"

#include "platform/math/mathf.h"

namespace wl {

SimHead StepSimHead(const SimHead& head, const SimInput& input, float dt) {
  SimHead next = head;
  // With dt at 1/60 the bound is 2 degrees: from 350 towards 10 the head goes to 352.
  float turn =
      Mathf::Clamp(Mathf::DeltaAngle(head.heading, input.heading), -kSimHeadTurnDegrees * dt, kSimHeadTurnDegrees * dt);
  next.heading = Mathf::Repeat(head.heading + turn, 360.0f);
  float radians = next.heading * Mathf::Deg2Rad;
  float distance = kSimHeadSpeed * (input.sprint ? 2.0f : 1.0f) * dt;
  next.position += Vector3(Mathf::Sin(radians), 0.0f, Mathf::Cos(radians)) * distance;
  return next;
}

}  // namespace wl
