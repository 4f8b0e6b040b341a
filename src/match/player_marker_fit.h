#pragma once
// Keeps the duel's "YOU" tag whole on screen wherever the player's snake goes. The marker's
// point stays on the head (UpdateUIImageOverSprite puts it there); this moves only its
// parts: the tag and its arrow sit above the head, or below it (without the arrow, which
// points down) when the head is near the top, and slide along a side the tag would cross.
#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"

namespace wl {

class GameObject;
class RectTransform;

class PlayerMarkerFit : public Behaviour {
 public:
  RectTransform* marker = nullptr;  // the point over the head, in a full-screen parent
  RectTransform* tag = nullptr;     // the pill, anchored at the marker's point by its bottom
  GameObject* arrow = nullptr;      // the arrow under the pill, pointing down at the head
  float tagLift = 52.0f;            // the pill's bottom above the head, in canvas units
  float margin = 8.0f;              // kept free at the screen's edges

  // After the marker is placed for the frame (add it after the marker's follower).
  void LateUpdate() override;
};

}  // namespace wl
