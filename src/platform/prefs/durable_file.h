#pragma once
// One file that must survive a crash at any moment: read whole, replaced atomically, or moved
// aside without ever replacing another file. Any save of the game's own (the preference store, a
// local profile) goes through here.
//
//   DurableFile file(folder + "/prefs.txt");
//   DurableFile::ReadResult read = file.Read(1 << 20);
//   if (read.status == DurableFile::ReadStatus::Read) Use(read.bytes);
//   std::string problem = file.Replace(NewText(), 1 << 20);  // empty: the new bytes are on disk
//
// Replace writes a temporary file beside the target, flushes it, renames it over the target and
// flushes the folder, so after a crash the target holds the old bytes or the new ones, never a mix.
// The temporary gets a fresh name each time and is created where nothing was, so a link planted
// in the folder is never followed. A save killed midway leaves its temporary behind;
// RemoveLeftoverTemporaries clears them, and is only called by a game holding the folder's lock
// (folder_lock.h): another copy's save under way would lose its temporary.
#include <cstddef>
#include <string>
#include <string_view>

namespace wl {

class DurableFile {
 public:
  enum class ReadStatus {
    Read,        // bytes holds the whole file
    Missing,     // nothing at the path
    Unreadable,  // something is there but could not be read (no permission, an I/O error, no file handles...)
    NotAFile,    // a folder, a pipe or a device sits at the path
    TooLarge,    // bigger than the reader allows
  };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    std::string problem;  // what went wrong, for a message; empty when Read or Missing
  };

  explicit DurableFile(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  // The whole file, at most maxBytes of it. A pipe at the path does not hang the reader.
  ReadResult Read(size_t maxBytes) const;
  // Makes `bytes` the file's content, durably. Returns an empty text on success, else what went
  // wrong; the file is then as it was. Bytes beyond `readLimit`, what the file's reader takes,
  // are not written at all: the file as it is loads, and the new one would not.
  std::string Replace(std::string_view bytes, size_t readLimit) const;
  // Renames the file to path + suffix + N with the smallest N from 1 whose name is free, never
  // replacing a file. Returns the new path, or an empty text with `problem` set.
  std::string MoveAside(std::string_view suffix, std::string& problem) const;
  // Removes the temporaries of saves that were killed before they finished.
  void RemoveLeftoverTemporaries() const;

 private:
  std::string path_;
};

}  // namespace wl
