#include "platform/core/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wl {
namespace {

// How much may be appended between two looks at the disk's free space.
constexpr int64_t kSpaceCheckBytes = 64 * 1024;

// O_NOFOLLOW: a link planted under the log's name must not make the game append to another
// file, nor may a second name of another file (a hard link). O_NONBLOCK: neither may a pipe
// planted there hang the start-up.
int OpenForAppending(const std::string& path, int64_t& size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
    ::close(fd);
    return -1;
  }
  size = info.st_size;
  return fd;
}

}  // namespace

bool LogFile::Open(const std::string& path, LogFileLimits limits) {
  Close();
  path_ = path;
  limits_ = limits;
  if (!Reopen()) return false;
  if (size_ >= limits_.maxBytes && !Rotate()) return false;
  if (!RoomOnDisk()) {
    Close();
    return false;
  }
  return true;
}

bool LogFile::Reopen() {
  fd_ = OpenForAppending(path_, size_);
  sinceSpaceCheck_ = 0;
  return fd_ >= 0;
}

void LogFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool LogFile::RoomOnDisk() const {
  struct statvfs disk;
  if (::fstatvfs(fd_, &disk) != 0) return true;  // nothing known: the writes will tell
  const auto freeBytes = static_cast<int64_t>(disk.f_bavail) * static_cast<int64_t>(disk.f_frsize);
  return freeBytes >= limits_.keepFreeBytes;
}

bool LogFile::Rotate() {
  Close();
  // Only a log from before the cap can be this large: none of it is worth the disk.
  const bool keep = size_ <= 2 * limits_.maxBytes;
  const std::string previous = PreviousPath(path_);
  if (keep ? ::rename(path_.c_str(), previous.c_str()) != 0 : ::unlink(path_.c_str()) != 0) return false;
  return Reopen();
}

bool LogFile::Append(std::string_view line) {
  if (fd_ < 0) return false;
  const auto length = static_cast<int64_t>(line.size());
  if (size_ > 0 && size_ + length > limits_.maxBytes && !Rotate()) {
    Stop("it could not be moved aside to start a fresh one");
    return true;
  }
  sinceSpaceCheck_ += length;
  if (sinceSpaceCheck_ >= kSpaceCheckBytes) {
    sinceSpaceCheck_ = 0;
    if (!RoomOnDisk()) {
      Stop("its disk is nearly full, and the saves need the room");
      return true;
    }
  }
  const ssize_t written = ::write(fd_, line.data(), line.size());
  if (written != static_cast<ssize_t>(line.size())) {
    const std::string why = written < 0 ? std::strerror(errno) : "the disk took only part of a line";
    const bool takenBack = written <= 0 || ::ftruncate(fd_, size_) == 0;
    Stop("a write failed (" + why + ")" + (takenBack ? "" : ", leaving part of a line at its end"));
    return true;
  }
  size_ += length;
  return false;
}

void LogFile::Stop(const std::string& why) {
  Close();
  std::fprintf(stderr, "[warning] The log file stops here: %s. The game goes on, logging to the terminal only\n",
               why.c_str());
}

}  // namespace wl
