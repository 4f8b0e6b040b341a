/*
 * Holds typed values in memory and ties them to one file. Load decodes the file's text into
 * values_, the getters look values up through Find, and the setters go through Set, which raises
 * dirty_ only on a real change. Save encodes the whole map again, and only when dirty_ is up. Load
 * resets the saving-off reason too, so a SwitchSavingOff meant to last must come after it.
 */
#include "platform/prefs/preference_store.h"

#include <cstring>
#include <utility>

#include "platform/core/log.h"
#include "platform/prefs/durable_file.h"

namespace wl {
namespace {

// Far beyond any real preferences file; a bigger file is not ours, and reading it whole could exhaust memory.
constexpr size_t kMaxFileBytes = size_t{64} << 20;

// The cases follow the order of the types in PrefsValue. Set also counts on index 1 being the
// float, so a reordering there must be carried through both.
const char* TypeWithArticle(const PrefsValue& value) {
  switch (value.index()) {
    case 0: return "an int";
    case 1: return "a float";
    default: return "a string";
  }
}

// Tells apart what == does not: 0.0f gives 0x00000000 and -0.0f gives 0x80000000, though they
// compare equal.
uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

// Everything is reset before the file is touched, so each early return leaves an empty store with
// nothing to write.
PrefsLoadResult PreferenceStore::Load(const std::string& path) {
  path_ = path;
  values_.clear();
  mismatchReported_.clear();
  savingOffReason_.clear();
  dirty_ = false;

  const DurableFile file(path);
  file.RemoveLeftoverTemporaries();
  DurableFile::ReadResult read = file.Read(kMaxFileBytes);
  if (read.status == DurableFile::ReadStatus::Missing) {
    Log::Info("No preferences at " + QuotedPrefsText(path) + " yet; starting from defaults");
    return PrefsLoadResult::Missing;
  }
  if (read.status == DurableFile::ReadStatus::Unreadable) {
    // The file may be whole; only what was read and did not parse is damage. Writing over it
    // later would lose it, so this run keeps everything in memory.
    Log::Error("Preferences file " + QuotedPrefsText(path) + " cannot be read (" + read.problem +
               "); playing from defaults with saving off for this run, and the file is left as it is");
    SwitchSavingOff("Saving is off: the save could not be read (" + read.problem + ") and is left as it was");
    return PrefsLoadResult::Unreadable;
  }
  // A path that is not a regular file, or a file over the limit, arrives here with the reader's
  // problem and is set aside just like text that does not parse.
  std::string problem = std::move(read.problem);
  if (read.status == DurableFile::ReadStatus::Read) {
    // Decoded into a local first, so entries parsed before an error never reach values_.
    PrefsEntries entries;
    problem = DecodePrefsText(read.bytes, entries);
    if (problem.empty()) {
      values_ = std::move(entries);
      return PrefsLoadResult::Loaded;
    }
  }
  SetAside(problem);
  return PrefsLoadResult::SetAside;
}

void PreferenceStore::SetAside(const std::string& problem) {
  std::string moveProblem;
  const std::string aside = DurableFile(path_).MoveAside(".damaged-", moveProblem);
  if (!aside.empty()) {
    Log::Warning("Preferences file " + QuotedPrefsText(path_) + " is damaged (" + problem + "); moved it to " +
                 QuotedPrefsText(aside) + " and starting from defaults");
    return;
  }
  // It stays where it is, so the next save replaces it: the game must still be able to keep progress.
  Log::Error("Preferences file " + QuotedPrefsText(path_) + " is damaged (" + problem + ") and could not be moved to " +
             QuotedPrefsText(path_ + ".damaged-<n>") + ": " + moveProblem +
             "; starting from defaults, and the next save replaces it");
}

void PreferenceStore::SwitchSavingOff(std::string reason) { savingOffReason_ = std::move(reason); }

bool PreferenceStore::Save() {
  // Tested before dirty_, so the caller hears false even when nothing has changed.
  if (!savingOffReason_.empty()) return false;
  if (path_.empty() || !dirty_) {
    dirty_ = false;
    return true;
  }
  // The limit is the one Load reads with, so a save too big for the next start is refused and the
  // older file stays.
  if (std::string problem = DurableFile(path_).Replace(EncodePrefsText(values_), kMaxFileBytes); !problem.empty()) {
    Log::Error("Could not save preferences to " + QuotedPrefsText(path_) + ": " + problem);
    return false;
  }
  dirty_ = false;
  return true;
}

// The pointer leads into values_ and is good only until that entry is overwritten or the store
// reloaded; the getters copy from it at once.
template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (const T* value = std::get_if<T>(&it->second)) return value;
  // insert reports true only for a key not yet in the set, which is what limits the warning to
  // one.
  if (mismatchReported_.insert(it->first).second) {
    Log::Warning("Preference " + QuotedPrefsText(it->first) + " holds " + TypeWithArticle(it->second) +
                 " but is read as " + TypeWithArticle(PrefsValue(T{})) + "; using the default");
  }
  return nullptr;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const int32_t* value = Find<int32_t>(key);
  return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// The type index is compared first, so std::get<float> runs only when both values are floats. An
// int 1 over a float 1.0 counts as a change and is stored.
void PreferenceStore::Set(std::string_view key, PrefsValue value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
    dirty_ = true;
    return;
  }
  // Floats compare by bits: 0.0 over -0.0 is a change, the same NaN again is not.
  const bool same = it->second.index() == value.index() &&
                    (value.index() == 1 ? FloatBits(std::get<float>(it->second)) == FloatBits(std::get<float>(value))
                                        : it->second == value);
  // dirty_ is left alone, so writing an equal value every frame causes no disk writes.
  if (same) return;
  it->second = std::move(value);
  // The new value may have another type, so a later mismatched read of this key may warn afresh.
  mismatchReported_.erase(it->first);
  dirty_ = true;
}

}  // namespace wl
