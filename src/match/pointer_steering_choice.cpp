/*
 * Asks the store on each call, so a changed setting counts at once; a stored value other than 1
 * means off.
 */
#include "match/pointer_steering_choice.h"

#include "match/game_utils.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"

namespace wl {

bool PointerSteeringChosen() {
  if (PlayerPrefs::HasKey(GameUtils::PREFS_POINTER_STEERING)) {
    return PlayerPrefs::GetInt(GameUtils::PREFS_POINTER_STEERING, 0) == 1;
  }
  return !Input::touchSeen();
}

}  // namespace wl
