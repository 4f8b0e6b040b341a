#include "menus/back_key.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/input_mapping.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace wl {

constinit thread_local uint64_t BackKey::usedFrame_ = 0;

void BackKey::Update() {
  if (!InputMapping::backRequested() || usedFrame_ == Input::frameGeneration()) return;
  Button* target = button != nullptr ? button : GetComponent<Button>();
  if (target == nullptr || !target->interactable || !Answers(*target)) return;
  usedFrame_ = Input::frameGeneration();
  target->onClick.Invoke();
}

bool BackKey::Answers(const Button& target) const {
  // A button under another screen is not the way back from what the player sees.
  if (target.isActiveAndEnabled()) return EventSystem::IsReachable(target.gameObject());
  if (!whileHidden || target.gameObject() == gameObject() || !isActiveAndEnabled()) return false;
  // Hidden, it answers unless another screen lies over the place where it will show.
  const auto* rt = target.GetComponent<RectTransform>();
  const Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
  if (canvas == nullptr) return false;
  const Rect r = rt->canvasRect();
  const Graphic* hit = EventSystem::RaycastTop(canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
  for (const Transform* t = hit != nullptr ? hit->transform() : nullptr; t != nullptr; t = t->parent()) {
    if (t->gameObject() == gameObject()) return true;
  }
  return hit == nullptr;
}

}  // namespace wl
