#pragma once
// A small see-through map of the arena in a corner of the match screen: the rim, the
// player's snake and the crowned leader, each where its head is in the arena, so a player
// knows which way the middle is and where the crown went. Hidden in the duel, whose whole
// arena is on screen anyway.
#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace wl {

class GameObject;
class RectTransform;
class Snake;

class Minimap : public Behaviour {
 public:
  // The disc the arena is drawn into; its width spans the arena's diameter. The marks are
  // its children, anchored at its centre.
  RectTransform* map = nullptr;
  RectTransform* playerMark = nullptr;
  RectTransform* leaderMark = nullptr;

  // Where a point of the arena's ground lies on the map: from the map's centre, in the map's
  // units, +X to the right and +Z up as the camera shows them. Points past the rim are drawn
  // on it.
  Vector2 MapPoint(Vector3 world) const;
  // The crowned snake in play, or nullptr.
  static Snake* Leader();

  void LateUpdate() override;

 private:
  void Place(RectTransform* mark, const Snake* snake) const;
};

}  // namespace wl
