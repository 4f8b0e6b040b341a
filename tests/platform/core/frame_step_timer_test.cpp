#include "platform/core/frame_step_timer.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(FrameStepTimerTest, EachStepIsTheTimeSinceTheLastCappedSoAStallIsNoLeap) {
  ManualClock clock(5 * kTicksPerSecond);
  FrameStepTimer steps(clock);
  clock.AdvanceSeconds(0.02);
  EXPECT_FLOAT_EQ(steps.Next(), 0.02f);
  clock.AdvanceSeconds(90.0);  // the process was stopped
  EXPECT_FLOAT_EQ(steps.Next(), FrameStepTimer::kLongestStep);
  EXPECT_FLOAT_EQ(steps.Next(), 0.0f) << "no time has passed since";
  clock.AdvanceSeconds(3.0);
  steps.Restart();  // the window was hidden meanwhile
  clock.AdvanceSeconds(0.01);
  EXPECT_FLOAT_EQ(steps.Next(), 0.01f);
  clock.Set(0);  // a clock that went back gives no negative step
  EXPECT_FLOAT_EQ(steps.Next(), 0.0f);
}

}  // namespace
}  // namespace wl
