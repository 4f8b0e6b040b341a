#pragma once
// The head leads its snake: it moves forward, turns towards its heading (the joystick for the
// player, the steering module for a computer snake, the centre when outside the arena), and
// its trigger decides what a contact means: food is eaten, another snake kills or is ignored.
#include "platform/core/behaviour.h"

namespace wl {

class AI;
class GameObject;
class Snake;
class SphereCollider;
class SpriteRenderer;

class SnakeHead : public Behaviour {
 public:
  Snake* snakeParameters = nullptr;
  bool IsPlayer = false;
  SpriteRenderer* spriteRenderer = nullptr;
  SphereCollider* sc = nullptr;
  AI* aimodule = nullptr;
  float playerCircleOffset = 0.0f;  // how far past the arena rim the player may still steer
  float duelPlayAreaValue = 18.0f;  // duel margin in screen pixels, reset at every activation
  int aiHeadRotateWaiter = 0;
  float targetEulerY = 0.0f;  // heading in degrees the player's head turns towards
  // This frame the arena's edge steered the head back towards the centre instead of its own
  // steering (never in a duel, whose edge is the screen's).
  bool turnedByEdge = false;
  GameObject* reference = nullptr;

  // Once per frame while the snake is loaded, outside a duel / in a duel.
  void HeadUpdate();
  void Duel_HeadUpdate();
  // Head colour: entry 0 of the snake's template, its own alpha included.
  void SetColorBasedOnTemplate();
  void Die();

  void Move();
  // The player's turning rule: rotatingSpeed * 50 degrees a second towards targetEulerY,
  // snapping onto it within 1 degree; a half turn goes the way of decreasing heading.
  void Rotate();
  void IaRotate();
  void RotateTowardsCenter();

  void OnEnable() override;
  void OnTriggerEnter(SphereCollider& other) override;
};

}  // namespace wl
