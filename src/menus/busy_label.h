#pragma once
// The line and the turning sign of a busy screen, hidden while another busy screen lies over
// it: a continue shows the continue screen over the fading arena screen, and two lines of
// text drawn one over the other read as neither.
#include "platform/core/behaviour.h"

namespace wl {

class GameObject;

class BusyLabel : public Behaviour {
 public:
  GameObject* line = nullptr;
  GameObject* sign = nullptr;
  GameObject* over = nullptr;  // the busy screen that takes precedence, if any

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace wl
