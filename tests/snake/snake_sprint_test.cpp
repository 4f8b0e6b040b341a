/*
 * The tests switch sprinting on and follow what it does to points, speed and glow over counted
 * frames. A player sprints through the game manager's flag and pays in points, while a computer
 * snake sprints through its steering module and pays nothing. Each test lets the snake grow fully
 * first, so that growth does not disturb the measurement.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "population/ai.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/snake_world.h"

namespace wl {
namespace {

// Frames (since the start of the record) at which the points fell, and by how much.
struct Charges {
  std::vector<int> frames;
  std::vector<int> amounts;
};

// Compares the points after each frame with those of the frame before. A rise only moves the mark,
// and two charges within one frame would be recorded as a single larger one.
Charges Record(SnakeWorld& w, Snake* s, int frames) {
  Charges c;
  int last = s->points;
  for (int f = 0; f < frames; ++f) {
    w.StepFrame();
    if (s->points < last) {
      c.frames.push_back(f);
      c.amounts.push_back(last - s->points);
    }
    last = s->points;
  }
  return c;
}

TEST(SnakeSprintTest, PlayerPaysFivePointsEveryQuarterSecondDownToSixty) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 100);
  w.StepUntilGrown(s);
  w.gm->dev_SpeedUp = true;
  Charges c = Record(w, s, 180);
  // The 180 frames last three seconds, enough for about 12 charges, so stopping at 8 shows that
  // the limit ended the sprint and not the end of the recording.
  ASSERT_EQ(c.frames.size(), 8u);  // 100 -> 60 in steps of 5
  for (int amount : c.amounts) EXPECT_EQ(amount, 5);
  // Charges keep the routine's own 0.25 s rhythm: 15 frames apart at 1/60 s.
  for (size_t i = 1; i < c.frames.size(); ++i) EXPECT_NEAR(c.frames[i] - c.frames[i - 1], 15, 1);
  EXPECT_EQ(s->points, 60);
  EXPECT_EQ(s->speedMultiplier, 1);  // 60 is not enough to sprint
}

TEST(SnakeSprintTest, NeverTakesThePlayerBelowFiftySix) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 61);
  w.StepUntilGrown(s);
  w.gm->dev_SpeedUp = true;
  w.StepFrame();
  int lowest = s->points;
  for (int f = 0; f < 120; ++f) {
    w.StepFrame();
    lowest = std::min(lowest, s->points);
  }
  // Sprinting needs more than 60 points, so 61 still allows one charge of 5. That leaves 56, from
  // which no further charge follows.
  EXPECT_EQ(lowest, 56);
  EXPECT_EQ(s->speedMultiplier, 1);
}

TEST(SnakeSprintTest, SprintDoublesTheHeadSpeedAndFollowFactor) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 5000);
  w.StepUntilGrown(s);
  Transform* head = s->snakeHead->transform();
  Vector3 a = head->position();
  w.StepSeconds(1);
  EXPECT_NEAR(Vector3::Distance(a, head->position()), 5.0f, 0.1f);
  w.gm->dev_SpeedUp = true;
  // One frame lets the doubled speed take effect before the start position is read.
  w.StepFrame();
  a = head->position();
  w.StepSeconds(1);
  EXPECT_NEAR(Vector3::Distance(a, head->position()), 10.0f, 0.2f);
  EXPECT_EQ(s->speedMultiplier, 2);
  EXPECT_FLOAT_EQ(s->MOVlerpTime, 0.25f);
}

TEST(SnakeSprintTest, ComputerSnakesSprintForFree) {
  SnakeWorld w;
  Snake* s = w.SpawnComputer({5, 0, 5}, 300);
  w.StepUntilGrown(s);
  SnakeWorld::SteeringOf(s)->sprint = true;
  int before = s->points;
  w.StepSeconds(2);
  EXPECT_EQ(s->speedMultiplier, 2);
  // A player would pay about 40 points in the same two seconds.
  EXPECT_EQ(s->points, before);
  EXPECT_FLOAT_EQ(s->MOVlerpTime, 0.21f);
}

TEST(SnakeSprintTest, ComeBackWithoutAChargeForTheLastLifesSprint) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 300);
  w.StepUntilGrown(s);
  w.gm->dev_SpeedUp = true;
  w.StepFrames(3);
  ASSERT_EQ(s->speedMultiplier, 2);
  // Taken out mid-sprint and sent back in with 300 points, as a continue does.
  s->gameObject()->SetActive(false);
  w.gm->lastSnakePoints = 300;
  s->gameObject()->SetActive(true);
  // The points come back from lastSnakePoints; a charge carried over from the earlier sprint would
  // leave 295.
  EXPECT_EQ(s->points, 300);
  EXPECT_FALSE(w.gm->dev_SpeedUp);
}

TEST(SnakeSprintTest, GlowFadesInWhileSprintingAndGoesOutAfter) {
  SnakeWorld w;
  Snake* s = w.SpawnComputer({5, 0, 5}, 300);
  w.StepUntilGrown(s);
  SpriteRenderer* glow = s->snakePieces[4]->glow;
  EXPECT_FALSE(glow->gameObject()->activeSelf());
  SnakeWorld::SteeringOf(s)->sprint = true;
  // 0.3 s is 18 frames, enough for the whole fade, so the alpha is checked at its end value and
  // not on the way.
  w.StepSeconds(0.3f);
  EXPECT_TRUE(s->isGlowing);
  EXPECT_EQ(s->GlowAlpha, 1.0f);
  EXPECT_TRUE(glow->gameObject()->activeSelf());
  EXPECT_EQ(glow->color.a, 1.0f);
  SnakeWorld::SteeringOf(s)->sprint = false;
  w.StepSeconds(0.3f);
  EXPECT_FALSE(s->isGlowing);
  EXPECT_EQ(s->GlowAlpha, 0.0f);
  EXPECT_FALSE(glow->gameObject()->activeSelf());
}

}  // namespace
}  // namespace wl
