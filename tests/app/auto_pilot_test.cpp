/*
 * Runs whole games with the autopilot as the player's controller and checks what comes of them.
 * Drive() hands the pilot the snake, after which it starts the match, gives the head its heading
 * and replays after a game over, while the scenario only steps frames. The last test needs no
 * pilot: it checks the text of the run's summary line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/auto_pilot.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/math/mathf.h"
#include "scene/run_summary.h"
#include "snake/constants.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool On(const GameObject* o) { return o != nullptr && o->activeSelf(); }

TEST(AutoPilotTest, PlaysFromTheMenuSteersAndReplaysAfterEachGameOver) {
  Scenario s;
  ASSERT_NE(GameManager::instance, nullptr);
  GameManager* gm = GameManager::instance;
  AutoPilot* pilot = s.scene().CreateGameObject("AutoPilot")->AddComponent<AutoPilot>();
  pilot->Drive(s.objects().playerSnake);
  ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive; }, 60 * 20));
  EXPECT_EQ(pilot->matchesStarted, 1);
  ASSERT_TRUE(s.StepUntil([&] { return Snake::player->isLoaded; }, 60));
  const Vector3 start = Snake::player->snakeHead->transform()->position();
  s.StepSeconds(5.0f);
  // The pilot may have died by itself within the five seconds. The snake is killed by hand only if
  // it still plays, so one death is expected either way.
  if (gm->isPlayerActive) {
    // The pilot keeps the snake inside the arena and on the move.
    const Vector3 head = Snake::player->snakeHead->transform()->position();
    EXPECT_GT(Vector3::Distance(head, start), 5.0f);
    EXPECT_LT(std::hypot(head.x, head.z), s.tuning().spawnCircleLenght + s.tuning().playerCircleOffset);
    Snake::player->DeathRoutine();
  }
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 120));
  // The card alone for 1.5 s, then its ad, closable 2 s later: the pilot replays then.
  ASSERT_TRUE(s.StepUntil([&] { return !On(gm->gameOverCanvas); }, 60 * 4));
  ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive; }, 120));
  RunSummary* summary = s.objects().match.runSummary;
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->playerDeaths, 1);
}

// The pilot is the snake's controller: the head turns to the heading the pilot gives, and no
// steering axis is written on the way.
TEST(AutoPilotTest, SteersThroughItsControllerOnly) {
  Scenario s;
  GameManager* gm = GameManager::instance;
  Snake* player = s.objects().playerSnake;
  AutoPilot* pilot = s.scene().CreateGameObject("AutoPilot")->AddComponent<AutoPilot>();
  pilot->Drive(player);
  EXPECT_EQ(player->controller, pilot);
  ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive && player->isLoaded; }, 60 * 20));
  const uint64_t axesWritten = VirtualInput::LastWrite("Horizontal") + VirtualInput::LastWrite("Vertical");
  int steered = 0;
  for (int frame = 0; frame < 300 && !player->dieing; ++frame) {
    const SteeringIntent intent = pilot->Intent(*player);  // what the head reads in the next frame
    s.StepFrame();
    // Frames in which the edge turned the head, or the snake was dying, are left out: there the
    // angle need not come from the pilot's heading.
    if (!intent.hasHeading || player->snakeHead->turnedByEdge || player->dieing) continue;
    const Vector3 h = intent.heading;
    // The angle is measured from z forward towards x right, hence Atan2(x, z): a heading of (1, 0,
    // 0) gives 90 degrees.
    EXPECT_FLOAT_EQ(player->snakeHead->targetEulerY, Constants::GetPlusAngle(Mathf::Atan2(h.x, h.z) * Mathf::Rad2Deg));
    ++steered;
  }
  // More than two thirds of the 300 frames must have been compared, or the loop could pass by
  // skipping them.
  EXPECT_GT(steered, 200);
  EXPECT_EQ(VirtualInput::LastWrite("Horizontal") + VirtualInput::LastWrite("Vertical"), axesWritten);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
}

TEST(RunSummaryTest, OneLineOfFramesSnakesPelletsPointsAndDeaths) {
  Scenario s;
  s.StepSeconds(3.0f);
  const std::string line = RunSummary::Line(s.scene(), 180);
  // rfind with position 0 matches only at the start of the line; the number of snakes alive is
  // left unchecked.
  EXPECT_EQ(line.rfind("frames 180, snakes alive ", 0), 0u) << line;
  EXPECT_NE(line.find(", pellets 600, player points 0, player deaths 0"), std::string::npos) << line;
}

}  // namespace
}  // namespace wl
