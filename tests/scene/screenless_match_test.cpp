// A match built with no screen at all, as a server or a benchmark runs it: nothing of the
// screens exists, and the match still plays, with and without the player's snake.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "match/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "population/population.h"
#include "scene/game_scene.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

ScenarioOptions Screenless(uint64_t seed) {
  ScenarioOptions options;
  options.seed = seed;
  options.build.screens = false;
  return options;
}

// Watches the pool's snakes frame by frame: how many left play, and how many gained points
// while in play (points grow only by eating).
struct PlayWatch {
  int deaths = 0;
  std::set<const Snake*> grew;
  std::map<const Snake*, int32_t> inPlay;  // points when last seen in play

  void Look(const SnakeManager& pool) {
    std::map<const Snake*, int32_t> now;
    for (GameObject* o : pool.usedSnakes) {
      const Snake* snake = o->GetComponent<Snake>();
      now[snake] = snake->points;
      if (auto was = inPlay.find(snake); was != inPlay.end() && snake->points > was->second) grew.insert(snake);
    }
    for (const auto& [snake, points] : inPlay) {
      if (!now.contains(snake)) ++deaths;
    }
    inPlay = std::move(now);
  }
};

TEST(ScreenlessMatchTest, NothingOfTheScreensIsBuilt) {
  Scenario s(Screenless(1));
  s.StepSeconds(20.0f);
  Scene& scene = s.scene();
  EXPECT_TRUE(scene.FindObjectsOfType<Canvas>(true).empty());
  EXPECT_TRUE(scene.FindObjectsOfType<Graphic>(true).empty()) << "no text, no image";
  EXPECT_TRUE(scene.FindObjectsOfType<RectTransform>(true).empty());
  EXPECT_TRUE(scene.FindObjectsOfType<EventSystem>(true).empty());
  EXPECT_TRUE(scene.FindObjectsOfType<Camera>(true).empty());
  EXPECT_TRUE(scene.FindObjectsOfType<AudioSource>(true).empty());
  EXPECT_TRUE(Canvas::ActiveCanvases().empty());
  const GameSceneObjects& o = s.objects();
  EXPECT_EQ(o.mainCamera, nullptr);
  EXPECT_EQ(o.menuUI, nullptr);
  EXPECT_EQ(o.match.gameManager->InGameCanvas, nullptr);
  EXPECT_EQ(o.match.gameManager->gameOverCanvas, nullptr);
  EXPECT_GE(SnakeManager::instance->usedSnakes.size(), 25u) << "yet the computer snakes are in play";
}

TEST(ScreenlessMatchTest, ComputerSnakesEatAndDieFromTheStart) {
  Scenario s(Screenless(3));
  PlayWatch watch;
  for (int frame = 0; frame < FrameStepper::FramesFor(30.0f); ++frame) {
    s.StepFrame();
    watch.Look(*SnakeManager::instance);
  }
  EXPECT_GE(watch.deaths, 2);
  EXPECT_GE(watch.grew.size(), 10u);
  EXPECT_GE(Population::instance->allSnakes.size(), 25u) << "the dead are replaced";
  const std::string& leader = Population::instance->topperName;
  const auto& listed = Population::instance->allSnakes;
  EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                          [&](const Snake* s) { return s->snakeName == leader && s->crownObject->activeSelf(); }))
      << "the leader, '" << leader << "', wears the crown";
}

// The player's snake joins, dies and comes back through the match controller's own calls,
// with no screen to switch.
TEST(ScreenlessMatchTest, ThePlayersSnakePlaysDiesAndPlaysAgain) {
  Scenario s(Screenless(6));
  GameManager* gm = s.objects().match.gameManager;
  ASSERT_TRUE(s.StepUntil([] { return SnakeManager::instance->usedSnakes.size() >= 25u; }, 60 * 20));
  s.Steer(1.0f, 0.0f);
  Snake* player = s.StartMatch();
  ASSERT_TRUE(s.StepUntil([&] { return player->isLoaded; }, 120));
  EXPECT_EQ(Snake::player, player);
  EXPECT_TRUE(gm->isPlayerActive);
  const float startX = player->snakeHead->transform()->position().x;
  s.StepSeconds(2.0f);
  EXPECT_GT(player->snakeHead->transform()->position().x, startX + 5.0f) << "steered right";
  const auto& listed = Population::instance->allSnakes;
  EXPECT_NE(std::find(listed.begin(), listed.end(), player), listed.end()) << "on the scoreboard";

  player->DeathRoutine();
  ASSERT_TRUE(s.StepUntil([&] { return !gm->isPlayerActive && !player->gameObject()->activeSelf(); }, 300));
  EXPECT_GE(SnakeManager::instance->usedSnakes.size(), 20u) << "the others play on";

  gm->OnReplayButtonPressed();
  ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive && player->isLoaded; }, 600));
  s.StepSeconds(1.0f);
  EXPECT_TRUE(player->gameObject()->activeSelf());
  EXPECT_FALSE(player->dieing);
}

}  // namespace
}  // namespace wl
