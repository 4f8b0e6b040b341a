#pragma once
// A controller a test scripts: it asks its snake for whatever the test set, and counts how
// often the snake asked.
//
//   ScriptedController east;
//   snake->controller = &east;
//   east.HeadTowards(90);  // +x
//   east.Sprint(true);
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"
#include "snake/snake_controller.h"

namespace wl {

class ScriptedController : public SnakeController {
 public:
  // Towards `degrees` on the ground (0 is +z, 90 is +x), as a full joystick would give it.
  void HeadTowards(float degrees) {
    Head({std::sin(degrees * Mathf::Deg2Rad), 0.0f, std::cos(degrees * Mathf::Deg2Rad)});
  }
  void Head(Vector3 direction) {
    intent.hasHeading = true;
    intent.heading = direction;
  }
  // No heading: the head keeps turning towards what it last aimed at.
  void LetGo() {
    intent.hasHeading = false;
    intent.heading = Vector3::zero();
  }
  void Sprint(bool on) { intent.sprint = on; }

  SteeringIntent Intent(const Snake& /*snake*/) override {
    ++asked;
    return intent;
  }

  SteeringIntent intent;
  int asked = 0;
};

}  // namespace wl
