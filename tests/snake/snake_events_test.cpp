/*
 * Checks what snakes announce on their match's event bus when they touch, die, eat or gain points,
 * and what the match does in answer. The fixture subscribes to four kinds of event and stores each
 * one; contacts and deaths also go into one shared list of strings, which shows their order. Tests
 * place heads for a contact, step a frame, then step on through the fade to see the death told
 * later. The last test has no match at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "food/food_events.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_events.h"
#include "snake/snake_head.h"
#include "support/snake_world.h"

namespace wl {
namespace {

// Records what the snakes tell their match, in order, beside the match controller's own answers.
class SnakeEventsTest : public ::testing::Test {
 protected:
  // The handlers capture this and write to the fixture's vectors. The subscriptions are kept in
  // subs so that they last as long as the test.
  SnakeEventsTest() {
    EventBus& events = w.gm->match().terms.events;
    subs.push_back(events.Subscribe<SnakeDied>([this](const SnakeDied& e) {
      died.push_back(e);
      seen.push_back("died " + e.victim->snakeName);
    }));
    subs.push_back(events.Subscribe<SnakeTouched>([this](const SnakeTouched& e) {
      touched.push_back(e);
      seen.push_back("touched " + e.touched->snakeName);
    }));
    subs.push_back(events.Subscribe<PointsChanged>([this](const PointsChanged& e) { points.push_back(e); }));
    subs.push_back(events.Subscribe<PelletEaten>([this](const PelletEaten& e) { eaten.push_back(e); }));
  }
  // The names go in before any contact, because the handlers copy them into seen at the moment of
  // the event.
  void Grow(Snake* a, Snake* b) {
    a->snakeName = "a";
    b->snakeName = "b";
    w.StepUntilGrown(a);
    w.StepUntilGrown(b);
  }

  // Members are destroyed in reverse order, so with w declared first the subscriptions are gone
  // before the world that holds their bus.
  SnakeWorld w;
  std::vector<EventBus::Subscription> subs;
  std::vector<std::string> seen;
  std::vector<SnakeDied> died;
  std::vector<SnakeTouched> touched;
  std::vector<PointsChanged> points;
  std::vector<PelletEaten> eaten;
};

// The bot dies although it has more points, since a head on a body kills the head's snake whatever
// the sizes. The kill is credited at the contact, before any death is told.
TEST_F(SnakeEventsTest, ABodyContactIsToldAtOnceAndTheDeathWhenItsFadeHasRunItsCourse) {
  Snake* me = w.SpawnPlayer({0, 0, 0}, 100);
  Snake* bot = w.SpawnComputer({20, 0, 0}, 300);
  Grow(me, bot);
  const int32_t botPoints = bot->points;
  SnakeWorld::PlaceHead(bot, me->snakePieces[3]->transform()->position() + Vector3{0.3f, 0, 0}, 90);
  w.StepFrame();
  ASSERT_TRUE(bot->dieing);
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(touched[0].toucher, bot);
  EXPECT_EQ(touched[0].touched, me);
  EXPECT_FALSE(touched[0].headOn);
  EXPECT_EQ(touched[0].toucherPoints, botPoints);
  EXPECT_EQ(w.gm->PlayerKills, 1);
  EXPECT_TRUE(died.empty()) << "the fade is still running";

  // 0.6 s is enough for the fade to end, and SnakeDied comes only then. It still names the killer
  // from the contact, and by now the match has already deactivated the bot.
  w.StepSeconds(0.6f);
  ASSERT_EQ(died.size(), 1u);
  EXPECT_EQ(died[0].victim, bot);
  EXPECT_EQ(died[0].killer, me);
  EXPECT_FALSE(died[0].headOn);
  EXPECT_TRUE(died[0].remainsLaid);
  EXPECT_FALSE(bot->gameObject()->activeSelf()) << "the match returned it to the pool";
  EXPECT_EQ(seen, (std::vector<std::string>{"touched a", "died b"}));
}

TEST_F(SnakeEventsTest, APlayersDeathIsToldAfterItsPauseWithTheHeadOnKillerAndEndsTheRun) {
  // In a head-on meeting the snake with more points dies, so 300 against 100 makes the player the
  // victim. The heads are set 0.8 apart, facing each other, to meet in the next step.
  Snake* me = w.SpawnPlayer({0, 0, 0}, 300);
  Snake* bot = w.SpawnComputer({-30, 0, 0}, 100);
  Grow(me, bot);
  SnakeWorld::PlaceHead(bot, {40, 0, 40}, 180);
  SnakeWorld::PlaceHead(me, {40, 0, 39.2f}, 0);
  w.StepFrame();
  ASSERT_TRUE(me->dieing);
  ASSERT_FALSE(bot->dieing);
  EXPECT_EQ(w.gm->lastSnakePoints, 300) << "kept from the contact for the next life";
  w.StepSeconds(0.6f);
  EXPECT_TRUE(died.empty()) << "the player's snake pauses 0.2 s after its fade";
  // The two waits make 0.9 s, past the fade and the player's extra 0.2 s pause. At 0.6 s the death
  // was still untold, so the pair of checks brackets the moment.
  w.StepSeconds(0.3f);
  ASSERT_EQ(died.size(), 1u);
  EXPECT_EQ(died[0].victim, me);
  EXPECT_EQ(died[0].killer, bot);
  EXPECT_TRUE(died[0].headOn);
  EXPECT_TRUE(w.Logged("Inside fade death"));
  EXPECT_TRUE(w.gameOverCanvas->activeSelf());
  EXPECT_FALSE(w.gm->isPlayerActive);
}

TEST_F(SnakeEventsTest, EatingTellsThePelletAndThePointsItGave) {
  Snake* me = w.SpawnPlayer({0, 0, 0}, 100);
  w.StepUntilGrown(me);
  Transform* head = me->snakeHead->transform();
  w.DropPellet(head->position() + head->forward() * 0.4f, 5.0f);
  const int32_t before = me->points;
  w.StepFrame();
  ASSERT_EQ(eaten.size(), 1u);
  EXPECT_EQ(eaten[0].eater, me->gameObject());
  // The event carries the pellet's own value, 5, not the points gained. The gain is 5 * 1.3 = 6.5,
  // rounded to the even 6. The last PointsChanged is read because earlier ones may already be
  // stored.
  EXPECT_EQ(eaten[0].value, 5.0f);
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.back().snake, me);
  EXPECT_EQ(points.back().before, before);
  EXPECT_EQ(points.back().after, before + 6);
}

// This stands outside the fixture, whose subscriptions hang on the very match destroyed here.
// After that w.gm must not be used; the snake still starts dying, but stays active because it is
// the match that returns snakes to the pool.
TEST(SnakeWithoutMatchTest, ASnakeWithNoMatchBoundDiesQuietly) {
  SnakeWorld w;
  Snake* bot = w.SpawnComputer({20, 0, 0}, 100);
  w.StepUntilGrown(bot);
  // The match controller goes: nothing is bound, and the snake must not need it.
  w.DuringFrame([&] { Destroy(w.gm->gameObject()); });
  ASSERT_EQ(GameManager::instance, nullptr);
  bot->DeathRoutine();
  w.StepSeconds(1.0f);
  EXPECT_TRUE(bot->gameObject()->activeSelf()) << "no match took it out of play";
  EXPECT_TRUE(bot->dieing);
}

}  // namespace
}  // namespace wl
