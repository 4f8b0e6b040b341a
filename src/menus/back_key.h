#pragma once
// Lets the back request (Escape, or the gamepad's East or Back button) press the button on
// this object: the way back from a screen, for players without a pointer. Only a button the
// player could press now answers (shown, interactable, not under another screen), and one
// back request presses at most one button, however many screens handle it during the frame.
#include <cstdint>

#include "platform/core/behaviour.h"

namespace wl {

class Button;

class BackKey : public Behaviour {
 public:
  Button* button = nullptr;  // nullptr: the Button on this object

  void Update() override;

 private:
  // The input frame whose back request was last used, shared by every BackKey.
  static constinit thread_local uint64_t usedFrame_;
};

}  // namespace wl
