#pragma once
// Scales this element uniformly so that its rect fits inside its parent's, never above its own
// size: a layout made for one window shape shrinks whole, rather than running off the sides,
// on a narrower one. In a parent narrower than `narrowAspect` (width / height) it also moves by
// `narrowShift` of its own units, so a side column can go under the middle on a tall window.
// It lays itself out after every frame's updates, and when enabled.
#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"

namespace wl {

class FitInside : public Behaviour {
 public:
  float margin = 0.0f;        // room kept free on every side, in the parent's units
  float narrowAspect = 0.0f;  // 0: never moves
  Vector2 narrowShift{0, 0};

  void Fit();

  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
};

}  // namespace wl
