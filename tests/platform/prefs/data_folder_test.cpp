/*
 * Checks how DataFolder::Open treats a path, using real directories and permission bits on disk.
 * Each test gets a fresh temporary root, shapes it with chmod or a plain file, then compares the
 * returned status, and in places the path, problem text or resulting mode.
 */
#include "platform/prefs/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace wl {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "wl_folder_XXXXXX";
    // mkdtemp overwrites the X's in place, so root_ can take the name only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Keeps the permission, set-id and sticky bits; a failed stat gives 0, so a missing folder
  // cannot match 0700.
  static mode_t ModeOf(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }

  std::string root_;
};

TEST_F(DataFolderTest, AMissingFolderAndItsMissingParentsAreMadePrivate) {
  // Whatever the player's umask would allow others.
  const mode_t umaskBefore = ::umask(0);
  // The umask is process-wide, so it is put back before any assertion can leave the test early.
  const DataFolder folder = DataFolder::Open(root_ + "/share/wrenloop");
  ::umask(umaskBefore);
  ASSERT_EQ(folder.status, DataFolder::Status::Usable) << folder.problem;
  EXPECT_EQ(folder.path, root_ + "/share/wrenloop");
  EXPECT_EQ(ModeOf(root_ + "/share"), 0700u);
  EXPECT_EQ(ModeOf(root_ + "/share/wrenloop"), 0700u);
}

TEST_F(DataFolderTest, AnExistingFolderOfThePlayersOwnIsUsedAsItIs) {
  // 0755 lets others read but not write, and Open must leave either mode unchanged.
  for (const mode_t mode : {0700u, 0755u}) {
    ASSERT_EQ(::chmod(root_.c_str(), mode), 0);
    const DataFolder folder = DataFolder::Open(root_);
    EXPECT_EQ(folder.status, DataFolder::Status::Usable) << std::oct << mode << " " << folder.problem;
    EXPECT_EQ(ModeOf(root_), mode);
  }
  // Group-writable is still the player's alone when the group is the player's own.
  ASSERT_EQ(::chown(root_.c_str(), static_cast<uid_t>(-1), ::getegid()), 0);
  ASSERT_EQ(::chmod(root_.c_str(), 0770), 0);
  EXPECT_EQ(DataFolder::Open(root_).status, DataFolder::Status::Usable);
}

TEST_F(DataFolderTest, AFolderOthersMayWriteInIsUnsafeAndSaysWhy) {
  ASSERT_EQ(::chmod(root_.c_str(), 0777), 0);
  const DataFolder folder = DataFolder::Open(root_);
  EXPECT_EQ(folder.status, DataFolder::Status::Unsafe);
  EXPECT_NE(folder.problem.find("every user may write in it (mode 0777)"), std::string::npos) << folder.problem;
}

TEST_F(DataFolderTest, AFileInTheWayLeavesNoFolder) {
  const std::string file = root_ + "/file";
  std::fclose(std::fopen(file.c_str(), "w"));
  EXPECT_EQ(DataFolder::Open(file).status, DataFolder::Status::Unavailable);
  // Here the plain file stands where a parent folder would be needed.
  EXPECT_EQ(DataFolder::Open(file + "/wrenloop").status, DataFolder::Status::Unavailable);
}

}  // namespace
}  // namespace wl
