#pragma once
// The log's file on disk, appended to a line at a time and never larger than its cap: past the
// cap the file becomes the one previous file kept (its name with ".1", replacing an older one)
// and a fresh file is started. A file far over the cap when it is opened (written before there
// was one) is not kept at all.
//
// The log must never be what keeps a save from fitting on the disk: when the disk holding the
// file has less than `keepFreeBytes` free, or a write fails, the file stops there with one
// notice on stderr, and the log goes on without it. A line a failed write left half written is
// taken back off the file.
//
// Not thread-safe: the log calls it under its own lock.
#include <cstdint>
#include <string>
#include <string_view>

namespace wl {

struct LogFileLimits {
  int64_t maxBytes = int64_t{1} << 20;
  int64_t keepFreeBytes = int64_t{1} << 20;
};

class LogFile {
 public:
  LogFile() = default;
  ~LogFile() { Close(); }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Opens `path` for appending (closing any file open before). False when it cannot be opened,
  // is not a plain file of its own, or its disk is too full to spare room for a log.
  bool Open(const std::string& path, LogFileLimits limits);
  void Close();
  bool isOpen() const { return fd_ >= 0; }
  // Appends `line` as it is (the caller ends it with a newline). True once the file has
  // stopped: the notice went to stderr this call.
  bool Append(std::string_view line);

  static std::string PreviousPath(const std::string& path) { return path + ".1"; }

 private:
  bool Reopen();
  bool RoomOnDisk() const;
  // Moves the full file aside and starts a fresh one; false (the file closed) when it cannot.
  bool Rotate();
  void Stop(const std::string& why);

  std::string path_;
  LogFileLimits limits_;
  int fd_ = -1;
  int64_t size_ = 0;
  int64_t sinceSpaceCheck_ = 0;
};

}  // namespace wl
