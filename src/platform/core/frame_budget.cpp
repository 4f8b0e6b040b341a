#include "platform/core/frame_budget.h"

#include "platform/core/clock.h"

namespace wl {

FrameBudget::FrameBudget(float seconds)
    : start_(Clock::Current().NowTicks()),
      ticks_(seconds > 0.0f ? static_cast<int64_t>(static_cast<double>(seconds) * kTicksPerSecond) : 0) {}

bool FrameBudget::Allows(int done) const {
  if (done <= 0) return true;
  return ticks_ > 0 && Clock::Current().NowTicks() - start_ < ticks_;
}

}  // namespace wl
