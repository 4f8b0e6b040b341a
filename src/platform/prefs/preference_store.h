#pragma once
// The game's only save: string keys, each holding one int, float or string.
//
// On disk it is the text of prefs_text.h, a file a person can read and fix by hand.
//
// Save replaces the file atomically, so a crash leaves the old or the new file, never a mix. A file
// that cannot be read or parsed is renamed aside (never over an earlier one), reported, and the
// store starts from defaults: the player loses progress but the game always starts.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_text.h"

namespace wl {

enum class PrefsLoadResult {
  Loaded,    // the file was read
  Missing,   // no file yet: a first start
  SetAside,  // the file was damaged or unreadable and was moved aside; the store is empty
};

class PreferenceStore {
 public:
  // An in-memory store until Load binds it to a file; Save then has nothing to do.
  PreferenceStore() = default;

  // Replaces the contents with the file's and makes it the file Save writes.
  PrefsLoadResult Load(const std::string& path);
  // Makes every write so far durable at once. Cheap when nothing changed since the last successful
  // save; a failed save is logged, returns false and is retried by the next call.
  bool Save();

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
  bool dirty_ = false;
};

}  // namespace wl
