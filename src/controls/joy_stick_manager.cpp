/*
 * Reads the stored mode and hand, then sets the active state of both joysticks, both free-steering
 * areas and the arrow image in one pass, so whatever an earlier setting left on is switched off.
 */
#include "controls/joy_stick_manager.h"

#include "controls/arrow_controller.h"
#include "match/game_utils.h"
#include "platform/core/game_object.h"
#include "platform/input/joystick.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"

namespace wl {

namespace {
// Controls the scene leaves unset are skipped.
void SetActive(Component* c, bool active) {
  if (c != nullptr) c->gameObject()->SetActive(active);
}
}  // namespace

void JoyStickManager::OnEnable() { CheckJoyStickSettings(); }

void JoyStickManager::CheckJoyStickSettings() {
  const int mode = PlayerPrefs::GetInt(GameUtils::PREFS_JOYSTICK_CONTROL_MODE, 1);
  const int hand = PlayerPrefs::GetInt(GameUtils::PREFS_JOYSTICK_CONTROL_HAND, 0);
  // Any mode but 0 means the joystick, which is also the choice when nothing is stored, since the
  // default is 1.
  if (mode != 0) {
    SetActive(leftArrowController, false);
    SetActive(rightArrowController, false);
    SetActive(arrowImage, false);
    SetActive(leftJoyStick, hand == 0);
    SetActive(rightJoyStick, hand != 0);
    selectedJoyStick = hand == 0 ? leftJoyStick : rightJoyStick;
    if (selectedJoyStick == nullptr) return;
    // The joystick stays where the layout puts it, and stays visible.
    selectedJoyStick->moveBaseWithFinger = false;
    selectedJoyStick->hideOnRelease = false;
    selectedJoyStick->snapToFinger = false;
    // Children left inactive would stay unseen even though the joystick's own object is active.
    for (Transform* child : selectedJoyStick->transform()->children()) child->gameObject()->SetActive(true);
    return;
  }
  SetActive(leftJoyStick, false);
  SetActive(rightJoyStick, false);
  SetActive(arrowImage, true);
  SetActive(leftArrowController, hand == 0);
  SetActive(rightArrowController, hand != 0);
}

}  // namespace wl
