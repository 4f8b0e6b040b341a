#include "app/game_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/clock.h"

namespace wl {
namespace {

TEST(GameLoopTest, InGameTimeEachFrameMovesTheClockByItsFrameTimeAlone) {
  std::string dir = ::testing::TempDir() + "wl_loop_XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  Options options;
  options.dataDir = dir;
  GameLoop game;
  ASSERT_TRUE(game.Open(options));
  game.BuildScene([](Scene&) {});
  game.MeasureGameTime();
  const int64_t start = Clock::Current().NowTicks();
  for (int i = 0; i < 600; ++i) game.Frame(1.0f / 60.0f);
  // Ten seconds of frames, however long they took to play; each frame's time in whole ticks.
  EXPECT_EQ(Clock::Current().NowTicks() - start, 600 * 166666);
  game.Close();
  EXPECT_NE(dynamic_cast<const SystemClock*>(&Clock::Current()), nullptr) << "the game's clock goes with the game";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wl
