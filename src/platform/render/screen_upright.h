#pragma once
// Keeps a sprite upright on the main camera's screen, a fixed way straight up the screen from
// its parent, however the parent turns: a crown stays over a snake's head, the right way up,
// when the snake heads down the screen. The way is in the parent's units, so it grows with
// the parent's scale. It places the sprite after every frame's updates, before it is drawn.
#include "platform/core/behaviour.h"

namespace wl {

class ScreenUpright : public Behaviour {
 public:
  float offset = 0.75f;  // up the screen from the parent's centre, in the parent's units

  void Place();

  void OnEnable() override { Place(); }
  void LateUpdate() override { Place(); }
};

}  // namespace wl
