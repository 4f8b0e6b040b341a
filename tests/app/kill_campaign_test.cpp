// The real program, playing headless with the pilot, is killed with SIGKILL again and again in
// one data folder, as a crash or a power cut would end it. After every kill a start must find
// the save readable, nothing set aside as damaged, and no best value lower than before; a kill
// right after a run was closed must find that run stored.
//
// The moments are random (a fixed seed picks them) and land wherever the program happens to be
// then: loading the save, building the scene, playing, closing a run and saving. What the test
// demands does not depend on where they land, nor on how long anything took.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/prefs/preference_store.h"
#include "support/game_process.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

struct Bests {
  int32_t score = 0, kills = 0;
  int64_t survival = 0, top = 0;
};

// A run as the program logs it when it closes the run.
struct ClosedRun {
  int32_t score = 0, kills = 0;
  int64_t survival = 0, top = 0;
};

bool ParseClosedRun(const std::string& line, ClosedRun& run) {
  const size_t at = line.find("Run closed: ");
  if (at == std::string::npos) return false;
  long long survival = 0, top = 0;
  if (std::sscanf(line.c_str() + at, "Run closed: score %d, kills %d, survival %lld ticks, time first %lld ticks",
                  &run.score, &run.kills, &survival, &top) != 4) {
    return false;
  }
  run.survival = survival;
  run.top = top;
  return true;
}

int64_t Ticks(const PreferenceStore& store, const char* key) { return std::stoll(store.GetString(key, "0")); }

class KillCampaign {
 public:
  explicit KillCampaign(uint64_t seed) : random_(seed) {
    std::string pattern = ::testing::TempDir() + "wl_kills_XXXXXX";
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  ~KillCampaign() { fs::remove_all(dir_); }

  const std::string& dir() const { return dir_; }
  std::string prefs() const { return dir_ + "/prefs.txt"; }
  int kills() const { return kills_; }
  const Bests& bests() const { return bests_; }

  std::vector<std::string> Args() {
    return {"--headless", "--autoplay", "--frames", std::to_string(frames_), "--seed", std::to_string(random_()),
            "--data-dir", dir_};
  }
  void SetFrames(int64_t frames) { frames_ = frames; }

  // A kill at a random moment of a run's first `maxDelayMicroseconds`.
  void KillAtRandom(unsigned maxDelayMicroseconds) {
    GameProcess game(Args());
    ASSERT_TRUE(game.started());
    ::usleep(static_cast<useconds_t>(random_() % maxDelayMicroseconds));
    EXPECT_TRUE(Kill(game)) << "the run ended on its own";
  }

  // Plays until a run is closed, kills the program at once and returns the run, or returns
  // false when the program ended its frames without being killed after closing one.
  bool KillRightAfterARunCloses(ClosedRun& run) {
    LogFollower log(dir_ + "/wrenloop.log");
    GameProcess game(Args());
    EXPECT_TRUE(game.started());
    const std::string line =
        log.WaitFor([](std::string_view l) { return l.find("Run closed: ") != std::string_view::npos; }, game);
    if (line.empty() || !Kill(game)) return false;
    EXPECT_TRUE(ParseClosedRun(line, run)) << line;
    EXPECT_NE(line.find("; saved"), std::string::npos) << line;
    return true;
  }

  // What the next start finds: the save readable as it is, and no best lower than before.
  // Returns the store as loaded.
  PreferenceStore CheckStart() {
    PreferenceStore store;
    const PrefsLoadResult result = store.Load(prefs());
    EXPECT_TRUE(result == PrefsLoadResult::Loaded || (result == PrefsLoadResult::Missing && !everSaved_))
        << "kill " << kills_ << ": " << static_cast<int>(result);
    everSaved_ = everSaved_ || result == PrefsLoadResult::Loaded;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << "kill " << kills_;
    }
    const Bests now{store.GetInt("KEY_BEST_SCORE"), store.GetInt("KEY_BEST_KILS"),
                    Ticks(store, "KEY_BEST_SURVIVAL_TIME"), Ticks(store, "KEY_BEST_TOP")};
    EXPECT_GE(now.score, bests_.score) << "kill " << kills_;
    EXPECT_GE(now.kills, bests_.kills) << "kill " << kills_;
    EXPECT_GE(now.survival, bests_.survival) << "kill " << kills_;
    EXPECT_GE(now.top, bests_.top) << "kill " << kills_;
    bests_ = now;
    return store;
  }

 private:
  // False when the program had ended by itself before the kill reached it.
  bool Kill(GameProcess& game) {
    game.Signal(SIGKILL);
    const int status = game.Wait();
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      return false;
    }
    ++kills_;
    return true;
  }

  std::string dir_;
  std::mt19937_64 random_;
  int64_t frames_ = 1'000'000'000;
  int kills_ = 0;
  bool everSaved_ = false;
  Bests bests_;
};

// A save as a player who has played a while has it: bests to keep, and other keys around them.
void WriteAPlayedSave(const std::string& path) {
  PreferenceStore store;
  store.Load(path);
  store.SetInt("KEY_BEST_SCORE", 1234);
  store.SetInt("KEY_BEST_KILS", 3);
  store.SetString("KEY_BEST_SURVIVAL_TIME", "9876543210");
  store.SetString("KEY_BEST_TOP", "123456789");
  store.SetString("PlayerName", "Ada");
  store.SetInt("GDPR_Window", 1);
  store.SetFloat("PREFS_SOUND_VOLUME", 0.5f);
  ASSERT_TRUE(store.Save());
}

TEST(KillCampaignTest, ThreeHundredKillsAtRandomMomentsNeverCostTheSaveNorABest) {
  SKIP_WITHOUT_PROCESSES();
  KillCampaign campaign(20240611u);
  WriteAPlayedSave(campaign.prefs());
  campaign.CheckStart();
  // Up to 0.1 s into a run: the save is read, the scene built, the menu shown and a match
  // begun by the pilot (a debug build plays some two hundred frames in that time).
  for (int i = 0; i < 300; ++i) {
    campaign.KillAtRandom(100'000);
    const PreferenceStore start = campaign.CheckStart();
    EXPECT_EQ(start.GetString("PlayerName"), "Ada");
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_EQ(campaign.kills(), 300);
  EXPECT_EQ(campaign.bests().score, 1234);
  EXPECT_EQ(campaign.bests().survival, 9876543210);
  // The program's own starts, between the kills, found nothing wrong either.
  const std::string log = ReadFileBytes(campaign.dir() + "/wrenloop.log");
  EXPECT_EQ(log.find("damaged"), std::string::npos);
  EXPECT_EQ(log.find("[error]"), std::string::npos);
}

// Twenty kills in all, as four chains of five, each in a data folder of its own, so that they
// can run side by side: every kill costs a whole life of the pilot's snake.
class RunCloseKillsTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RunCloseKillsTest, AKillRightAfterEachOfFiveRunsClosedFindsThatRunStored) {
  SKIP_WITHOUT_PROCESSES();
  KillCampaign campaign(GetParam());
  // Most pilots lose their first snake within this many frames; one that does not is let
  // finish, and the next seed tried.
  campaign.SetFrames(6000);
  int closed = 0;
  for (int attempt = 0; closed < 5 && attempt < 25; ++attempt) {
    const Bests before = campaign.bests();
    ClosedRun run;
    if (!campaign.KillRightAfterARunCloses(run)) continue;
    ++closed;
    SCOPED_TRACE("run " + std::to_string(closed));
    const PreferenceStore start = campaign.CheckStart();
    EXPECT_EQ(start.GetInt("KEY_LAST_SCORE", -1), run.score);
    EXPECT_EQ(start.GetInt("KEY_LAST_KILLS", -1), run.kills);
    EXPECT_EQ(Ticks(start, "KEY_LAST_SURVIVAL_TIME"), run.survival);
    EXPECT_EQ(Ticks(start, "KEY_LAST_TOP"), run.top);
    EXPECT_EQ(campaign.bests().score, std::max(before.score, run.score));
    EXPECT_EQ(campaign.bests().kills, std::max(before.kills, run.kills));
    EXPECT_EQ(campaign.bests().survival, std::max(before.survival, run.survival));
    EXPECT_EQ(campaign.bests().top, std::max(before.top, run.top));
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_EQ(closed, 5);
}

INSTANTIATE_TEST_SUITE_P(FourChains, RunCloseKillsTest, ::testing::Values(7u, 8u, 9u, 10u));

}  // namespace
}  // namespace wl
