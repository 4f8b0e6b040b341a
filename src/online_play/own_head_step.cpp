/*
 * Builds the next head from the old one by value, keeping no state between ticks.
 */
#include "online_play/own_head_step.h"

#include "platform/math/quaternion.h"
#include "snake/constants.h"
#include "snake/snake_head.h"

namespace wl {

OwnHead StepOwnHead(const OwnHead& head, const OwnIntent& intent, const HeadTuning& tuning, float dt) {
  const float multiplier = intent.sprint ? static_cast<float>(tuning.sprintMultiplier) : 1.0f;
  const Vector3 forward = Quaternion::Euler(0.0f, head.heading, 0.0f) * Vector3::forward();
  OwnHead next;
  // Moves along the heading from before this tick's turn; at the default tuning, sprinting for 0.1
  // s covers 5 * 0.1 * 2 = 1 unit.
  next.position = head.position + forward * tuning.speed * dt * multiplier;
  // Sprint leaves the turn step unscaled, so a sprinting snake curves wider.
  const float step = tuning.rotatingSpeed * SnakeHead::kTurnDegreesPerSecond * dt;
  next.heading = SnakeHead::TurnedHeading(Constants::GetPlusAngle(head.heading), intent.targetHeading, step);
  return next;
}

}  // namespace wl
