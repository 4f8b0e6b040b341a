#pragma once
// A line that tells the player how to use a screen with the device in their hands: keys and
// mouse, a touch screen, or a gamepad. It follows the device last used, so a phone never
// reads about arrow keys and a player who picks up a pad reads about its buttons. While the
// mouse pointer steers (chosen, or by default before any touch) the keys' line names it too.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/input/input.h"

namespace wl {

class Text;

class InputHint : public Behaviour {
 public:
  Text* label = nullptr;
  std::string keys;     // keyboard and mouse, and before anything is used
  std::string touch;    // empty: the line is hidden on a touch screen
  std::string gamepad;  // empty: as for keys
  std::string pointer;  // keys and mouse while the mouse pointer steers; empty: as for keys

  // The line for a device.
  const std::string& LineFor(InputDevice device) const;

  void OnEnable() override { Show(); }
  void Update() override { Show(); }

 private:
  void Show();
};

}  // namespace wl
