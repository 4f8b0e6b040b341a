#pragma once
// One game at a time owns a data folder.
//
// Two copies saving into one folder would each write their whole save over the other's, so the
// last to save wins without a word, and the start-up sweep of one could delete the temporary file
// the other is about to rename into place. So the game holds a lock on a file in the folder for as
// long as it runs; a second copy finds it taken and plays without reading or writing the folder.
//
//   FolderLock lock = FolderLock::Take(folder);
//   if (lock.status() == FolderLock::Status::InUse) PlayWithoutSaving();
//
// The lock is the system's (flock), held through an open file: it goes with the process however
// that ends, a kill or a crash included, so a game that died never keeps the player out, and
// there is nothing stale to clear.
#include <string>

namespace wl {

// The file the lock is held on, beside the save.
inline constexpr char kLockFileName[] = "wrenloop.lock";

class FolderLock {
 public:
  enum class Status {
    Free,    // holds nothing: not taken yet, or released
    Held,    // this game owns the folder
    InUse,   // another game holds it
    Failed,  // the lock could not be tried (`problem` says why); no other copy was seen
  };

  FolderLock() = default;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() { Release(); }

  // Tries once, without waiting, to own `folder` (a folder already found safe to write in).
  static FolderLock Take(const std::string& folder);
  // Lets the next game have the folder; this one must save nothing after.
  void Release();

  Status status() const { return status_; }
  bool held() const { return status_ == Status::Held; }
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  Status status_ = Status::Free;
  std::string problem_;
};

}  // namespace wl
