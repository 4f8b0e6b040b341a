#pragma once
// Steering towards the mouse pointer, for the desktop: while the player's snake is in play
// and the choice is stored on, the head turns towards where the pointer is, no button held.
// The keys and the gamepad's stick still win while they give a direction, and a held button
// or a touch leaves the steering to the control under it. The stored choice is read each
// time the component is shown (with the in-game controls, at the start of each match).
#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"

namespace wl {

class Camera;

class PointerSteering : public Behaviour {
 public:
  Camera* cam = nullptr;
  // Pixels around the head where the pointer steers nothing (it would spin the head).
  float deadZone = 12.0f;

  bool steering() const { return chosen_; }

  void OnEnable() override;
  void Update() override;

 private:
  bool chosen_ = false;
  bool pointerSeen_ = false;
  Vector2 firstPointer_;
};

}  // namespace wl
