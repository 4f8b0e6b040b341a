/*
 * Reads the stored player name and cleans typed ones, working on whole UTF-8 characters so that no
 * cut or trim splits one. StoredPlayerName only limits the length; CleanPlayerName also filters
 * and trims.
 */
#include "population/player_name.h"

#include "platform/core/utf8.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text_fit.h"
#include "snake/constants.h"

namespace wl {

std::string StoredPlayerName(std::string_view absentName) {
  const std::string stored = PlayerPrefs::GetString(Constants::prefstr_Username, absentName);
  return std::string(FirstCharacters(stored, kPlayerNameCharacterLimit));
}

namespace {

bool IsSpace(std::string_view character) {
  return character == " " || character == "\t" || character == "\u00a0" || character == "\u3000";
}

// C0 controls, DEL and the C1 controls; also the line and paragraph separators.
bool IsControl(std::string_view character) {
  const auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return first < 0x20 || first == 0x7f;
  // U+0080 to U+009F are encoded as c2 80 to c2 9f. The next one, c2 a0, is the no-break space,
  // which IsSpace handles instead.
  if (character.size() == 2 && first == 0xc2) return static_cast<unsigned char>(character[1]) < 0xa0;
  return character == "\u2028" || character == "\u2029";
}

}  // namespace

std::string CleanPlayerName(std::string_view typed, size_t maxCharacters) {
  std::string kept;
  for (size_t i = 0; i < typed.size();) {
    const size_t length = Utf8SequenceLength(typed, i);
    if (length == 0) {
      // No valid sequence starts here, so one byte is skipped and decoding tries again at the
      // next; i must advance or the loop would never end.
      ++i;
      continue;
    }
    const std::string_view character = typed.substr(i, length);
    i += length;
    if (IsControl(character)) continue;
    if (kept.empty() && IsSpace(character)) continue;
    kept += character;
  }
  // Trailing spaces: step back over whole characters.
  for (;;) {
    // Bytes of the form 10xxxxxx continue a character, so last walks back past them to just after
    // the lead byte.
    size_t last = kept.size();
    while (last > 0 && (static_cast<unsigned char>(kept[last - 1]) & 0xc0) == 0x80) --last;
    if (last == 0) break;
    --last;
    if (!IsSpace(std::string_view(kept).substr(last))) break;
    kept.resize(last);
  }
  return std::string(FirstCharacters(kept, maxCharacters));
}

}  // namespace wl
