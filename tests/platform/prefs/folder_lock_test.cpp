// One game at a time owns a data folder: a second finds it taken until the first lets go or
// dies, however it dies.
#include "platform/prefs/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/platform_limits.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// Gives each test a data folder of its own, so the status Take returns depends only on the locks
// that test holds.
class FolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_FOLDER_LOCKS();
    std::string pattern = ::testing::TempDir() + "wl_lock_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp skips or fails, and dir_ is still empty then.
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string dir_;
};

TEST_F(FolderLockTest, TheFolderHasOneOwnerUntilItLetsGo) {
  FolderLock first = FolderLock::Take(dir_);
  ASSERT_EQ(first.status(), FolderLock::Status::Held) << first.problem();
  EXPECT_EQ(FolderLock::Take(dir_).status(), FolderLock::Status::InUse);
  // Moved, it is still the one lock.
  FolderLock moved = std::move(first);
  EXPECT_EQ(first.status(), FolderLock::Status::Free);  // NOLINT(bugprone-use-after-move): it holds nothing now
  EXPECT_TRUE(moved.held());
  EXPECT_EQ(FolderLock::Take(dir_).status(), FolderLock::Status::InUse);
  moved.Release();
  EXPECT_EQ(moved.status(), FolderLock::Status::Free);
  // The temporary dies at the end of this statement and lets go of the folder, so the Take into
  // here below finds it free.
  EXPECT_TRUE(FolderLock::Take(dir_).held());
  // Another folder is another owner's.
  fs::create_directory(dir_ + "/other");
  // This lock lives on through the next check, so both folders are held at the same time.
  FolderLock here = FolderLock::Take(dir_);
  EXPECT_TRUE(here.held());
  EXPECT_TRUE(FolderLock::Take(dir_ + "/other").held());
}

TEST_F(FolderLockTest, ALockGoesWithItsProcessEvenWhenItIsKilled) {
  SKIP_WITHOUT_PROCESSES();
  // The child reports through this pipe: the read below blocks until its one byte arrives, so the
  // parent never tries the folder before the child has.
  int taken[2];
  ASSERT_EQ(::pipe(taken), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(taken[0]);
    FolderLock lock = FolderLock::Take(dir_);
    const char held = lock.held() ? 'y' : 'n';
    if (::write(taken[1], &held, 1) != 1) ::_exit(1);
    for (;;) ::pause();  // until killed, holding the lock
  }
  ::close(taken[1]);
  char held = 0;
  ASSERT_EQ(::read(taken[0], &held, 1), 1);
  ::close(taken[0]);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(FolderLock::Take(dir_).status(), FolderLock::Status::InUse);
  ::kill(child, SIGKILL);
  int status = 0;
  // kill may return before the child is gone. Once waitpid has collected it, its lock must have
  // gone too, so the next Take has nothing to race with.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(FolderLock::Take(dir_).held()) << "a killed game keeps no one out";
}

TEST_F(FolderLockTest, WhatSitsUnderTheLocksNameInsteadOfAFileIsNotLockedThrough) {
  const std::string name = dir_ + "/" + kLockFileName;
  const std::string outside = dir_ + "/outside";
  fs::create_directory(outside);
  fs::create_symlink(outside, name);
  // A link and then a folder stand where the lock file belongs. Both give Failed and not InUse,
  // which keeps a lock that cannot be taken apart from a folder another game owns.
  FolderLock throughLink = FolderLock::Take(dir_);
  EXPECT_EQ(throughLink.status(), FolderLock::Status::Failed);
  EXPECT_NE(throughLink.problem().find(kLockFileName), std::string::npos) << throughLink.problem();
  EXPECT_TRUE(fs::is_symlink(name));
  fs::remove(name);
  fs::create_directory(name);
  EXPECT_EQ(FolderLock::Take(dir_).status(), FolderLock::Status::Failed);
  EXPECT_TRUE(fs::is_empty(outside));
}

}  // namespace
}  // namespace wl
