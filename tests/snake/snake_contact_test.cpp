#include <gtest/gtest.h>

#include "food/food.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/snake_world.h"

namespace wl {
namespace {

// Two grown snakes far apart, heads facing +Z.
class SnakeContactTest : public ::testing::Test {
 protected:
  void Grow(Snake* s) { w.StepUntilGrown(s); }
  // Puts a's head one step short of b's head, facing it, so they meet in the next step.
  void HeadOn(Snake* a, Snake* b) {
    SnakeWorld::PlaceHead(b, {40, 0, 40}, 180);
    SnakeWorld::PlaceHead(a, {40, 0, 39.2f}, 0);
  }
  // Puts a's head onto piece `index` of b.
  void OntoBody(Snake* a, Snake* b, size_t index) {
    Vector3 at = b->snakePieces[index]->transform()->position();
    SnakeWorld::PlaceHead(a, at + Vector3{0.3f, 0, 0}, 90);
  }
  SnakeWorld w;
};

TEST_F(SnakeContactTest, EatingAddsThirteenTenthsOfThePowerRoundedToEven) {
  Snake* me = w.SpawnPlayer({0, 0, 0}, 100);
  Grow(me);
  struct Case {
    float power;
    int gain;
  };
  const Case cases[] = {{2, 3}, {2.5f, 3}, {5, 6}, {15, 20}, {20, 26}};
  for (const Case& c : cases) {
    Transform* head = me->snakeHead->transform();
    Food* pellet = w.DropPellet(head->position() + head->forward() * 0.4f, c.power);
    int before = me->points;
    w.StepFrame();
    EXPECT_EQ(me->points - before, c.gain) << "power " << c.power;
    EXPECT_TRUE(pellet->beingEat);
    EXPECT_FALSE(pellet->col->enabled());
    w.StepFrames(2);  // the pellet is no longer found
    EXPECT_EQ(me->points - before, c.gain);
  }
}

TEST_F(SnakeContactTest, HeadOnBodyKillsTheHeadsSnake) {
  Snake* me = w.SpawnPlayer({0, 0, 0}, 100);
  Snake* bot = w.SpawnComputer({20, 0, 0}, 300);
  Grow(me);
  Grow(bot);
  OntoBody(bot, me, 3);
  w.StepFrame();
  EXPECT_TRUE(bot->dieing);
  EXPECT_FALSE(me->dieing);
}

// Each case needs an arena of its own; only one scene can hold the singletons at a time.
TEST(SnakeHeadOnTest, TheBiggerSnakeDiesAndATieKillsNeither) {
  struct Case {
    int a, b;
    bool aDies, bDies;
  };
  const Case cases[] = {{100, 80, true, false}, {80, 100, false, true}, {80, 80, false, false}};
  for (const Case& c : cases) {
    SnakeWorld world;
    Snake* a = world.SpawnComputer({-20, 0, 0}, c.a);
    Snake* b = world.SpawnComputer({20, 0, 0}, c.b);
    world.StepUntilGrown(a);
    world.StepUntilGrown(b);
    SnakeWorld::PlaceHead(b, {40, 0, 40}, 180);
    SnakeWorld::PlaceHead(a, {40, 0, 39.2f}, 0);
    world.StepFrame();
    EXPECT_EQ(a->dieing, c.aDies) << c.a << " vs " << c.b;
    EXPECT_EQ(b->dieing, c.bDies) << c.a << " vs " << c.b;
  }
}

TEST_F(SnakeContactTest, OwnBodyIsIgnored) {
  Snake* me = w.SpawnPlayer({0, 0, 0}, 300);
  Grow(me);
  OntoBody(me, me, 8);
  w.StepFrames(3);
  EXPECT_FALSE(me->dieing);
}

TEST_F(SnakeContactTest, TheDeadAreHarmless) {
  Snake* me = w.SpawnPlayer({0, 0, 0}, 300);
  Snake* bot = w.SpawnComputer({20, 0, 0}, 50);
  Grow(me);
  Grow(bot);
  Vector3 piece = bot->snakePieces[1]->transform()->position();
  Vector3 head = bot->snakeHead->transform()->position();
  bot->DeathRoutine();
  w.StepFrame();
  ASSERT_EQ(bot->snakeHead->gameObject()->tag, "Untagged");
  for (Piece* p : bot->snakePieces) EXPECT_FALSE(p->sc->enabled());
  // Into the fading head (the player has more points: a live head would kill it) ...
  SnakeWorld::PlaceHead(me, head + Vector3{0.3f, 0, 0}, 90);
  w.StepFrame();
  EXPECT_FALSE(me->dieing);
  // ... and into the dead body.
  SnakeWorld::PlaceHead(me, piece + Vector3{0.3f, 0, 0}, 90);
  w.StepFrame();
  EXPECT_FALSE(me->dieing);
}

TEST_F(SnakeContactTest, ASecondContactInTheSameStepDoesNothing) {
  Snake* me = w.SpawnPlayer({0, 0, 0}, 100);
  Snake* bot = w.SpawnComputer({20, 0, 0}, 300);
  Grow(me);
  Grow(bot);
  // The bot's head lands on two of the player's pieces and a pellet at once.
  Vector3 p1 = me->snakePieces[1]->transform()->position();
  Vector3 p2 = me->snakePieces[2]->transform()->position();
  Vector3 mid = (p1 + p2) * 0.5f;
  SnakeWorld::PlaceHead(bot, mid, 90);
  Food* pellet = w.DropPellet(mid, 10);
  size_t pelletsBefore = w.LivePellets().size();
  int points = bot->points;
  size_t pieces = bot->snakePieces.size();
  w.StepFrame();
  EXPECT_TRUE(bot->dieing);
  EXPECT_EQ(bot->points, points);  // the pellet is not eaten by a dead head
  EXPECT_FALSE(pellet->beingEat);
  // One death: one pellet per piece, not two.
  EXPECT_EQ(w.LivePellets().size(), pelletsBefore + pieces);
}

TEST_F(SnakeContactTest, PlayerIsCreditedWheneverAnotherHeadTouchesIt) {
  Snake* me = w.SpawnPlayer({0, 0, 0}, 100);
  Snake* bot = w.SpawnComputer({20, 0, 0}, 300);
  Grow(me);
  Grow(bot);
  OntoBody(bot, me, 2);
  w.StepFrame();
  EXPECT_EQ(w.gm->PlayerKills, 1);
  EXPECT_EQ(w.gm->lastSnakePoints, 100);  // unchanged: the player's head touched nothing
}

TEST(SnakeHeadOnTest, MeetingThePlayerCreditsAKillEvenWhenThePlayerDies) {
  struct Case {
    int player, bot;
    bool playerDies, botDies;
  };
  const Case cases[] = {{100, 80, true, false}, {80, 80, false, false}, {80, 100, false, true}};
  for (const Case& c : cases) {
    SnakeWorld world;
    Snake* me = world.SpawnPlayer({0, 0, 0}, c.player);
    Snake* bot = world.SpawnComputer({20, 0, 0}, c.bot);
    world.StepUntilGrown(me);
    world.StepUntilGrown(bot);
    SnakeWorld::PlaceHead(bot, {40, 0, 40}, 180);
    SnakeWorld::PlaceHead(me, {40, 0, 39.2f}, 0);
    world.StepFrame();
    EXPECT_EQ(me->dieing, c.playerDies) << c.player << " vs " << c.bot;
    EXPECT_EQ(bot->dieing, c.botDies) << c.player << " vs " << c.bot;
    EXPECT_EQ(world.gm->PlayerKills, 1) << c.player << " vs " << c.bot;
    // The player's head touched a snake: its points are kept for a continue.
    EXPECT_EQ(world.gm->lastSnakePoints, c.player);
  }
}

}  // namespace
}  // namespace wl
