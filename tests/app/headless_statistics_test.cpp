// A headless run measures its durations in game time: the same seed stores the same survival
// time on any machine, at any speed, and every stored time is a whole number of frames.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/preference_store.h"
#include "support/game_process.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

// One frame of 1/60 s in whole ticks, as the game's clock counts it.
constexpr int64_t kFrameTicks = 166666;

std::string PlayHeadless(uint64_t seed, const std::string& dir) {
  GameProcess game({"--headless", "--autoplay", "--frames", "1500", "--seed", std::to_string(seed), "--data-dir", dir});
  const int status = game.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return ReadFileBytes(dir + "/prefs.txt");
}

TEST(HeadlessStatisticsTest, OneSeedStoresTheSameTimesInWholeFrames) {
  SKIP_WITHOUT_PROCESSES();
  std::string root = ::testing::TempDir() + "wl_stats_XXXXXX";
  ASSERT_NE(::mkdtemp(root.data()), nullptr);
  // The first seed whose pilot loses a snake and replays within the frames; most seeds do
  // within a few tries.
  bool compared = false;
  for (uint64_t seed = 1; seed <= 12 && !compared; ++seed) {
    const std::string first = root + "/first-" + std::to_string(seed);
    const std::string second = root + "/second-" + std::to_string(seed);
    std::filesystem::create_directory(first);
    std::filesystem::create_directory(second);
    const std::string bytes = PlayHeadless(seed, first);
    PreferenceStore store;
    if (store.Load(first + "/prefs.txt") != PrefsLoadResult::Loaded || !store.HasKey("KEY_LAST_SURVIVAL_TIME")) {
      continue;
    }
    SCOPED_TRACE("seed " + std::to_string(seed));
    compared = true;
    EXPECT_EQ(PlayHeadless(seed, second), bytes);
    const int64_t survival = std::stoll(store.GetString("KEY_LAST_SURVIVAL_TIME"));
    EXPECT_GT(survival, 0);
    EXPECT_EQ(survival % kFrameTicks, 0) << survival;
    EXPECT_EQ(std::stoll(store.GetString("KEY_LAST_TOP")) % kFrameTicks, 0);
  }
  EXPECT_TRUE(compared) << "no seed closed a run within the frames";
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace wl
