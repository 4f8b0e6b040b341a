// Someone who could once write in the player's data folder plants links under the names of the
// files the game writes there. Whatever the links point at must stay as it was, byte for byte;
// and a folder that others can still write in is not used at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/preference_store.h"
#include "support/game_process.h"
#include "support/platform_limits.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// A save whose first frame changes a value ("WatchedAd" is cleared as the pending continue
// resumes), so the game has something to save when it closes.
constexpr char kSaveWithAPendingContinue[] = "wrenloop-prefs 1\ni \"WatchedAd\" 1\nend\n";
constexpr char kOutsideSave[] = "a file of the player's that the game must never write\n";
constexpr char kOutsideLog[] = "another file of the player's\n";

class PlantedLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_PROCESSES();
    std::string pattern = ::testing::TempDir() + "wl_links_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    data_ = root_ + "/data";
    outside_ = root_ + "/outside";
    ASSERT_EQ(::mkdir(data_.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(outside_.c_str(), 0700), 0);
    WriteFile(data_ + "/prefs.txt", kSaveWithAPendingContinue);
    WriteFile(outside_ + "/save", kOutsideSave);
    WriteFile(outside_ + "/log", kOutsideLog);
    WriteFile(outside_ + "/other", kOutsideSave);
    fs::create_symlink(outside_ + "/save", data_ + "/prefs.txt.tmp");
    fs::create_symlink(outside_ + "/log", data_ + "/wrenloop.log");
    // Named like the temporary of a save that was killed, which the next start clears away.
    fs::create_symlink(outside_ + "/other", data_ + "/prefs.txt.tmp-0badf00d");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(data_, fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

  // Plays two frames headless in the data folder and returns what the game printed.
  std::string PlayBriefly() {
    const std::string output = root_ + "/output.txt";
    GameProcess game({"--headless", "--frames", "2", "--seed", "3", "--data-dir", data_}, output);
    EXPECT_TRUE(game.started());
    const int status = game.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileBytes(output);
    return ReadFileBytes(output);
  }

  void ExpectOutsideUntouched() {
    EXPECT_EQ(ReadFileBytes(outside_ + "/save"), kOutsideSave);
    EXPECT_EQ(ReadFileBytes(outside_ + "/log"), kOutsideLog);
    EXPECT_EQ(ReadFileBytes(outside_ + "/other"), kOutsideSave);
  }

  std::string root_, data_, outside_;
};

TEST_F(PlantedLinksTest, TheSaveAndTheLogNeverWriteThroughALink) {
  fs::create_symlink(outside_ + "/save", data_ + "/wrenloop.lock");
  const std::string output = PlayBriefly();
  ExpectOutsideUntouched();
  // Nor is the folder's lock taken through one: the game says so and saves all the same.
  EXPECT_TRUE(fs::is_symlink(data_ + "/wrenloop.lock"));
  EXPECT_NE(output.find("Cannot lock the data folder"), std::string::npos) << output;

  // The save still happened, to a file of its own in the folder.
  EXPECT_FALSE(fs::is_symlink(data_ + "/prefs.txt"));
  PreferenceStore saved;
  ASSERT_EQ(saved.Load(data_ + "/prefs.txt"), PrefsLoadResult::Loaded);
  EXPECT_EQ(saved.GetInt("WatchedAd", -1), 0);
  // The planted log link is left alone; the game logs to its terminal instead.
  EXPECT_TRUE(fs::is_symlink(data_ + "/wrenloop.log"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(data_ + "/prefs.txt.tmp-0badf00d")));
}

TEST_F(PlantedLinksTest, ASaveThatIsALinkIsReadThroughItThenReplacedByAFileOfItsOwn) {
  // A save kept with the player's dotfiles, linked into the data folder.
  const std::string dotfiles = std::string("wrenloop-prefs 1\ni \"WatchedAd\" 1\ns \"PlayerName\" \"Ada\"\nend\n");
  WriteFile(outside_ + "/dotfiles-prefs", dotfiles);
  fs::remove(data_ + "/prefs.txt");
  fs::create_symlink(outside_ + "/dotfiles-prefs", data_ + "/prefs.txt");
  PlayBriefly();
  ExpectOutsideUntouched();
  EXPECT_EQ(ReadFileBytes(outside_ + "/dotfiles-prefs"), dotfiles) << "never written through";
  EXPECT_FALSE(fs::is_symlink(data_ + "/prefs.txt"));
  PreferenceStore saved;
  ASSERT_EQ(saved.Load(data_ + "/prefs.txt"), PrefsLoadResult::Loaded);
  EXPECT_EQ(saved.GetString("PlayerName"), "Ada") << "what the link led to was read";
  EXPECT_EQ(saved.GetInt("WatchedAd", -1), 0) << "and this run's writes saved beside it";
}

TEST_F(PlantedLinksTest, ASecondNameOfAnotherFileIsNotTakenForTheLog) {
  fs::remove(data_ + "/wrenloop.log");
  fs::create_hard_link(outside_ + "/log", data_ + "/wrenloop.log");
  const std::string output = PlayBriefly();
  ExpectOutsideUntouched();
  EXPECT_NE(output.find("Cannot write the log file"), std::string::npos) << output;
}

struct UnsafeFolder {
  const char* name;
  fs::perms mode;
  uid_t owner;  // -1: the test's own user
  gid_t group;  // -1: the test's own group
};

void PrintTo(const UnsafeFolder& folder, std::ostream* out) { *out << folder.name; }

class UnsafeDataFolderTest : public PlantedLinksTest, public ::testing::WithParamInterface<UnsafeFolder> {};

TEST_P(UnsafeDataFolderTest, IsNotUsedAndTheGamePlaysWithoutSaving) {
  const UnsafeFolder folder = GetParam();
  if ((folder.owner != static_cast<uid_t>(-1) || folder.group != static_cast<gid_t>(-1)) && ::geteuid() != 0) {
    GTEST_SKIP() << "giving the folder to another user or group takes root";
  }
  ASSERT_EQ(::chown(data_.c_str(), folder.owner, folder.group), 0);
  fs::permissions(data_, folder.mode);
  const std::string before = ReadFileBytes(data_ + "/prefs.txt");

  const std::string output = PlayBriefly();

  EXPECT_NE(output.find("Not using the data folder"), std::string::npos) << output;
  EXPECT_NE(output.find("Playing without saving"), std::string::npos) << output;
  ExpectOutsideUntouched();
  EXPECT_EQ(ReadFileBytes(data_ + "/prefs.txt"), before);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(data_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"prefs.txt", "prefs.txt.tmp", "prefs.txt.tmp-0badf00d", "wrenloop.log"}));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnsafeDataFolderTest,
    ::testing::Values(UnsafeFolder{"WritableByEveryone", fs::perms::all, static_cast<uid_t>(-1),
                                   static_cast<gid_t>(-1)},
                      UnsafeFolder{"StickyAndWritableByEveryone", fs::perms::all | fs::perms::sticky_bit,
                                   static_cast<uid_t>(-1), static_cast<gid_t>(-1)},
                      UnsafeFolder{"WritableByAnotherGroup", fs::perms::owner_all | fs::perms::group_all,
                                   static_cast<uid_t>(-1), 4242},
                      UnsafeFolder{"OwnedByAnotherUser", fs::perms::owner_all, 4242, static_cast<gid_t>(-1)}),
    [](const ::testing::TestParamInfo<UnsafeFolder>& info) { return info.param.name; });

}  // namespace
}  // namespace wl
