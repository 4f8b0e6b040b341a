// A saver killed at any moment must leave the previous file or the new one, never a broken file:
// a child process saves generation after generation and is killed at moments spread over its saves.
// Where the kill lands varies with timing; what the test demands does not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "support/kill_during_saves.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 40;

std::string Key(const char* kind, int index) { return std::string(kind) + " " + std::to_string(index); }

// Every value depends on the generation, and the strings change length with it, so a file mixing
// two generations, or cut short, cannot pass for a whole one.
std::string TextFor(int32_t generation, int index) {
  const size_t length = static_cast<size_t>((generation * 7919 + index * 131) % 3000);
  return std::string(length, static_cast<char>('a' + generation % 26)) + "\n" + std::to_string(generation);
}

void WriteGeneration(PreferenceStore& store, int32_t generation) {
  store.SetInt("generation", generation);
  for (int i = 0; i < kKeys; ++i) {
    store.SetInt(Key("int", i), generation * 1000 + i);
    store.SetFloat(Key("float", i), static_cast<float>(generation) + 0.25f * static_cast<float>(i));
    store.SetString(Key("string", i), TextFor(generation, i));
  }
}

// Returns the generation the store holds after checking every key belongs to it.
int32_t CheckedGeneration(const PreferenceStore& store) {
  const int32_t generation = store.GetInt("generation", -1);
  EXPECT_GE(generation, 1);
  for (int i = 0; i < kKeys; ++i) {
    EXPECT_EQ(store.GetInt(Key("int", i)), generation * 1000 + i) << i;
    EXPECT_EQ(store.GetFloat(Key("float", i)), static_cast<float>(generation) + 0.25f * static_cast<float>(i)) << i;
    EXPECT_EQ(store.GetString(Key("string", i)), TextFor(generation, i)) << i;
  }
  return generation;
}

// The child's whole life: save a new generation, report it through the pipe, repeat until killed.
[[noreturn]] void SaveGenerationsUntilKilled(const std::string& path, int reportFd) {
  PreferenceStore store;
  store.Load(path);
  for (int32_t generation = 1;; ++generation) {
    WriteGeneration(store, generation);
    if (!store.Save()) ::_exit(2);
    if (::write(reportFd, &generation, sizeof generation) != sizeof generation) ::_exit(3);
  }
}

class InterruptedSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "wl_prefs_kill_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/prefs.txt";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string dir_;
  std::string path_;
};

TEST_F(InterruptedSaveTest, KilledSaverLeavesTheOldOrTheNewFileNeverABrokenOne) {
  SKIP_WITHOUT_PROCESSES();
  std::mt19937 killDelay(20240611u);
  for (int trial = 0; trial < 30; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());

    // Let a few saves complete, then kill somewhere inside a later one.
    const int32_t savesBeforeKill = trial % 4;
    const KilledSaves saves = KillDuringSaves([&](int reportFd) { SaveGenerationsUntilKilled(path_, reportFd); },
                                              savesBeforeKill, static_cast<unsigned>(killDelay() % 4000));
    ASSERT_EQ(saves.beforeKill, savesBeforeKill) << "the saver stopped on its own";
    ASSERT_TRUE(saves.killed);
    const int32_t reported = saves.last;

    const int warningsBefore = Log::WarningCount();
    PreferenceStore store;
    const PrefsLoadResult result = store.Load(path_);
    ASSERT_NE(result, PrefsLoadResult::SetAside);
    EXPECT_EQ(Log::WarningCount(), warningsBefore);
    if (result == PrefsLoadResult::Missing) {
      EXPECT_EQ(reported, 0) << "a save reported done must be on disk";
    } else {
      const int32_t generation = CheckedGeneration(store);
      // The file holds the last save reported done, or the one in flight if its rename got through.
      EXPECT_GE(generation, reported);
      EXPECT_LE(generation, reported + 1);
    }
    for (const auto& entry : fs::directory_iterator(dir_)) {
      EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
    }
  }
}

}  // namespace
}  // namespace wl
