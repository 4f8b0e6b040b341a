// The waits a player sees at start-up and between matches with the scene's frame budget for
// the pool: the pool is made within its budget (the harness's clock stands still within a
// frame, so all of it in the first frame) and the arena is cleared the same way, so what is
// left are the fixed waits: the second after the pool and the first computer snakes entering
// behind the menu, and the half second the loading screen stays over the menu on a return
// home.
#include <gtest/gtest.h>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

class LoadingBudgetTest : public ::testing::Test {
 protected:
  bool MenuFree() const { return On(s.objects().menuUI) && !On(gm()->loadingGUI) && !On(s.objects().loadingUI); }
  static GameManager* gm() { return GameManager::instance; }
  // A match on a full arena, a second in.
  void PlayOnAFullArena() {
    ASSERT_TRUE(s.StepUntil([] { return Population::instance->allSnakes.size() >= 30u; }, 60 * 30));
    s.StartMatch();
    s.StepSeconds(1.0f);
    ASSERT_GE(SnakeManager::instance->usedSnakes.size(), 29u);
  }
  int FramesUntilMenuFree() {
    int frames = 0;
    while (!MenuFree() && frames < 60 * 10) {
      s.StepFrame();
      ++frames;
    }
    return frames;
  }

  Scenario s;
};

TEST_F(LoadingBudgetTest, ThePoolIsWholeAtOnceAndTheMenuWaitsOnlyForTheFixedWaits) {
  const SnakeManager* pool = SnakeManager::instance;
  EXPECT_EQ(static_cast<int>(pool->notUsedSnakes.size()), s.tuning().totalSnakes);
  // A second after the pool, then the population's first five spawns, half a second apart.
  const int frames = FramesUntilMenuFree();
  EXPECT_LE(frames, Scenario::FramesFor(1.0f + 4 * 0.5f) + 3);
  EXPECT_GE(pool->usedSnakes.size(), 5u);
}

TEST_F(LoadingBudgetTest, HomeFromAFullArenaClearsItAtOnceAndFreesTheMenuHalfASecondLater) {
  ASSERT_TRUE(s.StepUntilMenu());
  PlayOnAFullArena();
  gm()->OnGameOverPlayButton();
  s.StepFrame();  // the clearing's first wait
  s.StepFrame();
  EXPECT_TRUE(SnakeManager::instance->usedSnakes.empty()) << "every computer snake went in one frame";
  EXPECT_TRUE(On(gm()->loadingGUI));
  EXPECT_LE(FramesUntilMenuFree(), Scenario::FramesFor(0.5f) + 1);
  EXPECT_FALSE(gm()->isPlayerActive);
}

TEST_F(LoadingBudgetTest, ReplayOnAFullArenaWaitsOnlyForTheSnakesAlreadyFading) {
  ASSERT_TRUE(s.StepUntilMenu());
  PlayOnAFullArena();
  Snake::player->DeathRoutine();
  ASSERT_TRUE(s.StepUntil([] { return On(gm()->gameOverCanvas); }, 180));
  gm()->OnReplayButtonPressed();
  EXPECT_TRUE(On(gm()->loadingGUI));
  int frames = 0;
  while (On(gm()->loadingGUI) && frames < 600) {
    s.StepFrame();
    ++frames;
  }
  // Snakes the player's death left fading go when their fade ends; the rest at once.
  EXPECT_LE(frames, Scenario::FramesFor(0.5f) + 2);
  EXPECT_TRUE(gm()->isPlayerActive);
}

// With no budget, a snake a frame, the same return home waits a frame for every snake.
TEST(LoadingWithoutBudgetTest, HomeFromAFullArenaWaitsAFrameForEachComputerSnake) {
  Scenario s(ScenarioOptions::OneSnakeAFrame());
  ASSERT_TRUE(s.StepUntil([] { return Population::instance->allSnakes.size() >= 30u; }, 60 * 30));
  s.StartMatch();
  s.StepSeconds(1.0f);
  const size_t inPlay = SnakeManager::instance->usedSnakes.size();
  ASSERT_GE(inPlay, 29u);
  GameManager::instance->OnGameOverPlayButton();
  int frames = 0;
  while (!SnakeManager::instance->usedSnakes.empty() && frames < 600) {
    s.StepFrame();
    ++frames;
  }
  EXPECT_GE(frames, static_cast<int>(inPlay));
}

}  // namespace
}  // namespace wl
