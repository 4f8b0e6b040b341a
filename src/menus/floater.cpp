#include "menus/floater.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace wl {

void Floater::Start() {
  myRectComponent = GetComponent<RectTransform>();
  if (myRectComponent == nullptr) return;
  const Vector2 low{myRectComponent->anchoredPosition.x, -1.0f};
  // Runs on this element's object: it goes when the element goes.
  Tween::AnchoredPosition(myRectComponent, low, 0.3f, Tween::kForever, LoopType::Yoyo);
}

}  // namespace wl
