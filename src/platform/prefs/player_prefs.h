#pragma once
// The one way game components reach the preference store: PlayerPrefs::GetInt("WatchedAd", 0).
// The application installs its file-backed store at start-up and saves through here when it is
// paused or closed. Until then, and in tests that install nothing, an in-memory store answers, so a
// call never fails for want of a store. Both are the calling thread's: a match stepped on another
// thread reads and writes the store its own thread installed.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/preference_store.h"

namespace wl {

class PlayerPrefs {
 public:
  // Installs the store every call reaches; the caller keeps it alive while installed. nullptr goes
  // back to the in-memory store, emptied, so each test starts clean.
  static void Use(PreferenceStore* store);
  static PreferenceStore& Current();

  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static bool Save();
};

}  // namespace wl
