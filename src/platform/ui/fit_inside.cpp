/*
 * Picks one uniform scale from the parent's rect, or the canvas's when there is no parent rect;
 * the element's own rect is read before scale, so repeated fits do not compound.
 */
#include "platform/ui/fit_inside.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace wl {

void FitInside::Fit() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (rt == nullptr) return;
  const RectTransform* parent = rt->parentRect();
  Rect room;
  if (parent != nullptr) {
    room = parent->rect();
  } else if (const Canvas* canvas = rt->canvas()) {
    room = canvas->rect();
  } else {
    return;
  }
  const bool narrow = room.height > 0.0f && room.width / room.height < narrowAspect;
  Vector2 own{rt->rect().width, rt->rect().height};
  if (narrow && narrowSize.x > 0.0f && narrowSize.y > 0.0f) own = narrowSize;
  if (own.x <= 0.0f || own.y <= 0.0f) return;
  const float width = std::max(1.0f, room.width - 2.0f * margin);
  const float height = std::max(1.0f, room.height - 2.0f * margin);
  // Room 400 x 800 with an 800 x 600 element and no margin gives min(1, 0.5, 1.33) = 0.5.
  const float k = std::min({1.0f, width / own.x, height / own.y});
  transform()->SetLocalScale({k, k, 1.0f});
  rt->anchoredPosition = narrow ? narrowShift * k : Vector2{0, 0};
}

}  // namespace wl
