/*
 * Turns the frame's keys, pad buttons and pointer into one focused index, selected_, and sends
 * presses to the control there. Update first drops frames that change nothing or belong to another
 * screen, then leaves the keys to a typing text field, then follows the pointer, moves and
 * presses. Focus changes go through Select, which also refreshes the rings and calls onFocus.
 * hovered_, typingLastFrame_, ringsFor_ and shownFrame_ carry what earlier frames saw, so a change
 * can be told from a lasting state.
 */
#include "menus/keyboard_navigation.h"

#include "menus/keyboard_control.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"

namespace wl {
namespace {

bool KeyDown(KeyCode key) { return Input::GetKeyDown(key); }
bool PadDown(GamepadButton button) { return Input::GetGamepadButtonDown(button); }

// Any key or pad button this screen answers, pressed this frame.
bool NavigationKeyDown() {
  // Must hold each key and button Update reads as a press: Idle asks this first, so one missing
  // here would be ignored on an otherwise quiet frame. Shift is left out because it only alters
  // Tab.
  for (KeyCode key : {KeyCode::Tab, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow,
                      KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S, KeyCode::Return}) {
    if (KeyDown(key)) return true;
  }
  for (GamepadButton button : {GamepadButton::DpadLeft, GamepadButton::DpadRight, GamepadButton::DpadUp,
                               GamepadButton::DpadDown, GamepadButton::South, GamepadButton::Start}) {
    if (PadDown(button)) return true;
  }
  return false;
}

}  // namespace

bool KeyboardNavigation::Usable(int index) const {
  if (index < 0 || index >= static_cast<int>(items.size())) return false;
  const GameObject* control = items[static_cast<size_t>(index)].control;
  return control != nullptr && control->activeInHierarchy();
}

void KeyboardNavigation::Select(int index) {
  const int n = static_cast<int>(items.size());
  if (n == 0) return;
  // In C++ the remainder of a negative number is negative, so n is added back: with 4 items, -1
  // becomes 3 and 5 becomes 1.
  index = ((index % n) + n) % n;
  // Ends after n tries, back at the starting index, when no item is usable; selected_ can then
  // name a hidden control, which is why Press and ArrowToFocused check again.
  for (int tries = 0; tries < n && !Usable(index); ++tries) index = (index + 1) % n;
  const bool moved = index != selected_;
  selected_ = index;
  ShowRings();
  // Runs last, so a callback that reads selected() sees the new index; reselecting the same item
  // only refreshes the rings.
  if (moved && onFocus) onFocus(selected_);
}

void KeyboardNavigation::ShowRings() {
  ringsFor_ = Input::deviceInUse();
  // A finger wants no outline; the mouse only on the button it is over.
  const bool wanted = ringsFor_ != InputDevice::Touch && (ringsFor_ != InputDevice::Mouse || HoveredItem() == selected_);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    GameObject* ring = items[static_cast<size_t>(i)].focusRing;
    const bool shown = wanted && i == selected_;
    if (ring != nullptr && ring->activeSelf() != shown) ring->SetActive(shown);
  }
}

// Skips unusable items in the direction of travel before calling Select, whose own search only
// goes forward. With item 2 of 0 to 3 hidden, stepping back from 3 lands on 1; Select(2) alone
// would return to 3.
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
    // A button that is not interactable still uses up the press; the other kinds are not tried.
    if (button->interactable) button->onClick.Invoke();
  } else if (auto* field = control->GetComponent<InputField>()) {
    field->ActivateInputField();
  } else if (auto* own = control->GetComponent<KeyboardControl>()) {
    own->OnSubmit();
  }
}

bool KeyboardNavigation::InFront() const {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (Usable(i) && EventSystem::IsReachable(items[static_cast<size_t>(i)].control)) return true;
  }
  return false;
}

bool KeyboardNavigation::ArrowToFocused(int dx, int dy) {
  if (!Usable(selected_)) return false;
  GameObject* control = items[static_cast<size_t>(selected_)].control;
  if (auto* slider = control->GetComponent<Slider>()) {
    if (dx == 0 || !slider->interactable) return false;
    // With a range of 0 to 10 and sliderStep 0.05, one press to the right adds 0.5.
    slider->SetValue(slider->value() + static_cast<float>(dx) * sliderStep * (slider->maxValue - slider->minValue));
    return true;
  }
  if (auto* own = control->GetComponent<KeyboardControl>()) return own->OnNavigate(dx, dy);
  return false;
}

bool KeyboardNavigation::Typing() { return EventSystem::current != nullptr && EventSystem::current->wantsTextInput(); }

bool KeyboardNavigation::FieldFocusedElsewhere() const {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    GameObject* control = items[static_cast<size_t>(i)].control;
    auto* field = control != nullptr ? control->GetComponent<InputField>() : nullptr;
    if (field != nullptr && field->isFocused() && selected_ != i) return true;
  }
  return false;
}

int KeyboardNavigation::HoveredItem() const {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    GameObject* control = items[static_cast<size_t>(i)].control;
    auto* button = control != nullptr ? control->GetComponent<Button>() : nullptr;
    if (button != nullptr && button->isHovered() && Usable(i)) return i;
  }
  return -1;
}

bool KeyboardNavigation::Idle() const {
  // typingLastFrame_ keeps the first frame after typing from counting as idle, since Update still
  // has to move the focus on then.
  return !Typing() && !typingLastFrame_ && !FieldFocusedElsewhere() && HoveredItem() == hovered_ &&
         !NavigationKeyDown();
}

void KeyboardNavigation::OnEnable() {
  typingLastFrame_ = false;
  shownFrame_ = Time::frameCount();
  if (itemsSource) items = itemsSource();
  Select(firstSelected);
}

void KeyboardNavigation::Update() {
  if (itemsSource) {
    items = itemsSource();
    // A shrunken list can leave the focus past its end: from index 4, a list of 3 asks for 2.
    if (!items.empty() && selected_ >= static_cast<int>(items.size())) Select(static_cast<int>(items.size()) - 1);
  }
  if (Input::deviceInUse() != ringsFor_) ShowRings();
  // Whether the screen is in front takes a hit test; a frame that would change nothing
  // whatever the answer does without it.
  if (items.empty() || Idle() || !InFront()) return;
  // A screen opened by a key press does not take that same press.
  if (Time::frameCount() == shownFrame_) return;
  const bool typing = Typing();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    // A click into a field focuses it here too, so the focus moves on when typing ends.
    GameObject* control = items[static_cast<size_t>(i)].control;
    auto* field = control != nullptr ? control->GetComponent<InputField>() : nullptr;
    if (field != nullptr && field->isFocused() && selected_ != i) Select(i);
  }
  // Covers typing frames and the one after, and returns from both, so letters such as W do not
  // move the focus and the Enter that ended the edit does not reach Press.
  if (typing || typingLastFrame_) {
    const bool ended = typingLastFrame_ && !typing;
    typingLastFrame_ = typing;
    if (ended && Usable(selected_) &&
        items[static_cast<size_t>(selected_)].control->GetComponent<InputField>() != nullptr) {
      Step(1);
    }
    return;
  }
  // The pointer coming onto a button focuses it; resting there, it leaves the keys alone.
  const int hovered = HoveredItem();
  if (hovered >= 0 && hovered != hovered_ && selected_ != hovered) Select(hovered);
  // Stored even when -1, so leaving a button and coming back counts as a new arrival.
  hovered_ = hovered;
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  const bool left = KeyDown(KeyCode::LeftArrow) || KeyDown(KeyCode::A) || PadDown(GamepadButton::DpadLeft);
  const bool right = KeyDown(KeyCode::RightArrow) || KeyDown(KeyCode::D) || PadDown(GamepadButton::DpadRight);
  const bool up = KeyDown(KeyCode::UpArrow) || KeyDown(KeyCode::W) || PadDown(GamepadButton::DpadUp);
  const bool down = KeyDown(KeyCode::DownArrow) || KeyDown(KeyCode::S) || PadDown(GamepadButton::DpadDown);
  const int dx = (right ? 1 : 0) - (left ? 1 : 0), dy = (up ? 1 : 0) - (down ? 1 : 0);
  if (KeyDown(KeyCode::Tab)) {
    Step(shift ? -1 : 1);
  } else if ((dx != 0 || dy != 0) && !ArrowToFocused(dx, dy)) {
    Step(left || up ? -1 : 1);
  }
  // Read after the move, so a press in the same frame goes to the newly focused item.
  if (KeyDown(KeyCode::Return) || PadDown(GamepadButton::South) || PadDown(GamepadButton::Start)) Press();
}

}  // namespace wl
