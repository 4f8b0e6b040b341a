#pragma once
// Moves a focus between the controls of one screen with the keyboard or the gamepad's
// pad, and presses the focused one: arrows, WASD or Tab (Shift+Tab back) move, Enter or
// the gamepad's South or Start button presses a button or starts typing in a text field.
// The focused control wears its focus ring; the mouse hovering a button focuses it too.
//
// While a text field takes typing, the keys belong to it: the Enter that ends the edit
// presses nothing else, and the focus then moves on to the next control. Under a modal
// screen only a navigation inside it answers.
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"

namespace wl {

class GameObject;

class KeyboardNavigation : public Behaviour {
 public:
  struct Item {
    GameObject* control = nullptr;    // with a Button or an InputField
    GameObject* focusRing = nullptr;  // shown while focused; may be nullptr
  };
  std::vector<Item> items;  // in the order the keys walk them
  int firstSelected = 0;    // focused each time the screen is shown

  int selected() const { return selected_; }
  // Focuses item `index` (wrapping around, skipping hidden controls).
  void Select(int index);
  // Presses the focused button, or starts typing in the focused field.
  void Press();

  void OnEnable() override;
  void Update() override;

 private:
  bool Usable(int index) const;
  void Step(int direction);

  int selected_ = 0;
  bool typingLastFrame_ = false;
  int64_t shownFrame_ = -1;
};

}  // namespace wl
