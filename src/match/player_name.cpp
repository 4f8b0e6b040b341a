/*
 * Reads the username anew on each call, with the caller's fallback, and cuts either one to
 * kPlayerNameCharacterLimit characters.
 */
#include "match/player_name.h"

#include "match/constants.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text_fit.h"

namespace wl {

std::string StoredPlayerName(std::string_view absentName) {
  const std::string stored = PlayerPrefs::GetString(Constants::prefstr_Username, absentName);
  return std::string(FirstCharacters(stored, kPlayerNameCharacterLimit));
}

}  // namespace wl
