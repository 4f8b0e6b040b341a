#pragma once
// The catalogue of colour templates a skin can be drawn from.
#include <vector>

#include "platform/core/behaviour.h"

namespace wl {

class ColorTemplate;

class SkinManager : public Behaviour {
 public:
  static constinit thread_local SkinManager* _instance;
  std::vector<ColorTemplate*> availableColorTemplate;

  // An entry other than the first and the last; nullptr when there is none at all.
  ColorTemplate* GetARandomColorTemplate() const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace wl
