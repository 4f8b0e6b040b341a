/*
 * Switches the pictures under the listed controls on or off as touch and pointer steering change,
 * leaving the objects themselves active.
 */
#include "controls/touch_controls.h"

#include "match/pointer_steering_choice.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/graphic.h"

namespace wl {

bool TouchControls::Wanted() { return Input::touchSeen() || !PointerSteeringChosen(); }

// Applied without comparing against shown_, so the pictures match the flag from the start.
void TouchControls::OnEnable() { Show(Wanted()); }

void TouchControls::Update() {
  if (Wanted() != shown_) Show(!shown_);
}

void TouchControls::Show(bool shown) {
  shown_ = shown;
  for (GameObject* control : controls) {
    if (control == nullptr) continue;
    for (Graphic* picture : control->GetComponentsInChildren<Graphic>(true)) picture->SetEnabled(shown);
  }
}

}  // namespace wl
