/*
 * Pins down how the buffer turns states stamped with server ticks into one sample for a drawn
 * moment. Each test pushes states, then calls the buffer's At with a fractional tick and a limit,
 * six here, on how many ticks it may run on past the newest state. The sample's dry flag tells
 * whether the moment lies beyond that newest state. Sampling also discards old states, so the
 * order of the calls matters in the last test.
 */
#include "online/client/interpolation_buffer.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

RemoteHeadState At(uint32_t tick, float x, float z, float heading = 0.0f, int32_t points = 10, float scale = 1.0f) {
  return {tick, {x, 0.0f, z}, heading, points, scale};
}

TEST(InterpolationBufferTest, BlendsBetweenTheStatesAroundTheMomentHeadingTheShortWay) {
  InterpolationBuffer buffer;
  buffer.Push(At(3, 0, 0, 350.0f, 10, 1.0f));
  buffer.Push(At(6, 3, 6, 20.0f, 40, 1.3f));
  // Tick 5 is two thirds of the way from 3 to 6: x is 3 * 2/3 = 2, points are 10 + 30 * 2/3 = 30,
  // and the heading is 350 + 30 * 2/3 = 370, which is 10.
  auto s = buffer.At(5.0, 6.0);
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->dry);
  EXPECT_FLOAT_EQ(s->state.position.x, 2.0f);
  EXPECT_FLOAT_EQ(s->state.position.z, 4.0f);
  EXPECT_NEAR(s->state.heading, 10.0f, 1e-4);  // across north, not the long way round
  EXPECT_EQ(s->state.points, 30);
  EXPECT_NEAR(s->state.scale, 1.2f, 1e-6);
}

TEST(InterpolationBufferTest, StatesComingOutOfOrderOrTwiceAreSortedIn) {
  InterpolationBuffer buffer;
  buffer.Push(At(9, 9, 0));
  buffer.Push(At(3, 3, 0));
  buffer.Push(At(6, 6, 0));
  buffer.Push(At(6, 100, 0));  // a copy of a tick held: ignored
  EXPECT_EQ(buffer.size(), 3u);
  EXPECT_EQ(buffer.newestTick(), 9u);
  // Halfway between 3 and 6. Had the copy replaced the held state, x would be 51.5.
  EXPECT_FLOAT_EQ(buffer.At(4.5, 6.0)->state.position.x, 4.5f);
  EXPECT_FLOAT_EQ(buffer.At(7.5, 6.0)->state.position.x, 7.5f);
}

TEST(InterpolationBufferTest, ALostStateIsBridgedByItsNeighbours) {
  InterpolationBuffer buffer;
  buffer.Push(At(3, 0, 0));
  buffer.Push(At(9, 6, 0));  // 6 never came
  auto s = buffer.At(6.0, 6.0);
  EXPECT_FALSE(s->dry);
  EXPECT_FLOAT_EQ(s->state.position.x, 3.0f);
}

TEST(InterpolationBufferTest, RunsDryOnAlongTheLastMotionForABoundedTimeThenHolds) {
  InterpolationBuffer buffer;
  buffer.Push(At(3, 0, 0, 90.0f));
  buffer.Push(At(6, 3, 0, 100.0f));
  auto onTime = buffer.At(6.0, 6.0);
  EXPECT_FALSE(onTime->dry);
  // Two ticks past the newest state, at the last pair's rate of 1 unit and 10/3 degrees a tick: x
  // is 3 + 2.
  auto ahead = buffer.At(8.0, 6.0);
  EXPECT_TRUE(ahead->dry);
  EXPECT_FLOAT_EQ(ahead->state.position.x, 5.0f);
  EXPECT_NEAR(ahead->state.heading, 100.0f + 20.0f / 3.0f, 1e-4);
  auto farAhead = buffer.At(60.0, 6.0);
  EXPECT_TRUE(farAhead->dry);
  EXPECT_FLOAT_EQ(farAhead->state.position.x, 9.0f);  // six ticks on, no further
}

TEST(InterpolationBufferTest, OneStateIsHeldAndNoneIsNothing) {
  InterpolationBuffer buffer;
  EXPECT_FALSE(buffer.At(3.0, 6.0));
  buffer.Push(At(6, 1, 2));
  EXPECT_FLOAT_EQ(buffer.At(3.0, 6.0)->state.position.x, 1.0f);  // before it: not dry, just early
  EXPECT_FALSE(buffer.At(3.0, 6.0)->dry);
  // A single state gives no motion to carry on, so its position is held, though the sample still
  // counts as dry.
  EXPECT_TRUE(buffer.At(9.0, 6.0)->dry);
  EXPECT_FLOAT_EQ(buffer.At(9.0, 6.0)->state.position.z, 2.0f);
}

TEST(InterpolationBufferTest, StaysBoundedLettingGoOfWhatTheDrawnMomentHasPassed) {
  InterpolationBuffer buffer;
  for (uint32_t t = 3; t <= 3 * 100; t += 3) buffer.Push(At(t, static_cast<float>(t), 0));
  EXPECT_EQ(buffer.size(), InterpolationBuffer::kCapacity);
  EXPECT_EQ(buffer.newestTick(), 300u);
  buffer.Push(At(30, -1, 0));  // older than all of a full buffer
  EXPECT_EQ(buffer.size(), InterpolationBuffer::kCapacity);
  // Between 288 and 291. This call is what shrinks the buffer: 288, 291, 294, 297 and 300 remain,
  // the five allowed below.
  EXPECT_FLOAT_EQ(buffer.At(290.0, 6.0)->state.position.x, 290.0f);
  EXPECT_LE(buffer.size(), 5u);  // kept: the pair around 290 and what is newer
  // A later moment still finds its pair, 291 and 294, after the discarding.
  EXPECT_FLOAT_EQ(buffer.At(291.5, 6.0)->state.position.x, 291.5f);
}

}  // namespace
}  // namespace wl
