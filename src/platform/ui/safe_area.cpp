/*
 * Stretches the element over its parent, then pulls the sides in by the screen's insets, divided
 * by the canvas's scale factor to give canvas units.
 */
#include "platform/ui/safe_area.h"

#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace wl {

void SafeArea::Fit() {
  RectTransform* rt = GetComponent<RectTransform>();
  const Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
  if (canvas == nullptr) return;
  const float scale = canvas->scaleFactor();
  if (scale <= 0.0f) return;
  const SafeInsets in = Screen::safeInsets();
  const float left = in.left / scale, right = in.right / scale, top = in.top / scale, bottom = in.bottom / scale;
  rt->anchorMin = {0.0f, 0.0f};
  rt->anchorMax = {1.0f, 1.0f};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = {-(left + right), -(top + bottom)};
  // Insets of 40 left and 0 right narrow it by 40 and shift its centre 20 right.
  rt->anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

}  // namespace wl
