#pragma once
// A screen marker that sits over a world object during the duel, where the snakes are small
// on the fixed camera's wide view: every frame the target's place on screen is carried into
// the marker's canvas and the marker is put there. Outside the duel it does nothing; it
// takes the duel flag each time it is shown.
#include "platform/core/behaviour.h"

namespace wl {

class Canvas;
class RectTransform;
class Transform;

class UpdateUIImageOverSprite : public Behaviour {
 public:
  Transform* targetTransform = nullptr;  // the world object to follow
  RectTransform* uiTransform = nullptr;  // the interface element to move
  float offsetAmount = 10.0f;            // no behaviour depends on it
  Canvas* canvas = nullptr;              // the canvas the element lives on
  bool isDuelModeOn = false;             // the match controller's duel flag, taken when shown

  void OnEnable() override;
  // After the frame's updates, so the marker sits where the target is drawn.
  void LateUpdate() override;
};

}  // namespace wl
