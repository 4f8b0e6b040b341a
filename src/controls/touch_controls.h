#pragma once
// The on-screen controls of a match (the joysticks, the free-steering areas, the sprint
// button) show only where they are wanted: once a finger has touched the screen, or whenever
// the mouse pointer does not steer (PointerSteeringChosen). Hidden, their pictures are
// neither drawn nor hit by the pointer, while their components keep running: the steering
// control keeps the axes the keys steer through, and the sprint control keeps reading the keys.
#include <vector>

#include "platform/core/behaviour.h"

namespace wl {

class GameObject;

class TouchControls : public Behaviour {
 public:
  std::vector<GameObject*> controls;

  // Whether the controls are wanted now.
  static bool Wanted();
  bool shown() const { return shown_; }

  void OnEnable() override;
  void Update() override;

 private:
  void Show(bool shown);

  bool shown_ = true;
};

}  // namespace wl
