#pragma once
// Lays this element's active children out in a row, each at its own size, `spacing` canvas
// units apart, the row centred in the element: the icons of one page of a scroll view. It
// lays them out when enabled and again after every frame's updates, so children added or
// removed during a frame are in place before it is drawn.
#include "platform/core/behaviour.h"

namespace wl {

class HorizontalLayoutGroup : public Behaviour {
 public:
  float spacing = 0.0f;

  void Layout();

  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace wl
