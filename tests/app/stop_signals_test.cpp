// A stop asked for from outside (a shutdown, Ctrl-C, a closed terminal) closes the game as its
// window would be closed: the frame in hand finishes, the save is written, and the program
// exits with 128 + the signal's number, in the window and headless alike.
#include "platform/core/stop_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/preference_store.h"
#include "support/game_process.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

struct StopCase {
  const char* name;
  int signal;
  bool window;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StopSignalsTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignalsTest, TheGameFinishesItsFrameSavesAndExits) {
  SKIP_WITHOUT_PROCESSES();
  const StopCase c = GetParam();
#if !WRENLOOP_HAS_SDL
  if (c.window) GTEST_SKIP() << "this build has no window";
#endif
  std::string dir = ::testing::TempDir() + "wl_stop_XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string prefs = dir + "/prefs.txt";
  // A pending continue: the first frame clears the flag, a write that only a save keeps.
  {
    PreferenceStore store;
    store.Load(prefs);
    store.SetInt("WatchedAd", 1);
    ASSERT_TRUE(store.Save());
  }
  std::vector<std::string> args = {"--frames", "100000000", "--seed", "4", "--data-dir", dir};
  std::vector<std::string> environment;
  if (c.window) {
    args.insert(args.end(), {"--size", "640x360"});
    // The graphics drivers keep allocations of their own to the end (see the window test).
    environment = {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"};
  } else {
    args.push_back("--headless");
  }
  LogFollower log(dir + "/wrenloop.log");
  GameProcess game(args, dir + "/output.txt", environment);
  ASSERT_TRUE(game.started());
  // The log's first lines come after the handlers are in place.
  ASSERT_NE(log.WaitFor([](std::string_view line) { return line.find("Random seed") != std::string_view::npos; }, game),
            "")
      << ReadFileBytes(dir + "/output.txt");
  game.Signal(c.signal);
  const int status = game.Wait();

  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
  PreferenceStore saved;
  ASSERT_EQ(saved.Load(prefs), PrefsLoadResult::Loaded);
  EXPECT_EQ(saved.GetInt("WatchedAd", -1), 0) << "the run's writes were saved";
  const std::string logText = ReadFileBytes(dir + "/wrenloop.log");
  EXPECT_NE(logText.find(std::string("Stopping on ") + StopSignals::Name(c.signal)), std::string::npos) << logText;
  EXPECT_EQ(logText.find("[error]"), std::string::npos) << logText;
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest,
                         ::testing::Values(StopCase{"HeadlessTerm", SIGTERM, false},
                                           StopCase{"HeadlessInt", SIGINT, false},
                                           StopCase{"HeadlessHup", SIGHUP, false},
                                           StopCase{"WindowTerm", SIGTERM, true}, StopCase{"WindowInt", SIGINT, true},
                                           StopCase{"WindowHup", SIGHUP, true}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

}  // namespace
}  // namespace wl
