#pragma once
// The scene's link to the outside services: once per frame it delivers their answers
// (CompletionQueue). When it goes with its scene, answers still waiting are dropped, as the
// components they would reach go too.
#include "platform/core/behaviour.h"

namespace wl {

class ServicePump : public Behaviour {
 public:
  void Update() override;
  void OnDestroy() override;
};

}  // namespace wl
