#include "platform/prefs/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/prefs/prefs_text.h"
#if defined(__EMSCRIPTEN__)
#include "platform/backend/web/browser_storage.h"
#endif

namespace wl {
namespace {

constexpr char kTemporaryMark[] = ".tmp-";

std::string ErrnoText() { return std::strerror(errno); }

// A fresh, unguessable name for the temporary file: a killed save leaves its temporary behind,
// and a name found taken is passed over for another.
std::string TemporaryName(const std::string& path) {
  static thread_local std::random_device entropy;
  static thread_local std::mt19937_64 random(entropy() ^ (uint64_t{entropy()} << 32) ^
                                             static_cast<uint64_t>(::getpid()));
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
  return path + kTemporaryMark + suffix;
}

// Creates a file that did not exist: O_EXCL fails on anything already at the path, and
// O_NOFOLLOW on a link, so a planted link never leads the write outside the folder.
int CreateFresh(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Writes and flushes the whole text to disk before returning; an empty result means success.
std::string WriteDurably(int fd, const std::string& path, std::string_view text) {
  std::string problem;
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = "cannot write " + QuotedPrefsText(path) + ": " + ErrnoText();
      break;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  if (problem.empty() && ::fsync(fd) != 0) problem = "cannot flush " + QuotedPrefsText(path) + ": " + ErrnoText();
  // close can report a deferred write error (e.g. on network file systems), so it counts too.
  if (::close(fd) != 0 && problem.empty()) problem = "cannot close " + QuotedPrefsText(path) + ": " + ErrnoText();
  return problem;
}

// Makes a rename in the folder durable. Not every file system can sync a folder; the rename has
// happened either way, so a failure here is not a failed save.
void SyncFolderOf(const std::string& path) {
#if defined(__EMSCRIPTEN__)
  // The browser's files are memory until they are copied out to its IndexedDB.
  (void)path;
  PushFilesToBrowserStorage();
#else
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#endif
}

// Renames without ever replacing an existing file. Returns 0 or an errno value.
int RenameNoReplace(const std::string& from, const std::string& to) {
#if !defined(__EMSCRIPTEN__)  // the browser's C library has no renameat2
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // This file system cannot refuse by itself; look first. One game owns its data folder (it
  // holds the folder's lock), so the gap between the look and the rename is not contended.
  struct stat info;
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

DurableFile::ReadResult DurableFile::Read(size_t maxBytes) const {
  ReadResult result;
  // O_NONBLOCK: a FIFO planted at the path must not hang the start-up.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return result;
    result.status = ReadStatus::Unreadable;
    result.problem = "cannot open it: " + ErrnoText();
    return result;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    result.status = ReadStatus::Unreadable;
    result.problem = "cannot inspect it: " + ErrnoText();
  } else if (!S_ISREG(info.st_mode)) {
    result.status = ReadStatus::NotAFile;
    result.problem = "not a regular file";
  } else if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    result.status = ReadStatus::TooLarge;
  } else {
    result.status = ReadStatus::Read;
    char buffer[16384];
    while (result.status == ReadStatus::Read) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.status = ReadStatus::Unreadable;
        result.problem = "cannot read it: " + ErrnoText();
      } else if (result.bytes.size() + static_cast<size_t>(n) > maxBytes) {
        result.status = ReadStatus::TooLarge;
      } else {
        result.bytes.append(buffer, static_cast<size_t>(n));
      }
    }
  }
  ::close(fd);
  if (result.status == ReadStatus::TooLarge) result.problem = "larger than " + std::to_string(maxBytes) + " bytes";
  if (result.status != ReadStatus::Read) result.bytes.clear();
  return result;
}

std::string DurableFile::Replace(std::string_view bytes, size_t readLimit) const {
  if (bytes.size() > readLimit) return "it would be larger than " + std::to_string(readLimit) + " bytes";
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = TemporaryName(path_);
    fd = CreateFresh(temporary);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return "cannot create " + QuotedPrefsText(temporary) + ": " + ErrnoText();
  std::string problem = WriteDurably(fd, temporary, bytes);
  // rename replaces whatever sits at the target, a link included, and never follows it.
  if (problem.empty() && ::rename(temporary.c_str(), path_.c_str()) != 0) {
    problem = "cannot replace it: " + ErrnoText();
  }
  if (!problem.empty()) {
    ::unlink(temporary.c_str());
    return problem;
  }
  SyncFolderOf(path_);
  return {};
}

void DurableFile::RemoveLeftoverTemporaries() const {
  const std::filesystem::path target(path_);
  const std::string prefix = target.filename().string() + kTemporaryMark;
  std::error_code error;
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 8) continue;
    // unlink takes a planted link away itself, never what it points to.
    ::unlink(it->path().c_str());
  }
}

std::string DurableFile::MoveAside(std::string_view suffix, std::string& problem) const {
  int error = 0;
  for (int n = 1; n <= 10000; ++n) {
    std::string aside = path_;
    aside.append(suffix).append(std::to_string(n));
    error = RenameNoReplace(path_, aside);
    if (error == 0) return aside;
    if (error != EEXIST) break;
  }
  problem = std::strerror(error);
  return {};
}

}  // namespace wl
