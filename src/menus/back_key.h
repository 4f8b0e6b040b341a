#pragma once
// Lets the back request (Escape, or the gamepad's East or Back button) press the button on
// this object: the way back from a screen, for players without a pointer. Only a button the
// player could press now answers (shown, interactable, not under another screen), and one
// back request presses at most one button, however many screens handle it during the frame.
//
// A BackKey on a screen, naming a button of that screen that is shown only later (the match's
// home control, from 3 s in), answers for it from the start with whileHidden: the way back
// works as soon as the screen shows, not only once its control does.
#include <cstdint>

#include "platform/core/behaviour.h"

namespace wl {

class Button;

class BackKey : public Behaviour {
 public:
  Button* button = nullptr;  // nullptr: the Button on this object
  bool whileHidden = false;  // press `button` while it is hidden, if this object's screen is reachable

  void Update() override;

 private:
  // Whether the player could go back through `target` now.
  bool Answers(const Button& target) const;

  // The input frame whose back request was last used, shared by every BackKey.
  static constinit thread_local uint64_t usedFrame_;
};

}  // namespace wl
