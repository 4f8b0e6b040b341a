/*
 * Compares the ticks elapsed since construction with a share fixed there. Both readings must come
 * from one clock, so CountOn must not change while a budget is in use.
 */
#include "platform/core/frame_budget.h"

#include "platform/core/clock.h"

namespace wl {
namespace {

constinit thread_local const Clock* countedOn = nullptr;

const Clock& Counting() { return countedOn != nullptr ? *countedOn : Clock::Current(); }

}  // namespace

void FrameBudget::CountOn(const Clock* clock) { countedOn = clock; }

FrameBudget::FrameBudget(float seconds)
    : start_(Counting().NowTicks()),
      ticks_(seconds > 0.0f ? static_cast<int64_t>(static_cast<double>(seconds) * kTicksPerSecond) : 0) {}

bool FrameBudget::Allows(int done) const {
  if (done <= 0) return true;
  // A share of 0.002 s is 20,000 ticks; exactly 20,000 elapsed already refuses.
  return ticks_ > 0 && Counting().NowTicks() - start_ < ticks_;
}

}  // namespace wl
