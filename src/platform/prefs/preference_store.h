#pragma once
// The game's only save: string keys, each holding one int, float or string.
//
// On disk it is the text of prefs_text.h, a file a person can read and fix by hand.
//
// Save replaces the file atomically, so a crash leaves the old or the new file, never a mix. A file
// that was read whole but does not parse is renamed aside (never over an earlier one), reported,
// and the store starts from defaults: the game always starts. A file that cannot be read at all
// (no permission, an I/O error, no file handles left) may well be intact: it is left alone, and
// the store starts from defaults with saving off for the run, so nothing overwrites it.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_text.h"

namespace wl {

enum class PrefsLoadResult {
  Loaded,      // the file was read
  Missing,     // no file yet: a first start
  SetAside,    // the file was damaged and was moved aside; the store is empty
  Unreadable,  // the file could not be read and is left as it is; the store is empty and saving off
};

class PreferenceStore {
 public:
  // An in-memory store until Load binds it to a file; Save then has nothing to do.
  PreferenceStore() = default;

  // Replaces the contents with the file's and makes it the file Save writes. Clears what saves
  // killed midway left beside the file, so the caller owns its folder (FolderLock).
  PrefsLoadResult Load(const std::string& path);
  // Makes every write so far durable at once. Cheap when nothing changed since the last successful
  // save; a failed save is logged, returns false and is retried by the next call. With saving
  // off it writes nothing and returns false.
  bool Save();

  // Keeps every write of this run in memory only. `reason` is what the player is told; the
  // caller logs the details.
  void SwitchSavingOff(std::string reason);
  // Why saving is off for this run, in words for the player; empty while saves reach the disk.
  const std::string& savingOffReason() const { return savingOffReason_; }

  // A key that is absent, or holds another type, reads as the default.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  // Replaces any earlier value under the key, whatever its type.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;

  const std::string& path() const { return path_; }
  // True when there are writes the file does not hold yet.
  bool dirty() const { return dirty_; }

 private:
  template <typename T>
  const T* Find(std::string_view key) const;
  void Set(std::string_view key, PrefsValue value);
  void SetAside(const std::string& problem);

  PrefsEntries values_;
  // Keys already reported as read with the wrong type, so a per-frame read warns once.
  mutable std::set<std::string, std::less<>> mismatchReported_;
  std::string path_;
  std::string savingOffReason_;
  bool dirty_ = false;
};

}  // namespace wl
