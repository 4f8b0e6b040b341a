#include "app/screen_stages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/game_loop.h"

namespace wl {
namespace {

// Every named screen opens from a first launch, headless, as the screenshot option opens it.
TEST(ScreenStagesTest, EveryNamedScreenOpensFromAFreshStart) {
  std::set<std::string_view> names;
  for (const ScreenStage& stage : ScreenStages()) {
    SCOPED_TRACE(std::string(stage.name));
    EXPECT_TRUE(names.insert(stage.name).second) << "listed twice";
    EXPECT_EQ(FindScreenStage(stage.name), &stage);
    Options options;
    options.dataDir = ::testing::TempDir() + "wrenloop_stage_" + std::string(stage.name);
    std::filesystem::remove_all(options.dataDir);  // a first launch every time
    options.seed = 5;
    options.seedGiven = true;
    GameLoop game;
    ASSERT_TRUE(game.Open(options));
    GameSceneObjects objects;
    game.BuildScene([&](Scene& s) { objects = BuildGameScene(s); });
    StageDriver driver(game, objects);
    EXPECT_TRUE(stage.open(driver));
    game.Close();
  }
  EXPECT_EQ(FindScreenStage("nowhere"), nullptr);
}

}  // namespace
}  // namespace wl
