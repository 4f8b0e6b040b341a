#pragma once
// Gamepad buttons by position, whatever the pad prints on them.
namespace wl {

enum class GamepadButton {
  South,
  East,
  West,
  North,  // A B X Y on most pads
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

}  // namespace wl
