#pragma once
// Bobs its interface element up and down without end: from where it stands when it starts to
// a height of -1 and back, each way in 0.3 s. Put it on an element standing a little above
// its anchor, and the element bounces on that spot.
#include "platform/core/behaviour.h"

namespace wl {

class RectTransform;

class Floater : public Behaviour {
 public:
  RectTransform* myRectComponent = nullptr;  // its own, taken when it starts

  void Start() override;
};

}  // namespace wl
