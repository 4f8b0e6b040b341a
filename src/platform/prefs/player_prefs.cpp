/*
 * Sends each call to the store that Current picks at that moment, the installed one or the
 * thread's in-memory one, so a change made by Use takes effect from the next call.
 */
#include "platform/prefs/player_prefs.h"

namespace wl {
namespace {

PreferenceStore& InMemoryStore() {
  // Built the first time its thread needs it, and gone when that thread ends.
  static thread_local PreferenceStore store;
  return store;
}

constinit thread_local PreferenceStore* installed = nullptr;

}  // namespace

void PlayerPrefs::Use(PreferenceStore* store) {
  // Emptied in place, so a reference Current gave out earlier stays valid but now finds no keys.
  if (!store) InMemoryStore() = PreferenceStore();
  installed = store;
}

PreferenceStore& PlayerPrefs::Current() { return installed ? *installed : InMemoryStore(); }

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) { return Current().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Current().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
bool PlayerPrefs::Save() { return Current().Save(); }

}  // namespace wl
