#pragma once
// Moves a focus between the controls of one screen with the keyboard or the gamepad's
// pad, and presses the focused one: arrows, WASD or Tab (Shift+Tab back) move, Enter or
// the gamepad's South or Start button presses a button or starts typing in a text field.
// The focused control wears its focus ring while the keys or a gamepad are what the player
// uses (or nothing yet); a finger sees none, nor the mouse but on the button it is over, so
// the first control of a screen never looks chosen to them. The mouse coming onto a button focuses it too (resting there,
// it does not take the focus back from the keys).
//
// While a text field takes typing, the keys belong to it: the Enter that ends the edit
// presses nothing else, and the focus then moves on to the next control. A focused slider
// takes left and right to move its value; a focused KeyboardControl takes the arrows and
// Enter itself. Tab always moves on.
//
// The keys act only while the screen is the one in front: when none of its controls could
// be reached by a press (another screen lies over it), it leaves the keys alone; nor does a
// screen take the key press that opened it.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/input/input.h"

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
  // For screens whose controls come and go: gives the items afresh before each frame's keys.
  std::function<std::vector<Item>()> itemsSource;
  // Told the index of each newly focused item (a scroll view brings it into sight).
  std::function<void(int index)> onFocus;
  // How far one press moves a focused slider, as a fraction of its range.
  float sliderStep = 0.05f;

  int selected() const { return selected_; }
  // Focuses item `index` (wrapping around, skipping hidden controls).
  void Select(int index);
  // Presses the focused button, or starts typing in the focused field.
  void Press();

  void OnEnable() override;
  void Update() override;

 private:
  bool Usable(int index) const;
  // Shows the focused item's ring, if the device in use wants rings, and hides the others.
  void ShowRings();
  void Step(int direction);
  bool InFront() const;
  // Gives an arrow to the focused control if it takes it; true when it did.
  bool ArrowToFocused(int dx, int dy);
  static bool Typing();
  // An item other than the focused one has a text field with the focus.
  bool FieldFocusedElsewhere() const;
  // The first usable item whose button the pointer is over, or -1.
  int HoveredItem() const;
  // Nothing this frame would change the focus or press anything, in front or not.
  bool Idle() const;

  int selected_ = 0;
  int hovered_ = -1;  // the item under the pointer at the last frame
  bool typingLastFrame_ = false;
  int64_t shownFrame_ = -1;
  InputDevice ringsFor_ = InputDevice::None;
};

}  // namespace wl
