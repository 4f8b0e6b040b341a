#pragma once
// Small files that must survive a crash at any moment: the local services' profile and their
// scheduled notifications. A write goes to a fresh temporary file beside the target (created
// exclusively, never through a link), is flushed to disk, and is then renamed over the target,
// so a reader finds the old file or the new one, never a mix. A file that cannot be read is
// renamed aside (never over an earlier one) so nothing of it is lost.
//
// The preference store keeps its own copy of these steps; the two are meant to become one.
#include <cstddef>
#include <string>
#include <string_view>

namespace wl {

class DurableFile {
 public:
  enum class ReadResult { Read, Missing, Failed };

  // Replaces the file at `path` with `text`. Returns an empty text on success, else what went
  // wrong (the old file is then untouched).
  static std::string Write(const std::string& path, std::string_view text);
  // Reads a regular file of at most `maxBytes` into `out`; `problem` says why it failed.
  static ReadResult Read(const std::string& path, size_t maxBytes, std::string& out, std::string& problem);
  // Moves a damaged file to `path`.damaged-N (the first free N). Returns the new name, or an empty
  // text when it could not be moved.
  static std::string SetAside(const std::string& path);
};

}  // namespace wl
