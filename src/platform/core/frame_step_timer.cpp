/*
 * Turns clock ticks between calls into a clamped step; time beyond the cap is dropped, not carried
 * over.
 */
#include "platform/core/frame_step_timer.h"

#include <algorithm>

namespace wl {

float FrameStepTimer::Next() {
  const int64_t now = clock_->NowTicks();
  const auto seconds = static_cast<double>(now - last_) / static_cast<double>(kTicksPerSecond);
  last_ = now;
  return std::clamp(static_cast<float>(seconds), 0.0f, kLongestStep);
}

}  // namespace wl
