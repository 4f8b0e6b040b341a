#pragma once
// The bar of the start-up screen. Loading has two stages the player waits through: the
// snake pool makes its snakes, then the first computer snakes enter the arena behind the
// menu. The bar fills over both (the first takes most of it), and it glides rather than
// jumps, never moves back, and creeps on while the pool waits, so the screen never looks
// stuck.
#include "platform/core/behaviour.h"

namespace wl {

class RectTransform;

class LoadingProgress : public Behaviour {
 public:
  RectTransform* fill = nullptr;  // stretched from its left anchor to the shown fraction
  float poolShare = 0.7f;         // part of the bar the pool's making fills
  float glideSpeed = 1.5f;        // fraction per second the bar may move at most
  float creepSpeed = 0.04f;       // fraction per second it moves on while nothing happens

  // How far loading has come, 0 to 1, from the pool's lists.
  float Target() const;
  float shown() const { return shown_; }

  void OnEnable() override;
  void Update() override;

 private:
  void Apply();

  float shown_ = 0.0f;
};

}  // namespace wl
