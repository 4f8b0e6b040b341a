#pragma once
// Turns its interface element clockwise at `rotateSpeed` degrees per second: the busy sign of
// the loading screens.
#include "platform/core/behaviour.h"

namespace wl {

class RectTransform;

class LoadingCircle : public Behaviour {
 public:
  RectTransform* rectComponent = nullptr;  // its own, taken when it starts
  float rotateSpeed = 200.0f;

  void Start() override;
  void Update() override;
};

}  // namespace wl
