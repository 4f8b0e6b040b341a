// A name edited in the save to any length, as the real program meets it: the profile, the
// boards and the log take the name cut to what the name field holds, so the profile stays
// small and the next start loads it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/preference_store.h"
#include "platform/services/local_profile.h"
#include "population/player_name.h"
#include "support/game_process.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

void Play(const std::string& dir, const char* frames) {
  GameProcess game({"--headless", "--autoplay", "--frames", frames, "--seed", "3", "--data-dir", dir});
  const int status = game.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(LongNameTest, AfterARunUnderA150KilobyteNameTheProfileStaysSmallAndLoadsAtTheNextStart) {
  SKIP_WITHOUT_PROCESSES();
  std::string dir = ::testing::TempDir() + "wl_name_XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  std::string name;
  while (name.size() < 150'000) name += "Ada Lovelace, engineer \xe2\x9c\x93 ";
  {
    PreferenceStore prefs;
    prefs.Load(dir + "/prefs.txt");
    prefs.SetString("PlayerName", name);
    ASSERT_TRUE(prefs.Save());
  }
  // Long enough for the pilot's snake to die once, so a score goes to the board.
  Play(dir, "6000");
  EXPECT_LT(fs::file_size(dir + "/profile.txt"), 1'000u);
  EXPECT_LT(fs::file_size(dir + "/wrenloop.log"), 20'000u) << "the name is not logged whole";
  Play(dir, "2");
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
  }
  LocalProfile profile;
  ASSERT_EQ(profile.Load(dir + "/profile.txt"), LocalProfile::LoadResult::Loaded);
  EXPECT_EQ(profile.player, CleanPlayerName(name));
  ASSERT_EQ(profile.boards.size(), 1u);
  ASSERT_FALSE(profile.boards.begin()->second.empty());
  EXPECT_EQ(profile.boards.begin()->second.front().name, CleanPlayerName(name));
  // The player's own text is left as it was stored.
  PreferenceStore prefs;
  ASSERT_EQ(prefs.Load(dir + "/prefs.txt"), PrefsLoadResult::Loaded);
  EXPECT_EQ(prefs.GetString("PlayerName"), name);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace wl
