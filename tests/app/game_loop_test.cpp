#include "app/game_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "match/game_manager.h"
#include "menus/save_notice.h"
#include "platform/core/clock.h"
#include "platform/core/frame_step_timer.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/folder_lock.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "scene/game_scene.h"
#include "snake/snake.h"
#include "support/platform_limits.h"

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
  const int64_t start = Clock::Current().NowTicks();
  for (int i = 0; i < 600; ++i) game.Frame(1.0f / 60.0f);
  // Ten seconds of frames, however long they took to play; each frame's time in whole ticks.
  EXPECT_EQ(Clock::Current().NowTicks() - start, 600 * 166666);
  game.Close();
  EXPECT_NE(dynamic_cast<const SystemClock*>(&Clock::Current()), nullptr) << "the game's clock goes with the game";
  std::filesystem::remove_all(dir);
}

// Every file in `dir` with its bytes.
std::map<std::string, std::string> FolderContents(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(GameLoopTest, ACopyOnAFolderAnotherCopyHoldsSaysSoOnTheMenuAndLeavesEveryFileAlone) {
  SKIP_WITHOUT_FOLDER_LOCKS();
  std::string dir = ::testing::TempDir() + "wl_loop_XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  WriteFile(dir + "/prefs.txt", "wrenloop-prefs 1\ni \"KEY_BEST_SCORE\" 1867\ns \"PlayerName\" \"Ada\"\nend\n");
  // The other copy's save under way: its temporary, not yet renamed into place.
  WriteFile(dir + "/prefs.txt.tmp-0badf00d", "wrenloop-prefs 1\ni \"KEY_BEST_SCORE\" 1900\n");
  FolderLock other = FolderLock::Take(dir);
  ASSERT_TRUE(other.held()) << other.problem();
  const auto before = FolderContents(dir);
  {
    Options options;
    options.dataDir = dir;
    GameLoop game;
    ASSERT_TRUE(game.Open(options));
    const std::string reason = PlayerPrefs::Current().savingOffReason();
    EXPECT_NE(reason.find("another copy of the game is using the data folder"), std::string::npos) << reason;
    GameSceneObjects objects;
    game.BuildScene([&](Scene& scene) { objects = BuildGameScene(scene); });
    for (int i = 0; i < 600 && !objects.menuUI->activeSelf(); ++i) game.Frame(1.0f / 60.0f);
    ASSERT_TRUE(objects.menuUI->activeSelf());
    const SaveNotice* notice = game.scene().FindObjectOfType<SaveNotice>();
    ASSERT_TRUE(notice != nullptr && notice->label != nullptr);
    EXPECT_TRUE(notice->label->gameObject()->activeInHierarchy());
    EXPECT_EQ(notice->label->text, reason);
    PlayerPrefs::SetInt("KEY_BEST_SCORE", 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    game.Close();
  }
  EXPECT_EQ(FolderContents(dir), before) << "nothing made, changed or swept away";

  // Once the other copy has let go, the next start owns the folder: it reads the save and
  // clears what a killed save left.
  other.Release();
  Options options;
  options.dataDir = dir;
  GameLoop next;
  ASSERT_TRUE(next.Open(options));
  EXPECT_EQ(PlayerPrefs::Current().savingOffReason(), "");
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_BEST_SCORE"), 1867);
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Ada");
  EXPECT_FALSE(std::filesystem::exists(dir + "/prefs.txt.tmp-0badf00d"));
  EXPECT_EQ(FolderLock::Take(dir).status(), FolderLock::Status::InUse);
  next.BuildScene([](Scene&) {});
  next.Close();
  EXPECT_TRUE(FolderLock::Take(dir).held()) << "a closed game lets go of its folder";
  std::filesystem::remove_all(dir);
}

std::string MakeDataFolder() {
  std::string dir = ::testing::TempDir() + "wl_loop_XXXXXX";
  return ::mkdtemp(dir.data()) != nullptr ? dir : std::string();
}

// A window's frames, timed on a monotonic clock that the test moves: the process is stopped
// for 90 s in the middle of a run (SIGSTOP, then SIGCONT), and the survival time stored at the
// run's end holds the game time the run was played for, not the time the process was away.
TEST(GameLoopTest, ARunStoppedInAWindowStoresTheTimeItWasPlayedNotTheTimeItWasAway) {
  const std::string dir = MakeDataFolder();
  ASSERT_FALSE(dir.empty());
  Options options;
  options.dataDir = dir;
  options.seed = 7;
  options.seedGiven = true;
  GameLoop game;
  ASSERT_TRUE(game.Open(options));
  game.BuildScene([](Scene& s) { BuildGameScene(s); });
  ManualClock monotonic;
  FrameStepTimer steps(monotonic);
  GameManager* gm = GameManager::instance;
  ASSERT_NE(gm, nullptr);
  double played = 0.0;  // the game time of the frames from the press of play to the game over
  auto frameAfter = [&](double seconds) {
    monotonic.AdvanceSeconds(seconds);
    const float step = steps.Next();
    if (!gm->gameOverCanvas->activeSelf()) played += step;
    game.Frame(step);
  };
  auto stepUntil = [&](const auto& done) {
    for (int i = 0; i < 60 * 30 && !done(); ++i) frameAfter(1.0 / 60.0);
    return done();
  };
  ASSERT_TRUE(stepUntil([&] { return gm->mainMenuCanvas->activeSelf(); }));
  gm->OnPlayButton();
  played = 0.0;
  ASSERT_TRUE(stepUntil([&] { return Snake::player != nullptr && Snake::player->isLoaded; }));
  for (int i = 0; i < 120; ++i) frameAfter(1.0 / 60.0);
  ASSERT_FALSE(gm->gameOverCanvas->activeSelf()) << "the run is still on when the process is stopped";
  frameAfter(90.0);  // stopped, then continued
  for (int i = 0; i < 120; ++i) frameAfter(1.0 / 60.0);
  Snake::player->DeathRoutine();
  ASSERT_TRUE(stepUntil([&] { return gm->gameOverCanvas->activeSelf(); }));
  gm->OnGameOverPlayButton();  // the run is closed and stored

  const int64_t stored = std::stoll(PlayerPrefs::GetString("KEY_LAST_SURVIVAL_TIME", "-1"));
  EXPECT_GT(played, 4.1);
  EXPECT_LT(played, 8.0) << "the 90 s away counted as one capped frame";
  EXPECT_NEAR(static_cast<double>(stored) / kTicksPerSecond, played, 0.5);
  game.Close();
  std::filesystem::remove_all(dir);
}

// The developers' trace lines are written at debug level: the log file keeps them only when
// the game runs with --debug.
TEST(GameLoopTest, TheLogFileKeepsDebugLinesOnlyWithDebug) {
  SKIP_WITHOUT_LOG_FILE();
  for (const bool debug : {false, true}) {
    const std::string dir = MakeDataFolder();
    ASSERT_FALSE(dir.empty());
    Options options;
    options.dataDir = dir;
    options.debug = debug;
    GameLoop game;
    ASSERT_TRUE(game.Open(options));
    game.BuildScene([](Scene&) {});
    Log::DebugLine("MaskScript-Else called");
    Log::Info("Run closed");
    game.Close();
    std::ifstream in(dir + "/wrenloop.log");
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(log.find("[debug] MaskScript-Else called\n") != std::string::npos, debug) << log;
    EXPECT_NE(log.find("[info] Run closed\n"), std::string::npos);
    std::filesystem::remove_all(dir);
  }
  Log::SetFileLevel(LogLevel::Debug);
}

}  // namespace
}  // namespace wl
