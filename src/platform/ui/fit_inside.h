#pragma once
// Scales this element uniformly so that its rect fits inside its parent's, never above its own
// size: a layout made for one window shape shrinks whole, rather than running off the sides,
// on a narrower one. In a parent narrower than `narrowAspect` (width / height) it also moves by
// `narrowShift` of its own units, so a side column can go under the middle on a tall window.
// There it may also be fitted as if it were `narrowSize` (when set): a frame laid out for the
// whole reference width, whose narrow layout needs only a middle strip of it, keeps its size
// on a tall window instead of shrinking to the strip's scale.
// It lays itself out after every frame's updates, and when enabled.
#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"

namespace wl {

class FitInside : public Behaviour {
 public:
  float margin = 0.0f;        // room kept free on every side, in the parent's units
  float narrowAspect = 0.0f;  // 0: never moves
  Vector2 narrowShift{0, 0};
  Vector2 narrowSize{0, 0};  // 0: its own size

  void Fit();

  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
};

}  // namespace wl
