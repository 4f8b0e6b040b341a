// A run is on disk as soon as it is closed: killing the program then, before any other save,
// loses nothing of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/prefs/preference_store.h"
#include "snake/snake.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool On(const GameObject* o) { return o != nullptr && o->activeSelf(); }

TEST(RunCloseSaveTest, LeavingTheGameOverScreenWritesTheRunToDisk) {
  std::string dir = ::testing::TempDir() + "wl_run_XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/prefs.txt";
  ScenarioOptions options;
  options.beforeBuild = [&](PreferenceStore& prefs) { prefs.Load(path); };
  {
    Scenario s(options);
    GameManager* gm = GameManager::instance;
    ASSERT_TRUE(s.StepUntil([&] { return On(gm->mainMenuCanvas); }, 60 * 20));
    for (const bool replay : {true, false}) {
      SCOPED_TRACE(replay ? "replay" : "home");
      gm->OnPlayButton();
      ASSERT_TRUE(s.StepUntil([&] { return Snake::player->isLoaded; }, 120));
      s.StepSeconds(2.0f);
      const int32_t points = replay ? 432 : 345;
      Snake::player->points = points;
      Snake::player->DeathRoutine();
      ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 120));
      const int64_t survival = gm->SurvivalTimeTicks;
      ASSERT_GT(survival, 2 * kTicksPerSecond);
      if (replay) {
        gm->OnReplayButtonPressed();
      } else {
        gm->OnGameOverPlayButton();
      }

      // What a start after a kill right now would find.
      PreferenceStore disk;
      ASSERT_EQ(disk.Load(path), PrefsLoadResult::Loaded);
      EXPECT_EQ(disk.GetInt("KEY_LAST_SCORE"), points);
      EXPECT_EQ(disk.GetString("KEY_LAST_SURVIVAL_TIME"), std::to_string(survival));
      EXPECT_EQ(disk.GetString("KEY_LAST_TOP"), "0");
      EXPECT_EQ(disk.GetInt("KEY_BEST_SCORE"), 432);
      // On to the next run: a new match, or the menu.
      const auto nextRun = [&] { return replay ? gm->isPlayerActive : On(gm->mainMenuCanvas) && !On(gm->loadingGUI); };
      ASSERT_TRUE(s.StepUntil(nextRun, 600));
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wl
