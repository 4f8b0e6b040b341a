/*
 * Polls Input afresh on each call and keeps no state between calls; direction and sprint follow
 * held inputs, while back reads the Down queries.
 */
#include "platform/input/input_mapping.h"

#include "platform/input/input.h"

namespace wl {

Vector2 InputMapping::direction() {
  Vector2 keys{0, 0};
  if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) keys.x -= 1.0f;
  if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) keys.x += 1.0f;
  if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W)) keys.y += 1.0f;
  if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S)) keys.y -= 1.0f;
  if (Input::GetGamepadButton(GamepadButton::DpadLeft)) keys.x -= 1.0f;
  if (Input::GetGamepadButton(GamepadButton::DpadRight)) keys.x += 1.0f;
  if (Input::GetGamepadButton(GamepadButton::DpadUp)) keys.y += 1.0f;
  if (Input::GetGamepadButton(GamepadButton::DpadDown)) keys.y -= 1.0f;
  // Opposite inputs cancel, so LeftArrow with DpadRight sums to zero and falls through to the
  // stick. A key and the d-pad on one side add up to 2, and a diagonal gives (1, 1); normalizing
  // brings both to length 1.
  if (keys.sqrMagnitude() > 0.0f) return keys.normalized();
  Vector2 stick = Input::gamepadStick();
  // Tilt strength is dropped: a stick at (0.3, 0) steers as fully as one at (1, 0).
  if (stick.magnitude() >= InputMapping::kStickDeadZone) return stick.normalized();
  return {0, 0};
}

bool InputMapping::sprintRequested() {
  return Input::GetKey(KeyCode::Space) || Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ||
         Input::GetGamepadButton(GamepadButton::South) || Input::gamepadTrigger() >= kTriggerThreshold;
}

bool InputMapping::backRequested() {
  return Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::East) ||
         Input::GetGamepadButtonDown(GamepadButton::Back);
}

}  // namespace wl
