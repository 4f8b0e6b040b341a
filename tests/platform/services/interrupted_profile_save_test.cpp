// A profile saver killed at any moment must leave the previous file or the new one, never a
// broken one: a child process saves generation after generation and is killed at moments
// spread over its saves. Where the kill lands varies with timing; what the test demands does not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/core/log.h"
#include "platform/services/local_profile.h"
#include "support/kill_during_saves.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// Every record depends on the generation and the names change length with it, so a file
// mixing two generations, or cut short, cannot pass for a whole one.
LocalProfile Generation(int32_t generation) {
  LocalProfile p;
  p.player = std::string(static_cast<size_t>(generation * 37 % 900), 'p') + std::to_string(generation);
  for (int i = 0; i < 10; ++i) {
    p.AddScore("board", {std::to_string(generation) + std::string(static_cast<size_t>(i * 50), 'n'),
                         int64_t{generation} * 100 + i, generation});
  }
  for (int i = 0; i < 9; ++i) p.unlocked["achievement " + std::to_string(i)] = int64_t{generation} * 10 + i;
  return p;
}

int32_t CheckedGeneration(const LocalProfile& p) {
  const size_t digits = p.player.find_first_of("0123456789");
  EXPECT_NE(digits, std::string::npos);
  const int32_t generation = std::stoi(p.player.substr(digits));
  const LocalProfile expected = Generation(generation);
  EXPECT_EQ(p.player, expected.player);
  EXPECT_EQ(p.Encode(), expected.Encode());
  return generation;
}

[[noreturn]] void SaveUntilKilled(const std::string& path, int reportFd) {
  LocalProfile profile;
  profile.Load(path);  // binds the file, as the game does at start
  for (int32_t generation = 1;; ++generation) {
    LocalProfile next = Generation(generation);
    profile.player = std::move(next.player);
    profile.boards = std::move(next.boards);
    profile.unlocked = std::move(next.unlocked);
    if (!profile.Save()) ::_exit(2);
    if (::write(reportFd, &generation, sizeof generation) != sizeof generation) ::_exit(3);
  }
}

TEST(InterruptedProfileSaveTest, KilledSaverLeavesTheOldOrTheNewProfileNeverABrokenOne) {
  SKIP_WITHOUT_PROCESSES();
  std::string pattern = ::testing::TempDir() + "wl_profile_kill_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern, path = dir + "/profile.txt";
  std::mt19937 killDelay(20250115u);
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    const KilledSaves saves = KillDuringSaves([&](int reportFd) { SaveUntilKilled(path, reportFd); }, trial % 3,
                                              static_cast<unsigned>(killDelay() % 3000));
    ASSERT_TRUE(saves.killed);
    const int32_t reported = saves.last;

    const int warningsBefore = Log::WarningCount();
    LocalProfile read;
    const LocalProfile::LoadResult result = read.Load(path);
    ASSERT_NE(result, LocalProfile::LoadResult::SetAside);
    EXPECT_EQ(Log::WarningCount(), warningsBefore);
    if (result == LocalProfile::LoadResult::Missing) {
      EXPECT_EQ(reported, 0);
    } else {
      const int32_t generation = CheckedGeneration(read);
      EXPECT_GE(generation, reported);
      EXPECT_LE(generation, reported + 1);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace wl
