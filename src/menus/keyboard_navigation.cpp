#include "menus/keyboard_navigation.h"

#include "menus/modal_screen.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"

namespace wl {
namespace {

bool KeyDown(KeyCode key) { return Input::GetKeyDown(key); }
bool PadDown(GamepadButton button) { return Input::GetGamepadButtonDown(button); }

}  // namespace

bool KeyboardNavigation::Usable(int index) const {
  if (index < 0 || index >= static_cast<int>(items.size())) return false;
  const GameObject* control = items[static_cast<size_t>(index)].control;
  return control != nullptr && control->activeInHierarchy();
}

void KeyboardNavigation::Select(int index) {
  const int n = static_cast<int>(items.size());
  if (n == 0) return;
  index = ((index % n) + n) % n;
  for (int tries = 0; tries < n && !Usable(index); ++tries) index = (index + 1) % n;
  selected_ = index;
  for (int i = 0; i < n; ++i) {
    if (GameObject* ring = items[static_cast<size_t>(i)].focusRing) ring->SetActive(i == selected_);
  }
}

void KeyboardNavigation::Step(int direction) {
  const int n = static_cast<int>(items.size());
  int index = selected_;
  for (int tries = 0; tries < n; ++tries) {
    index = ((index + direction) % n + n) % n;
    if (Usable(index)) break;
  }
  Select(index);
}

void KeyboardNavigation::Press() {
  if (!Usable(selected_)) return;
  GameObject* control = items[static_cast<size_t>(selected_)].control;
  if (auto* button = control->GetComponent<Button>()) {
    if (button->interactable) button->onClick.Invoke();
  } else if (auto* field = control->GetComponent<InputField>()) {
    field->ActivateInputField();
  }
}

void KeyboardNavigation::OnEnable() {
  typingLastFrame_ = false;
  shownFrame_ = Time::frameCount();
  Select(firstSelected);
}

void KeyboardNavigation::Update() {
  if (items.empty() || !ModalScreen::Allows(gameObject())) return;
  // A screen opened by a key press does not take that same press.
  if (Time::frameCount() == shownFrame_) return;
  const bool typing = EventSystem::current != nullptr && EventSystem::current->wantsTextInput();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    // A click into a field focuses it here too, so the focus moves on when typing ends.
    GameObject* control = items[static_cast<size_t>(i)].control;
    auto* field = control != nullptr ? control->GetComponent<InputField>() : nullptr;
    if (field != nullptr && field->isFocused() && selected_ != i) Select(i);
  }
  if (typing || typingLastFrame_) {
    const bool ended = typingLastFrame_ && !typing;
    typingLastFrame_ = typing;
    if (ended && Usable(selected_) &&
        items[static_cast<size_t>(selected_)].control->GetComponent<InputField>() != nullptr) {
      Step(1);
    }
    return;
  }
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    GameObject* control = items[static_cast<size_t>(i)].control;
    auto* button = control != nullptr ? control->GetComponent<Button>() : nullptr;
    if (button != nullptr && button->isHovered() && selected_ != i && Usable(i)) Select(i);
  }
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  if (KeyDown(KeyCode::LeftArrow) || KeyDown(KeyCode::UpArrow) || KeyDown(KeyCode::A) || KeyDown(KeyCode::W) ||
      PadDown(GamepadButton::DpadLeft) || PadDown(GamepadButton::DpadUp) || (shift && KeyDown(KeyCode::Tab))) {
    Step(-1);
  } else if (KeyDown(KeyCode::RightArrow) || KeyDown(KeyCode::DownArrow) || KeyDown(KeyCode::D) ||
             KeyDown(KeyCode::S) || PadDown(GamepadButton::DpadRight) || PadDown(GamepadButton::DpadDown) ||
             KeyDown(KeyCode::Tab)) {
    Step(1);
  }
  if (KeyDown(KeyCode::Return) || PadDown(GamepadButton::South) || PadDown(GamepadButton::Start)) Press();
}

}  // namespace wl
