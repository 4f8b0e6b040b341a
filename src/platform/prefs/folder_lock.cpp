#include "platform/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace wl {

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      status_(std::exchange(other.status_, Status::Free)),
      problem_(std::move(other.problem_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    status_ = std::exchange(other.status_, Status::Free);
    problem_ = std::move(other.problem_);
  }
  return *this;
}

#if defined(__EMSCRIPTEN__)

// A browser tab's files are its own copy in memory, filled from the page's IndexedDB when it
// loads: a lock file there would live in this tab alone, where no other tab could see it, so
// there is nothing to take.
FolderLock FolderLock::Take(const std::string& folder) {
  (void)folder;
  FolderLock lock;
  lock.status_ = Status::Held;
  return lock;
}

#else

FolderLock FolderLock::Take(const std::string& folder) {
  FolderLock lock;
  const std::string path = folder + "/" + kLockFileName;
  // O_NOFOLLOW: a link planted under the name is not opened; O_CLOEXEC: a program the game
  // starts (the web address opener) must not carry the lock on after the game ends.
  lock.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  struct stat info;
  if (lock.fd_ < 0) {
    lock.problem_ = "cannot open " + std::string(kLockFileName) + ": " + std::strerror(errno);
  } else if (::fstat(lock.fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    lock.problem_ = std::string(kLockFileName) + " is not a regular file";
  } else {
    // flock, not fcntl: its lock belongs to the open file, so two games in one process (as
    // tests run them) keep each other out as two processes do.
    int result = 0;
    do { result = ::flock(lock.fd_, LOCK_EX | LOCK_NB); } while (result != 0 && errno == EINTR);
    if (result == 0) {
      lock.status_ = Status::Held;
      return lock;
    }
    if (errno == EWOULDBLOCK) {
      lock.Release();
      lock.status_ = Status::InUse;
      return lock;
    }
    lock.problem_ = "cannot lock " + std::string(kLockFileName) + ": " + std::strerror(errno);
  }
  lock.Release();
  lock.status_ = Status::Failed;
  return lock;
}

#endif

void FolderLock::Release() {
  // Closing the file releases the lock. The file itself stays: removing it could let a game that
  // opened it just before lock a file no longer in the folder while a third locks a new one.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  status_ = Status::Free;
}

}  // namespace wl
