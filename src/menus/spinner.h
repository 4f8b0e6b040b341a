#pragma once
// Turns its interface element round and round: the "busy" sign of the loading screens.
#include "platform/core/behaviour.h"

namespace wl {

class Spinner : public Behaviour {
 public:
  float degreesPerSecond = -240.0f;  // clockwise

  void Update() override;

 private:
  float angle_ = 0.0f;
};

}  // namespace wl
