// Two hundred duels in a row, headless, with the pilot at the controls and every way a duel
// can end forced in turn: the pilot replays after each, and now and then the player goes home
// and plays a normal match in between. After every set-up and every decision the pool's and
// the population's lists must still describe the snakes in the scene. Run under the address
// sanitizer, a bot read after it was destroyed shows up here.
//
// The duels are short (a ready countdown of 1.5 s that ends after half a second, a clock of
// 3 s that ends after 2) so the run stays quick; the set-up, the countdown, the clock and the
// decision are the real ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/auto_pilot.h"
#include "desktop/desktop_player.h"
#include "food/food.h"
#include "match/duel_mode_controller.h"
#include "match/game_manager.h"
#include "match/timer_countdown.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "population/population.h"
#include "scenarios/duel_support.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

using duel::Bots;
using duel::On;

constexpr int kDuels = 200;
// Every this many duels the player goes home and plays a normal match before the next one.
constexpr int kHomeEvery = 100;

enum class Ending { PilotPlays, PlayerDies, BotsDie, TieAtTimeOut, BotLeadsAtTimeOut };

class DuelSoak {
 public:
  DuelSoak() : s(Options()) {}

  static ScenarioOptions Options() {
    ScenarioOptions options;
    options.seed = 13;
    options.tuning.duelReadySeconds = 1.5f;
    options.tuning.duelSeconds = 3.0f;
    return ReturningPlayer(options);
  }

  // Steps until the clock's next frame ends it; false if the duel ended before that.
  bool StepUntilLastClockFrame() {
    TimerCountdown* timer = s.objects().match.duel.timer;
    s.StepUntil([&] { return !controller()->inProgress() || timer->count - Scenario::kFrameTime < 1.0f; }, 60 * 10);
    if (!controller()->inProgress()) return false;
    // Nobody eats, and the scoreboard does not refresh, before the decision.
    for (Food* food : s.scene().FindObjectsOfType<Food>()) food->transform()->SetPosition({0.0f, 0.0f, 5000.0f});
    Population::instance->updateScoreFrequency = 1;
    return true;
  }

  // Forces `ending` on the running duel; returns the result it must bring, if it brings one.
  std::optional<DuelOutcome::Result> Force(Ending ending, int delayFrames) {
    switch (ending) {
      case Ending::PilotPlays: return std::nullopt;
      case Ending::PlayerDies:
        s.StepUntil([&] { return !controller()->inProgress(); }, delayFrames);
        if (!controller()->inProgress()) return std::nullopt;
        Snake::player->DeathRoutine();
        return DuelOutcome::Result::Lost;
      case Ending::BotsDie:
        s.StepUntil([&] { return !controller()->inProgress(); }, delayFrames);
        if (!controller()->inProgress()) return std::nullopt;
        for (Snake* bot : Bots()) bot->DeathRoutine();
        return DuelOutcome::Result::Won;
      case Ending::TieAtTimeOut:
      case Ending::BotLeadsAtTimeOut: {
        if (!StepUntilLastClockFrame() || !On(GameManager::instance->playerSnake)) return std::nullopt;
        const std::vector<Snake*> bots = Bots();
        auto alive = std::find_if(bots.begin(), bots.end(), [](const Snake* bot) { return !bot->dieing; });
        if (alive == bots.end()) return std::nullopt;
        const int32_t player = Snake::player->points;
        for (Snake* bot : bots) bot->points = std::min(bot->points, player - 1);
        (*alive)->points = ending == Ending::TieAtTimeOut ? player : player + 10;
        return ending == Ending::TieAtTimeOut ? DuelOutcome::Result::TieWon : DuelOutcome::Result::Lost;
      }
    }
    return std::nullopt;
  }

  DuelModeController* controller() { return s.objects().match.duel.controller; }

  Scenario s;
};

TEST(DuelSoakTest, TwoHundredDuelsInARowKeepEveryListWhole) {
  DuelSoak soak;
  Scenario& s = soak.s;
  GameManager* gm = GameManager::instance;
  SnakeManager* pool = SnakeManager::instance;
  Population* population = Population::instance;
  DuelModeController* controller = soak.controller();
  AutoPilot* pilot = s.scene().CreateGameObject("AutoPilot")->AddComponent<AutoPilot>();
  pilot->Drive(s.objects().playerSnake);
  pilot->replayDelay = 0.1f;
  ASSERT_TRUE(s.StepUntilMenu());
  const std::set<const GameObject*> pooled = duel::PooledSnakes();
  s.objects().duelButton->onClick.Invoke();

  std::mt19937 choices(7);
  const Ending endings[] = {Ending::PilotPlays, Ending::PlayerDies, Ending::BotsDie, Ending::TieAtTimeOut,
                            Ending::BotLeadsAtTimeOut};
  int forcedAndMet = 0;
  for (int d = 1; d <= kDuels; ++d) {
    const std::string name = "duel " + std::to_string(d);
    SCOPED_TRACE(name);
    ASSERT_TRUE(s.StepUntil([&] { return pool->isDuelOn && controller->inProgress(); }, 60 * 10));
    ASSERT_EQ(pool->usedSnakes.size(), 3u);
    for (const GameObject* bot : pool->usedSnakes) EXPECT_EQ(pooled.count(bot), 0u);
    EXPECT_EQ(population->allSnakes.size(), 4u);
    EXPECT_EQ(std::count(population->allSnakes.begin(), population->allSnakes.end(), Snake::player), 1);
    duel::ExpectListsConsistent(s, name + " running");

    const Ending ending = endings[d % 5];
    const std::optional<DuelOutcome::Result> expected = soak.Force(ending, static_cast<int>(choices() % 150));
    ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverDuelCanvas); }, 60 * 10));
    ASSERT_TRUE(controller->lastOutcome().has_value());
    if (expected) {
      EXPECT_EQ(controller->lastOutcome()->result, *expected);
      ++forcedAndMet;
    }
    if (controller->lastOutcome()->result == DuelOutcome::Result::Lost && controller->lastOutcome()->timeOut) {
      EXPECT_EQ(pool->usedSnakes.size(), 1u) << "only the leading bot stays";
    }
    s.StepFrames(2);
    duel::ExpectListsConsistent(s, name + " decided");
    if (::testing::Test::HasFatalFailure()) return;

    if (d % kHomeEvery == 0 && d < kDuels) {
      pilot->SetEnabled(false);
      gm->OnGameOverPlayButton();
      duel::ExpectNormalMatchWhole(s, pooled, name + ", home");
      gm->OnGameOverPlayButton();  // the in-game home control
      ASSERT_TRUE(s.StepUntil([&] { return On(gm->mainMenuCanvas) && !On(gm->loadingGUI); }, 60 * 5));
      pilot->SetEnabled(true);
      s.objects().duelButton->onClick.Invoke();
    } else {
      // The pilot replays.
      ASSERT_TRUE(s.StepUntil([&] { return !On(gm->gameOverDuelCanvas); }, 60 * 2));
    }
  }
  EXPECT_EQ(controller->duelsWon + controller->duelsTieWon + controller->duelsLost, kDuels);
  EXPECT_GE(controller->duelsTieWon, 1);
  EXPECT_GE(forcedAndMet, kDuels / 2);

  ASSERT_TRUE(s.StepUntil([&] { return pool->isDuelOn; }, 60 * 10));
  pilot->SetEnabled(false);
  Snake::player->DeathRoutine();
  gm->OnGameOverPlayButton();
  duel::ExpectNormalMatchWhole(s, pooled, "after the last duel");
}

// Every duel here ends with its three bots dying: each comes back to the idle list, which drops
// the ones past its limit. Dropped bots are never used again, and duel after duel they must not
// stay in the scene: the snakes and the objects in it stay as many as after the first duels.
TEST(DuelSoakTest, DuelAfterDuelLeavesNoDeadBotsBehindInTheScene) {
  DuelSoak soak;
  Scenario& s = soak.s;
  GameManager* gm = GameManager::instance;
  SnakeManager* pool = SnakeManager::instance;
  DuelModeController* controller = soak.controller();
  AutoPilot* pilot = s.scene().CreateGameObject("AutoPilot")->AddComponent<AutoPilot>();
  pilot->Drive(s.objects().playerSnake);
  pilot->replayDelay = 0.1f;
  ASSERT_TRUE(s.StepUntilMenu());
  s.objects().duelButton->onClick.Invoke();
  size_t snakesEarly = 0, objectsEarly = 0;
  for (int d = 1; d <= 60; ++d) {
    SCOPED_TRACE("duel " + std::to_string(d));
    ASSERT_TRUE(s.StepUntil([&] { return pool->isDuelOn && controller->inProgress(); }, 60 * 10));
    soak.Force(Ending::BotsDie, 10);
    ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverDuelCanvas); }, 60 * 10));
    ASSERT_TRUE(s.StepUntil([&] { return !On(gm->gameOverDuelCanvas); }, 60 * 2));
    const size_t snakes = s.scene().FindObjectsOfType<Snake>(true).size();
    const size_t objects = s.scene().objectCount();
    if (d == 5) snakesEarly = snakes, objectsEarly = objects;
    if (d <= 5) continue;
    EXPECT_LE(snakes, snakesEarly + 3) << "one duel's bots at most wait to be freed";
    EXPECT_LE(objects, objectsEarly + 60);
  }
  EXPECT_LE(pool->notUsedSnakes.size(), 35u);
}

}  // namespace
}  // namespace wl
