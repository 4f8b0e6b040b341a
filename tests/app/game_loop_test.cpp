#include "app/game_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "menus/save_notice.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/prefs/folder_lock.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "scene/game_scene.h"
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
  game.MeasureGameTime();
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
    game.MeasureGameTime();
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

}  // namespace
}  // namespace wl
