/*
 * Tests a time share for work done in pieces within a frame. Time comes from the installed Clock
 * unless CountOn names another; both choices outlast any one budget, so the test puts them back
 * before its clocks go.
 */
#include "platform/core/frame_budget.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"

namespace wl {
namespace {

TEST(FrameBudgetTest, ASharePassesOnTheClockItCountsOnAndGameTimeStandingStillLetsAllThrough) {
  ManualClock gameTime;
  Clock::Install(&gameTime);
  const FrameBudget still(0.008f);
  EXPECT_TRUE(still.Allows(0));
  EXPECT_TRUE(still.Allows(1000)) << "game time does not move within a frame";

  // A window counts on a real clock: the share runs out as it moves.
  ManualClock real;
  FrameBudget::CountOn(&real);
  const FrameBudget share(0.008f);
  EXPECT_TRUE(share.Allows(3));
  // 9 ms have passed against a share of 8 ms, so only piece 0 may still run.
  real.AdvanceSeconds(0.009);
  EXPECT_FALSE(share.Allows(4));
  EXPECT_TRUE(share.Allows(0)) << "the first piece of a frame always runs";
  EXPECT_FALSE(FrameBudget(0.0f).Allows(1)) << "no share: one piece a frame";

  FrameBudget::CountOn(nullptr);
  const FrameBudget back(0.008f);
  real.AdvanceSeconds(1.0);
  EXPECT_TRUE(back.Allows(5)) << "back on the installed clock";
  Clock::Install(nullptr);
}

}  // namespace
}  // namespace wl
