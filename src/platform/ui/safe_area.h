#pragma once
// Keeps an element that would cover its whole parent inside the screen's safe area: clear of a
// notch, rounded corners or a home bar (Screen::safeInsets), so what it holds (the banner,
// the gear, a back button, a corner of the scoreboard) stays where a finger can reach it and
// the eye can see it. Put a screen's controls under it and leave the backdrop outside, so the
// backdrop still runs to the glass. It lays itself out after every frame's updates, and when
// enabled.
#include "platform/core/behaviour.h"

namespace wl {

class SafeArea : public Behaviour {
 public:
  void Fit();

  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
};

}  // namespace wl
