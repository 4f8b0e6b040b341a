#pragma once
// The preference file's text, a file a person can read and fix by hand, one entry per line:
//
//   wrenloop-prefs 1
//   i "KEY_BEST_SCORE" 1234
//   f "PREFS_SOUND_VOLUME" 0x3f000000 0.5
//   s "PlayerName" "Zoë \"the quick\"\n\x00"
//   end
//
// A float is stored as its hex bits, which are the value (so NaN payloads, infinities and -0 come back
// bit for bit), followed by its shortest decimal for people; the two must agree, so a half-edited line
// is caught instead of silently ignored. Keys and strings are quoted; \\ \" \n and \xNN escape
// everything that is not printable ASCII or well-formed UTF-8. A raw byte inside quotes that
// starts no well-formed UTF-8 is dropped on reading, so a file saves no larger than it was read.
// Lines starting with '#' and blank lines are skipped. The "end" line shows the file was written
// to the end. Lines may end in CR LF, as an editor on another system may save them; the game
// writes LF.
//
// Decoding what Encode wrote gives the same entries, and encoding those the same text again.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace wl {

using PrefsValue = std::variant<int32_t, float, std::string>;
using PrefsEntries = std::map<std::string, PrefsValue, std::less<>>;

std::string EncodePrefsText(const PrefsEntries& entries);

// Fills `entries` from a whole file's text. Returns an empty text on success, else what is wrong,
// naming the line; `entries` is then unspecified.
std::string DecodePrefsText(std::string_view text, PrefsEntries& entries);

// `s` quoted and escaped as the file writes keys and strings; also the safe way to name a path or a
// stored text in a message.
std::string QuotedPrefsText(std::string_view s);

}  // namespace wl
