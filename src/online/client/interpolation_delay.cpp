/*
 * Moves the delay towards its target at a limited rate.
 */
#include "online/client/interpolation_delay.h"

#include <algorithm>

namespace wl {

double InterpolationDelay::Update(double snapshotIntervalSeconds, double jitterSeconds, double latenessSeconds,
                                  double dt) {
  double spread = std::max(settings_.jitterFactor * jitterSeconds, latenessSeconds);
  double target = std::clamp(snapshotIntervalSeconds + spread, settings_.minimum, settings_.maximum);
  if (target > seconds_) {
    // With a target of 0.3 s, a delay of 0.1 s and a 0.02 s frame, the default rate gives 0.105 s;
    // min stops it overshooting.
    seconds_ = std::min(target, seconds_ + settings_.growPerSecond * dt);
  } else {
    seconds_ = std::max(target, seconds_ - settings_.shrinkPerSecond * dt);
  }
  return seconds_;
}

}  // namespace wl
