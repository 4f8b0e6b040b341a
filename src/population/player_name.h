#pragma once
// The player's display name as the game reads it back from the store: at most as many
// characters as the menu's name field takes. The stored text may have been edited outside the
// game, and a name of any length would be laid out on every frame it is shown.
#include <cstdint>
#include <string>
#include <string_view>

namespace wl {

// The name field's limit, and so the longest name the game ever uses.
inline constexpr int32_t kPlayerNameCharacterLimit = 16;

// The name stored under Constants::prefstr_Username, cut to kPlayerNameCharacterLimit
// characters; `absentName` when none is stored.
std::string StoredPlayerName(std::string_view absentName);

// A typed name made fit to keep: control characters and broken UTF-8 dropped, spaces trimmed
// from both ends (no-break spaces too), then at most `maxCharacters` characters. Empty when
// nothing is left.
std::string CleanPlayerName(std::string_view typed, size_t maxCharacters = kPlayerNameCharacterLimit);

}  // namespace wl
