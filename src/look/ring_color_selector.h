#pragma once
// On each ring button of the colour screen: which ring it edits, and the highlight around it.
// A tap selects the ring for the palette, if the ring is in use.
#include "platform/core/behaviour.h"

namespace wl {

class GameObject;

class RingColorSelector : public Behaviour {
 public:
  int ringNumber = 1;  // 1, 2 or 3
  GameObject* highLighter = nullptr;

  // The button's tap.
  void OnPointerClick();
  void ActivateHighlighter();
  void DeactivateHighlighter();

  void Start() override;
};

}  // namespace wl
