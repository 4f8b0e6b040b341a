/*
 * Chooses the line anew each frame but writes to the label only when something differs.
 */
#include "menus/input_hint.h"

#include "match/pointer_steering_choice.h"
#include "platform/ui/text.h"

namespace wl {

const std::string& InputHint::LineFor(InputDevice device) const {
  if (device == InputDevice::Touch) return touch;
  if (device == InputDevice::Gamepad && !gamepad.empty()) return gamepad;
  if (!pointer.empty() && PointerSteeringChosen()) return pointer;
  return keys;
}

void InputHint::Show() {
  if (label == nullptr) return;
  const std::string& line = LineFor(Input::deviceInUse());
  if (label->text != line) label->text = line;
  // The two are equal just when the label is wrong: shown with an empty line, or hidden with text
  // to show.
  if (label->enabled() == line.empty()) label->SetEnabled(!line.empty());
}

}  // namespace wl
