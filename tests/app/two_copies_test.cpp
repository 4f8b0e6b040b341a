// Two copies of the real program started on one data folder, as a player who opens the game
// twice would: the second says the folder is another copy's and keeps nothing, so whatever
// order they end in, the folder holds the first copy's runs, the best and the board included.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/preference_store.h"
#include "platform/services/local_profile.h"
#include "support/game_process.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

bool IsRunClosed(std::string_view line) { return line.find("Run closed: ") != std::string_view::npos; }

int ScoreOf(const std::string& line) {
  int score = -1;
  std::sscanf(line.c_str() + line.find("Run closed: "), "Run closed: score %d", &score);
  return score;
}

TEST(TwoCopiesTest, TheSecondCopySaysSoAndTheFirstCopysBestAndBoardAreWhatIsKept) {
  SKIP_WITHOUT_PROCESSES();
  std::string root = ::testing::TempDir() + "wl_copies_XXXXXX";
  ASSERT_NE(::mkdtemp(root.data()), nullptr);
  const std::string dir = root + "/data";
  std::filesystem::create_directory(dir);
  const auto copy = [&](const char* seed, const char* frames) {
    return std::vector<std::string>{"--headless", "--autoplay", "--frames", frames, "--seed", seed, "--data-dir", dir};
  };

  LogFollower firstLog(dir + "/wrenloop.log");
  GameProcess first(copy("3", "1000000000"));
  std::vector<std::string> firstRuns;
  firstRuns.push_back(firstLog.WaitFor(IsRunClosed, first));
  ASSERT_NE(firstRuns.back(), "") << "the first copy closed no run";

  // Far more frames than the first copy's next run takes, yet an end: a second copy that did
  // not see the first would otherwise never say anything to wait for.
  LogFollower secondOutput(root + "/second.txt");
  GameProcess second(copy("5", "300000"), root + "/second.txt");
  const std::string said =
      secondOutput
          .WaitFor([](std::string_view line) { return line.find("in use by another copy") != std::string_view::npos; },
                   second);
  EXPECT_NE(said, "") << ReadFileBytes(root + "/second.txt");
  // Both play on while the first closes another run; then the first ends before the second, so
  // a second copy that saved would have the last word.
  firstRuns.push_back(firstLog.WaitFor(IsRunClosed, first));
  first.Signal(SIGTERM);
  EXPECT_EQ(WEXITSTATUS(first.Wait()), 128 + SIGTERM);
  EXPECT_FALSE(second.Ended());
  second.Signal(SIGTERM);
  EXPECT_EQ(WEXITSTATUS(second.Wait()), 128 + SIGTERM);
  for (const std::string& line : firstLog.NewLines()) {
    if (IsRunClosed(line)) firstRuns.push_back(line);
  }

  std::vector<int> scores;
  for (const std::string& line : firstRuns) {
    EXPECT_NE(line.find("; saved"), std::string::npos) << line;
    scores.push_back(ScoreOf(line));
  }
  PreferenceStore prefs;
  ASSERT_EQ(prefs.Load(dir + "/prefs.txt"), PrefsLoadResult::Loaded);
  EXPECT_EQ(prefs.GetInt("KEY_LAST_SCORE", -1), scores.back());
  EXPECT_EQ(prefs.GetInt("KEY_BEST_SCORE", -1), *std::max_element(scores.begin(), scores.end()));
  LocalProfile profile;
  ASSERT_EQ(profile.Load(dir + "/profile.txt"), LocalProfile::LoadResult::Loaded);
  ASSERT_EQ(profile.boards.size(), 1u);
  const auto& board = profile.boards.begin()->second;
  EXPECT_FALSE(board.empty());
  for (const GameServices::ScoreEntry& entry : board) {
    EXPECT_NE(std::find(scores.begin(), scores.end(), entry.score), scores.end()) << entry.score;
  }
  // The two runs waited for ended in game overs, which report their scores to the board.
  for (size_t run = 0; run < 2; ++run) {
    EXPECT_TRUE(std::any_of(board.begin(), board.end(), [&](const GameServices::ScoreEntry& entry) {
      return entry.score == scores[run];
    })) << scores[run];
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace wl
