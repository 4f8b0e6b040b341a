#include "menus/back_key.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/input_mapping.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace wl {

constinit thread_local uint64_t BackKey::usedFrame_ = 0;

void BackKey::Update() {
  if (!InputMapping::backRequested() || usedFrame_ == Input::frameGeneration()) return;
  Button* target = button != nullptr ? button : GetComponent<Button>();
  if (target == nullptr || !target->interactable || !target->isActiveAndEnabled()) return;
  // A button under another screen is not the way back from what the player sees.
  if (!EventSystem::IsReachable(target->gameObject())) return;
  usedFrame_ = Input::frameGeneration();
  target->onClick.Invoke();
}

}  // namespace wl
