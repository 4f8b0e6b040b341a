/*
 * Works out the three ring colours straight from PlayerPrefs, without changing anything stored.
 */
#include "look/stored_rings.h"

#include "look/color_text.h"
#include "platform/prefs/player_prefs.h"

namespace wl {

std::array<Color, 3> StoredRingColours(Color unchosen) {
  Color first = unchosen;
  if (PlayerPrefs::HasKey("First_ColorValue"))
    first = ParseColorText(PlayerPrefs::GetString("First_ColorValue"), unchosen);
  // Rings 2 and 3 start as ring 1, so a ring that is switched off or has no stored colour needs no
  // case of its own.
  std::array<Color, 3> rings = {first, first, first};
  if (PlayerPrefs::HasKey("Second_ColorValue") && PlayerPrefs::GetInt("SecondColorAvailability", 0) == 1) {
    rings[1] = ParseColorText(PlayerPrefs::GetString("Second_ColorValue"), first);
  }
  if (PlayerPrefs::HasKey("Third_ColorValue") && PlayerPrefs::GetInt("ThirdColorAvailability", 0) == 1) {
    rings[2] = ParseColorText(PlayerPrefs::GetString("Third_ColorValue"), first);
  }
  return rings;
}

}  // namespace wl
