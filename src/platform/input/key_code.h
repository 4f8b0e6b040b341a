#pragma once
// The keys the game reads. The backend maps its own key codes onto these.
namespace wl {

enum class KeyCode {
  None,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  W,
  A,
  S,
  D,
  Space,
  LeftShift,
  RightShift,
  Escape,
  Return,
  Backspace,
  Tab,
  F3,
  F11,
  PageUp,
  PageDown,
  Count
};

}  // namespace wl
