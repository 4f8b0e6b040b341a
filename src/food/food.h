#pragma once
// One pellet. Its power (`foodValue`) becomes points for the snake that eats it. Pellets are
// pooled by the food field: an eaten pellet sinks for about 0.3 s, then is parked out of
// sight and reused by the next spawn.
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/math/color.h"

namespace wl {

class SphereCollider;
class SpriteRenderer;
class Transform;

class Food : public Behaviour {
 public:
  float foodValue = 0.0f;
  bool beingEat = false;                     // from the start of the sinking to its end
  float timerToDestroy = 30.0f;              // no behaviour depends on it
  bool destruction = false;                  // no behaviour depends on it
  SpriteRenderer* spriteRenderer = nullptr;  // its colour is the pellet's colour
  SphereCollider* col = nullptr;             // off while the pellet is eaten or parked
  uint64_t spawnSerial = 0;                  // the field's count of the spawn that placed it

  // How long an eaten pellet sinks before it is parked.
  static constexpr float kEatSeconds = 0.3f;
  // Where parked pellets wait, far above the field.
  static constexpr float kParkHeight = 1000.0f;

  // Power `value`; the pellet's scale becomes value + 1 on all three axes.
  void SetSize(float value);
  // The sprite's colour, alpha included.
  void SetColor(Color col);
  void Init();
  // Starts the sinking towards one unit below `targetTransform` (the head passes the pellet's
  // own transform, so it sinks straight down); then the field replaces and parks it.
  void MoveAndDisappear(Transform* targetTransform);
  // A one-second fade-in from transparent to the sprite's colour.
  Routine fadeStartEffect();
  // Out of play: the component off, the pellet at the parking height. The collider is already
  // off since the pellet started sinking.
  void Park();

 private:
  Routine moveAndDisappear(Transform* targetTransform);
};

}  // namespace wl
