/*
 * Rewrites the element's position, size and scale from one of two stored sets on every Place, so
 * values other code gives them last only until the next one. The set is picked by the shape of the
 * whole canvas, not of the parent.
 */
#include "platform/ui/narrow_placement.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace wl {

void NarrowPlacement::Set(Vector2 position, Vector2 size) {
  narrowPosition = position;
  narrowSize = size;
  Place();
}

bool NarrowPlacement::Narrow() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  const Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
  if (canvas == nullptr) return false;
  const Rect room = canvas->rect();
  // A canvas without height counts as wide, which also avoids dividing by zero. At 0.75, 600 by
  // 1000 is narrow, 750 by 1000 is not.
  return room.height > 0.0f && room.width / room.height < narrowAspect;
}

void NarrowPlacement::Place() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (rt == nullptr) return;
  // The wide place is the one the element was laid out with, before this first moved it.
  if (!captured_) {
    widePosition_ = rt->anchoredPosition;
    wideSize_ = rt->sizeDelta;
    wideScale_ = transform()->localScale().x;
    captured_ = true;
  }
  const bool narrow = Narrow();
  rt->anchoredPosition = narrow ? narrowPosition : widePosition_;
  rt->sizeDelta = narrow ? narrowSize : wideSize_;
  const float scale = narrow ? narrowScale : wideScale_;
  transform()->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace wl
