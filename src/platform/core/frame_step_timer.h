#pragma once
// The game time a window's frame moves on by: the time since the frame before on a monotonic
// clock, capped, so a stall (the window dragged, the process stopped and continued) is not a
// leap in the game. The game's durations are these steps added up, as a headless run's are its
// fixed steps, so a run stopped for a minute is not a minute longer.
//
//   FrameStepTimer steps(monotonic);
//   while (running) game.Frame(steps.Next());
#include <cstdint>

#include "platform/core/clock.h"

namespace wl {

class FrameStepTimer {
 public:
  static constexpr float kLongestStep = 0.1f;

  // `clock` (not owned) must outlive the timer; the first step counts from now.
  explicit FrameStepTimer(const Clock& clock) : clock_(&clock), last_(clock.NowTicks()) {}

  // Seconds since the last call (or the last Restart), from 0 to kLongestStep.
  float Next();
  // The time since the last frame is not game time (a window coming back from being hidden).
  void Restart() { last_ = clock_->NowTicks(); }

 private:
  const Clock* clock_;
  int64_t last_;
};

}  // namespace wl
