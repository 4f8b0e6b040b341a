#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "match/game_manager.h"
#include "match/human_player.h"
#include "match/match.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "population/population.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_events.h"
#include "snake/snake_head.h"
#include "support/scripted_controller.h"
#include "support/snake_world.h"

namespace wl {
namespace {

// One match on a small arena: the device's player stays at the menu while three other humans
// play, each steered by a script, beside one computer snake.
class MatchHumansTest : public ::testing::Test {
 protected:
  MatchHumansTest() : w(SnakeWorldOptions().Pool(6).Arena(400.0f)) {
    Clock::Install(&clock);
    // Apart: Ada west from the left, Bo north from the middle, Cy east from the right.
    scripts[0].HeadTowards(270);
    scripts[1].HeadTowards(0);
    scripts[2].HeadTowards(90);
    const std::array<const char*, 3> names = {"Ada", "Bo", "Cy"};
    for (size_t i = 0; i < names.size(); ++i) {
      human[i] = &match().AddHuman(names[i], &scripts[i]);
      match().StartHuman(*human[i], {-60.0f + 60.0f * static_cast<float>(i), 0, 0});
    }
    bot = w.SpawnComputer({0, 0, 120}, 400);
    for (HumanPlayer* h : human) w.StepUntilGrown(h->snake());
    w.StepUntilGrown(bot);
  }
  ~MatchHumansTest() override { Clock::Install(nullptr); }
  Match& match() { return w.gm->match(); }
  // Puts `toucher`'s head onto a body piece of `touched` and steps until the next physics step
  // has found the contact (a 60 Hz frame does not always hold one).
  void OntoBody(Snake* toucher, Snake* touched) {
    Vector3 at = touched->snakePieces[1]->transform()->position();
    SnakeWorld::PlaceHead(toucher, at + Vector3{0.3f, 0, 0}, 90);
    w.StepUntil([&] { return toucher->dieing; }, 3);
  }
  void Eat(Snake* snake, float power) {
    Transform* head = snake->snakeHead->transform();
    w.DropPellet(head->position() + head->forward() * 0.4f, power);
    w.StepFrame();
  }
  bool InPlay(const HumanPlayer& h) const {
    return h.snakeObject != nullptr && h.snakeObject->activeInHierarchy() && !h.snake()->dieing;
  }

  ManualClock clock;  // before the world: it is read as the humans' snakes come into play
  SnakeWorld w;
  std::array<ScriptedController, 3> scripts;
  std::array<HumanPlayer*, 3> human{};
  Snake* bot = nullptr;
};

TEST_F(MatchHumansTest, EachHumanHasItsOwnPointsKillsAndGameOverWhileTheOthersPlayOn) {
  for (HumanPlayer* h : human) ASSERT_TRUE(InPlay(*h)) << h->name;
  Snake* ada = human[0]->snake();
  Snake* bo = human[1]->snake();
  Snake* cy = human[2]->snake();
  ASSERT_NE(ada, nullptr);
  ASSERT_NE(bo, nullptr);
  ASSERT_NE(cy, nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(human[i]->snake()->controller, &scripts[i]) << "each snake is steered by its own human's script";
    EXPECT_TRUE(human[i]->run.active);
  }
  Population* population = match().population();
  for (Snake* s : {ada, bo, cy}) {
    EXPECT_NE(std::find(population->allSnakes.begin(), population->allSnakes.end(), s), population->allSnakes.end());
  }
  EXPECT_EQ(ada->snakeName, "Ada");
  // Each head turned to its own script's heading while the snakes grew.
  EXPECT_NEAR(ada->snakeHead->transform()->eulerAngles().y, 270.0f, 1.0f);
  EXPECT_NEAR(cy->snakeHead->transform()->eulerAngles().y, 90.0f, 1.0f);
  const Vector3 boHeading = bo->snakeHead->transform()->forward();
  EXPECT_NEAR(boHeading.z, 1.0f, 1e-3f);

  // Points: each eats for itself.
  const int32_t adaBefore = ada->points;
  const int32_t boBefore = bo->points;
  const int32_t cyBefore = cy->points;
  Eat(ada, 10.0f);
  Eat(cy, 2.0f);
  EXPECT_EQ(ada->points - adaBefore, 13);
  EXPECT_EQ(bo->points, boBefore);
  EXPECT_EQ(cy->points - cyBefore, 3);

  // Time first: Cy leads for 4 s, and only Cy's run counts it.
  cy->SetCrown(true);
  clock.AdvanceSeconds(4.0);
  cy->SetCrown(false);
  EXPECT_EQ(human[2]->run.topOneTicks, 4 * kTicksPerSecond);
  EXPECT_EQ(human[0]->run.topOneTicks, 0);
  EXPECT_EQ(w.gm->TopOneTimeTicks, 0);

  // Bo runs into Ada's body: Ada is credited, Bo's run keeps its points for a continue.
  const int32_t boAtContact = bo->points;
  OntoBody(bo, ada);
  ASSERT_TRUE(bo->dieing);
  EXPECT_EQ(human[0]->run.kills, 1);
  EXPECT_EQ(human[1]->run.kills, 0);
  EXPECT_EQ(human[2]->run.kills, 0);
  EXPECT_EQ(human[1]->run.nextLifePoints, boAtContact);

  // Its fade over, Bo's game is over; Ada and Cy play on, and the device's player's run was
  // never touched.
  const Vector3 cyWas = cy->snakeHead->transform()->position();
  clock.AdvanceSeconds(30.0);
  w.StepSeconds(0.7f);
  EXPECT_TRUE(human[1]->run.gameOver);
  EXPECT_FALSE(human[1]->run.active);
  EXPECT_EQ(human[1]->run.survivalTicks, 34 * kTicksPerSecond) << "its own life's time";
  EXPECT_EQ(human[0]->run.survivalTicks, 0) << "still alive: not counted yet";
  EXPECT_EQ(human[1]->snakeObject, nullptr);
  EXPECT_NE(bo->controller, &scripts[1]) << "back in the pool, it steers as a computer snake again";
  EXPECT_EQ(std::find(population->allSnakes.begin(), population->allSnakes.end(), bo), population->allSnakes.end());
  EXPECT_TRUE(InPlay(*human[0]));
  EXPECT_TRUE(InPlay(*human[2]));
  EXPECT_FALSE(human[0]->run.gameOver);
  EXPECT_FALSE(human[2]->run.gameOver);
  EXPECT_GT(cy->snakeHead->transform()->position().x, cyWas.x) << "Cy kept moving east";
  EXPECT_GT(scripts[2].asked, 0);
  EXPECT_FALSE(w.gameOverCanvas->activeSelf()) << "no game-over screen: the device's player is not playing";
  EXPECT_FALSE(w.Logged("Inside fade death"));
  EXPECT_EQ(w.gm->PlayerKills, 0);
  EXPECT_FALSE(w.gm->isPlayerActive);

  // The computer snake runs into Cy: Cy's kill, Cy's run only.
  ASSERT_FALSE(bot->dieing);
  ASSERT_TRUE(bot->gameObject()->activeSelf());
  OntoBody(bot, cy);
  ASSERT_TRUE(bot->dieing);
  EXPECT_EQ(human[2]->run.kills, 1);
  EXPECT_EQ(human[0]->run.kills, 1);

  // Cy runs into Ada: a second kill for Ada, a second game over; Ada is the last one playing.
  OntoBody(cy, ada);
  w.StepSeconds(0.7f);
  EXPECT_EQ(human[0]->run.kills, 2);
  EXPECT_TRUE(human[2]->run.gameOver);
  EXPECT_EQ(human[2]->run.kills, 1) << "a run's kills outlast its game over";
  EXPECT_TRUE(InPlay(*human[0]));
  EXPECT_FALSE(human[0]->run.gameOver);

  // Bo continues: a new snake with the points of its last contact and the run's counters kept.
  match().StartHuman(*human[1], {0, 0, -80});
  Snake* boAgain = human[1]->snake();
  ASSERT_NE(boAgain, nullptr);
  EXPECT_TRUE(human[1]->run.active);
  EXPECT_FALSE(human[1]->run.gameOver);
  w.StepUntilGrown(boAgain);
  EXPECT_EQ(boAgain->points, boAtContact);
  EXPECT_EQ(boAgain->controller, &scripts[1]);
  EXPECT_TRUE(InPlay(*human[0]));
}

TEST_F(MatchHumansTest, TheDevicesPlayerKeepsItsOwnRunBesideTheOtherHumans) {
  for (HumanPlayer* h : human) ASSERT_TRUE(InPlay(*h)) << h->name;
  Snake* me = w.SpawnPlayer({0, 0, -150}, 200);
  w.gm->AddPlayer();
  w.StepUntilGrown(me);
  Snake* ada = human[0]->snake();
  EXPECT_EQ(match().HumanOf(me), &match().local());
  EXPECT_EQ(match().HumanOf(ada), human[0]);
  EXPECT_EQ(match().HumanOf(bot), nullptr);

  // Ada runs into the device's player: its kill is the device's run's, not Ada's.
  OntoBody(ada, me);
  w.StepSeconds(0.7f);
  EXPECT_EQ(w.gm->PlayerKills, 1);
  EXPECT_EQ(human[0]->run.kills, 0);
  EXPECT_TRUE(human[0]->run.gameOver);
  EXPECT_TRUE(w.gm->isPlayerActive) << "the device's player plays on";
  EXPECT_FALSE(w.gameOverCanvas->activeSelf());
}

TEST_F(MatchHumansTest, AHumanPaysForSprintingAsTheDevicesPlayerDoesAndItsPoolSnakeNoLonger) {
  Snake* cy = human[2]->snake();
  cy->points = 200;  // enough to sprint
  const int32_t before = cy->points;
  scripts[2].Sprint(true);
  w.StepSeconds(1.0f);
  EXPECT_GT(cy->speedMultiplier, 1.0f);
  // A charge each quarter second, nothing eaten on the way east.
  EXPECT_LE(cy->points, before - 15);
  scripts[2].Sprint(false);
  OntoBody(cy, human[0]->snake());
  w.StepSeconds(0.7f);
  ASSERT_TRUE(human[2]->run.gameOver);
  EXPECT_FALSE(cy->steeredByPerson) << "the pool takes it back as a computer snake";
}

TEST_F(MatchHumansTest, AHumanWhoseRunIsOverIsForgottenAndTheOthersStayWhereTheyWere) {
  OntoBody(human[1]->snake(), human[0]->snake());  // Bo's run ends; Ada and Cy play on
  w.StepSeconds(0.7f);
  ASSERT_TRUE(human[1]->run.gameOver);
  HumanPlayer* ada = human[0];
  HumanPlayer* cy = human[2];
  match().ForgetEndedHumans();
  EXPECT_EQ(match().humans().size(), 3u) << "the device's player, Ada and Cy";
  EXPECT_EQ(match().HumanOf(ada->snake()), ada);
  EXPECT_EQ(match().HumanOf(cy->snake()), cy);
  EXPECT_EQ(ada->name, "Ada");
  EXPECT_TRUE(InPlay(*ada) && InPlay(*cy));

  // People joining and leaving for a long time: the list holds only those in play.
  for (int life = 0; life < 20; ++life) {
    match().ForgetEndedHumans();
    HumanPlayer& next = match().AddHuman("Dee", &scripts[1]);
    match().StartHuman(next, {0, 0, -120});
    ASSERT_NE(next.snake(), nullptr) << "life " << life;
    w.StepFrame();
    next.snake()->DeathRoutine();
    w.StepSeconds(0.7f);
  }
  match().ForgetEndedHumans();
  EXPECT_EQ(match().humans().size(), 3u);
  EXPECT_EQ(match().HumanOf(cy->snake()), cy);
}

}  // namespace
}  // namespace wl
