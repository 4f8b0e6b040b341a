#include "platform/services/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace wl {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

std::string WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return "cannot write: " + ErrnoText();
    text.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

// Creates a temporary file of our own next to `path`: exclusive, so a file or a link planted
// under the name is never written through.
int CreateTemporary(const std::string& path, std::string& temporary) {
  for (int n = 0; n < 100; ++n) {
    temporary = path + ".tmp" + (n == 0 ? std::string() : "-" + std::to_string(n));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    // A temporary left by a crash: ours to remove, as only this game writes here.
    struct stat info;
    if (::lstat(temporary.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(temporary.c_str());
    const int again = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (again >= 0 || errno != EEXIST) return again;
  }
  return -1;
}

void SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // not every file system can sync a folder; the rename has happened anyway
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string DurableFile::Write(const std::string& path, std::string_view text) {
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return "cannot create a temporary file beside it: " + ErrnoText();
  std::string problem = WriteAll(fd, text);
  if (problem.empty() && ::fsync(fd) != 0) problem = "cannot flush: " + ErrnoText();
  // close can report a deferred write error, so it counts too.
  if (::close(fd) != 0 && problem.empty()) problem = "cannot close: " + ErrnoText();
  if (problem.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) problem = "cannot replace it: " + ErrnoText();
  if (!problem.empty()) {
    ::unlink(temporary.c_str());
    return problem;
  }
  SyncFolderOf(path);
  return {};
}

DurableFile::ReadResult DurableFile::Read(const std::string& path, size_t maxBytes, std::string& out,
                                          std::string& problem) {
  out.clear();
  problem.clear();
  // O_NONBLOCK: a FIFO planted at the path must not hang the start-up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    problem = "cannot open it: " + ErrnoText();
    return ReadResult::Failed;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    problem = "cannot inspect it: " + ErrnoText();
  } else if (!S_ISREG(info.st_mode)) {
    problem = "not a regular file";
  } else if (static_cast<size_t>(info.st_size) > maxBytes) {
    problem = "too large";
  } else {
    char buffer[8192];
    while (problem.empty()) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        problem = "cannot read it: " + ErrnoText();
      } else if (out.size() + static_cast<size_t>(n) > maxBytes) {
        problem = "too large";
      } else {
        out.append(buffer, static_cast<size_t>(n));
      }
    }
  }
  ::close(fd);
  return problem.empty() ? ReadResult::Read : ReadResult::Failed;
}

std::string DurableFile::SetAside(const std::string& path) {
  for (int n = 1; n <= 10000; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return {};
    // This file system cannot refuse by itself: look first. One game owns its data folder.
    struct stat info;
    if (::lstat(aside.c_str(), &info) == 0) continue;
    return ::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
  }
  return {};
}

}  // namespace wl
