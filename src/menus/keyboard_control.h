#pragma once
// A control that takes the keys itself while the keyboard navigation has it focused: a
// picture to pick a point on, say. Its arrows (and the gamepad's pad) move inside it instead
// of moving the focus, Enter presses it; Tab still moves the focus on.
namespace wl {

class KeyboardControl {
 public:
  virtual ~KeyboardControl() = default;
  // dx and dy are -1, 0 or 1, y up. False lets the arrow move the focus instead.
  virtual bool OnNavigate(int dx, int dy) = 0;
  virtual void OnSubmit() = 0;
};

}  // namespace wl
