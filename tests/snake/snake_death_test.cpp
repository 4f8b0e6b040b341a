/*
 * Kills snakes in a small simulated arena and checks what each death leaves behind: the pellets,
 * the fading body, the snake handed back to its pool and, for the player, the game-over screen.
 * Most tests spawn a snake, let it grow to full length and then call DeathRoutine or steer it into
 * a body. Growing comes first because pellets are counted per piece and a fresh snake has no full
 * body yet. Pellets exist as soon as DeathRoutine returns, while a normal fade and the game over
 * need further frames, so those tests keep stepping and count frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "food/food.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"
#include "support/snake_world.h"

namespace wl {
namespace {

// Height is left out because Remains checks it separately.
float DistanceXZ(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Kills `s` and returns its remains, checking each pellet lies on the ground within 3 units of
// the piece it came from.
std::vector<Food*> Remains(SnakeWorld& w, Snake* s) {
  // Positions are copied before the death, so the comparison does not depend on what happens to
  // the pieces afterwards.
  std::vector<Vector3> at;
  for (Piece* p : s->snakePieces) at.push_back(p->transform()->position());
  size_t before = w.LivePellets().size();
  s->DeathRoutine();
  std::vector<Food*> all = w.LivePellets();
  // Relies on LivePellets listing new pellets after the old ones: everything past the old count
  // belongs to this death, and pellet i is matched with piece i.
  std::vector<Food*> remains(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  EXPECT_EQ(remains.size(), at.size());
  // A wrong count does not stop the helper, so the loop is bounded by both lists.
  for (size_t i = 0; i < remains.size() && i < at.size(); ++i) {
    Vector3 p = remains[i]->transform()->position();
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_LE(DistanceXZ(p, at[i]), 3.0f + 1e-4f) << "pellet " << i;
  }
  return remains;
}

TEST(SnakeDeathTest, SmallSnakeLeavesOnePelletPerPieceWorthSixToEight) {
  // Counts pellets by value over six seeds of three pellets each, 18 in all. The map is sorted, so
  // its first and last keys are the smallest and largest value; three distinct keys then mean 6, 7
  // and 8 all occurred.
  std::map<int, int> powers;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SnakeWorld w(SnakeWorldOptions().Seed(seed));
    Snake* s = w.SpawnComputer({10, 0, 0}, 50);
    w.StepUntilGrown(s);
    ASSERT_EQ(s->snakePieces.size(), 3u);
    for (Food* f : Remains(w, s)) {
      // Checked before the cast to int, which would hide a fraction.
      EXPECT_EQ(f->foodValue, std::floor(f->foodValue));
      powers[static_cast<int>(f->foodValue)]++;
    }
  }
  EXPECT_EQ(powers.begin()->first, 6);
  EXPECT_EQ(powers.rbegin()->first, 8);
  EXPECT_EQ(powers.size(), 3u);
}

TEST(SnakeDeathTest, BigSnakeSharesAreCutToTwenty) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 10000);
  w.StepUntilGrown(s);
  ASSERT_EQ(s->snakePieces.size(), 201u);
  int twenties = 0;
  for (Food* f : Remains(w, s)) {
    EXPECT_GE(f->foodValue, 17.0f);
    EXPECT_LE(f->foodValue, 20.0f);
    if (f->foodValue == 20.0f) ++twenties;
  }
  // 201 / 2 is 100 in whole numbers, so at least 101 pellets must be worth exactly 20.
  EXPECT_GT(twenties, 201 / 2);
}

TEST(SnakeDeathTest, SharesOfNothingStillLeavePelletsOfOne) {
  SnakeWorld w;
  Snake* s = w.SpawnPlayer({0, 0, 0}, 100000);
  // 300 pieces is the longest a body gets. The points are lowered only afterwards and the death
  // follows without a frame between, so the body has no time to shrink.
  w.StepUntil([&] { return s->snakePieces.size() == 300; }, 2000);
  s->points = 100;  // 50 / 300 and 33 / 300 are both 0
  for (Food* f : Remains(w, s)) EXPECT_EQ(f->foodValue, 1.0f);
}

TEST(SnakeDeathTest, BodyFadesFromTheSecondPieceForHalfASecondThenGoesBackToThePool) {
  SnakeWorld w;
  Snake* s = w.SpawnComputer({10, 0, 0}, 200);
  w.StepUntilGrown(s);
  s->DeathRoutine();
  EXPECT_FALSE(s->mask->activeSelf());
  EXPECT_FALSE(s->hat->activeSelf());
  SpriteRenderer* head = s->snakeHead->spriteRenderer;
  int frames = 0;
  // Starting at full opacity makes the first frame of the fade already have to lower it.
  float lastAlpha = 1.0f;
  // The limit of 120 frames ends the loop if the snake never goes inactive; the count check below
  // then fails.
  while (s->gameObject()->activeSelf() && frames < 120) {
    w.StepFrame();
    ++frames;
    // The snake can switch off during the step, and its colours are no longer part of the fade by
    // then.
    if (!s->gameObject()->activeSelf()) break;
    EXPECT_LT(head->color.a, lastAlpha);
    lastAlpha = head->color.a;
    EXPECT_EQ(s->snakePieces[0]->spriteRenderer->color.a, 1.0f);
    for (size_t i = 1; i < s->snakePieces.size(); ++i)
      EXPECT_EQ(s->snakePieces[i]->spriteRenderer->color.a, head->color.a);
    EXPECT_EQ(s->snakeHead->gameObject()->tag, "Untagged");
  }
  // Half a second is 30 frames at 60 a second, with two frames of leeway.
  EXPECT_NEAR(frames, 30, 2);
  EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_EQ(w.pool->notUsedSnakes.back(), s->gameObject());
}

TEST(SnakeDeathTest, FarFromTheCameraOrOnARestartTheSnakeGoesAtOnceUnfaded) {
  for (bool restart : {false, true}) {
    SnakeWorld w;
    Snake* s = w.SpawnComputer({10, 0, 0}, 200);
    w.StepUntilGrown(s);
    if (restart) {
      s->isRestartDeath = true;
    } else {
      // The snake is near x = 10, so this leaves the camera roughly 390 units away.
      w.camera->transform()->SetPosition({400, 50, 0});
    }
    // A negative start value fails the check below if the death never ran.
    float tailAlpha = -1.0f;
    w.DuringFrame([&] {
      // The tail is fetched before the death, while the body still lists it.
      Piece* tail = s->snakePieces.back();
      s->DeathRoutine();
      tailAlpha = tail->spriteRenderer->color.a;  // removed, but freed only at the end of the frame
    });
    EXPECT_FALSE(s->gameObject()->activeSelf()) << restart;
    EXPECT_EQ(s->snakeHead->spriteRenderer->color.a, 1.0f) << restart;
    EXPECT_EQ(tailAlpha, 1.0f) << restart;
    // 200 points make ten pieces, and skipping the fade does not skip their pellets.
    EXPECT_EQ(w.LivePellets().size(), 10u) << restart;
  }
}

TEST(SnakeDeathTest, PlayersDeathReachesTheGameOverAboutSevenTenthsOfASecondLater) {
  SnakeWorld w;
  Snake* me = w.SpawnPlayer({0, 0, 0}, 100);
  Snake* bot = w.SpawnComputer({20, 0, 0}, 300);
  w.StepUntilGrown(me);
  w.StepUntilGrown(bot);
  Vector3 body = bot->snakePieces[3]->transform()->position();
  SnakeWorld::PlaceHead(me, body + Vector3{0.3f, 0, 0}, 90);
  w.StepFrame();
  ASSERT_TRUE(me->dieing);
  // Counting starts after the frame of the collision, so the result is the wait from the death to
  // the canvas.
  int frames = 0;
  while (!w.gameOverCanvas->activeSelf() && frames < 120) {
    w.StepFrame();
    ++frames;
  }
  EXPECT_NEAR(frames * SnakeWorld::kFrameTime, 0.7f, 0.05f);
  EXPECT_TRUE(w.Logged("Inside fade death"));
  EXPECT_TRUE(w.Logged("GameOver here....."));  // the match controller's game-over event ran
  EXPECT_FALSE(me->gameObject()->activeSelf());
  EXPECT_FALSE(w.gm->isPlayerActive);
}

TEST(SnakeDeathTest, PlayersRestartDeathSkipsTheWait) {
  SnakeWorld w;
  Snake* me = w.SpawnPlayer({0, 0, 0}, 100);
  w.StepUntilGrown(me);
  me->isRestartDeath = true;
  // The canvas must be up by the end of the very frame in which the player dies.
  w.DuringFrame([&] { me->DeathRoutine(); });
  EXPECT_TRUE(w.gameOverCanvas->activeSelf());
  EXPECT_FALSE(me->gameObject()->activeSelf());
}

TEST(SnakeDeathTest, PlayersDeathInADuelGoesToTheDuelAtOnce) {
  SnakeWorld w;
  w.gm->isDuelModeOn = true;
  Snake* me = w.SpawnPlayer({0, 0, 0}, 100);
  // StepUntilGrown cannot be used yet, because a duel snake is not loaded until the duel starts.
  ASSERT_TRUE(w.StepUntil([&] { return me->isSnakePieceSpawn; }, 120));
  w.StepSeconds(0.5f);
  EXPECT_FALSE(me->isLoaded);  // a duel snake waits for the duel start
  me->isLoaded = true;         // the duel start
  w.StepUntilGrown(me);
  size_t pieces = me->snakePieces.size();
  ASSERT_GT(pieces, 0u);
  me->DeathRoutine();
  EXPECT_TRUE(w.Logged("Inside isduelon and isplayer"));
  EXPECT_TRUE(w.pool->isPlayerDead);
  EXPECT_EQ(me->points, 0);
  EXPECT_EQ(w.LivePellets().size(), pieces);
  EXPECT_FALSE(me->mask->activeSelf());
  // A full second is longer than the usual wait of 0.7 seconds, so an ordinary game over would
  // have shown by now.
  w.StepSeconds(1);
  EXPECT_FALSE(w.gameOverCanvas->activeSelf());
  EXPECT_FALSE(w.Logged("Inside fade death"));
}

TEST(SnakeDeathTest, ABodyThatKeepsGrowingWhileItFadesStaysHarmless) {
  SnakeWorld w;
  Snake* s = w.SpawnComputer({10, 0, 0}, 600);
  // Stops at three pieces, far short of the length for 600 points, so the death catches the snake
  // while it is still growing.
  w.StepUntil([&] { return s->snakePieces.size() >= 3; }, 600);
  s->DeathRoutine();
  size_t atDeath = s->snakePieces.size();
  w.StepFrames(20);
  ASSERT_GT(s->snakePieces.size(), atDeath);  // the length rule still runs during the fade
  for (Piece* p : s->snakePieces) EXPECT_FALSE(p->sc->enabled());
}

TEST(SnakeDeathTest, NextLifeStartsCleanAfterADeath) {
  // With a single pooled snake, the second spawn has to reuse the one that died, along with any
  // state left over.
  SnakeWorld w(SnakeWorldOptions().Pool(1));
  Snake* s = w.SpawnComputer({10, 0, 0}, 200);
  w.StepUntilGrown(s);
  s->DeathRoutine();
  // Outlasts the half-second fade, so the snake is back in the pool before the next spawn.
  w.StepSeconds(1);
  ASSERT_FALSE(s->gameObject()->activeSelf());
  Snake* again = w.SpawnComputer({-10, 0, 0}, 100);
  ASSERT_EQ(again, s);  // the only snake of the pool
  EXPECT_FALSE(s->dieing);
  EXPECT_FALSE(s->isRestartDeath);
  EXPECT_EQ(s->snakeHead->gameObject()->tag, "Snake");
  EXPECT_TRUE(s->snakeHead->sc->enabled());
  w.StepUntilGrown(s);
  EXPECT_EQ(s->snakePieces.size(), 5u);
}

}  // namespace
}  // namespace wl
