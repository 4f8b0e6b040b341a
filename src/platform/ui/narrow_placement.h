#pragma once
// Gives an element a second place and size for a tall window: on a canvas narrower than
// `narrowAspect` (width / height) it takes `narrowPosition`, `narrowSize` and `narrowScale`,
// elsewhere the place, size and scale it had when this first laid it out. A layout made for a wide screen rearranges on a
// phone held upright (a row becomes two, a column moves under the middle) instead of only
// shrinking. It lays itself out after every frame's updates, and when enabled.
#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"

namespace wl {

class NarrowPlacement : public Behaviour {
 public:
  float narrowAspect = 0.75f;
  Vector2 narrowPosition{0, 0};
  Vector2 narrowSize{0, 0};
  float narrowScale = 1.0f;

  // Sets the tall place; the wide one is the element's place and size when this first lays
  // it out (add this after placing the element).
  void Set(Vector2 position, Vector2 size);
  // Whether the canvas is tall by this measure now.
  bool Narrow() const;
  void Place();

  void OnEnable() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  Vector2 widePosition_{0, 0};
  Vector2 wideSize_{0, 0};
  float wideScale_ = 1.0f;
  bool captured_ = false;
};

}  // namespace wl
