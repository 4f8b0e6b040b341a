#pragma once
// The head leads its snake: it moves forward, turns towards the heading its snake's
// controller asks for (or towards the centre when past the edge), and its trigger decides
// what a contact means: food is eaten, another snake kills or is ignored.
#include "platform/core/behaviour.h"
#include "snake/steering_intent.h"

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

  // The edge a head keeps to: the arena's circle (the player may go playerCircleOffset
  // past it), or in a duel the screen less duelPlayAreaValue pixels.
  enum class Edge { ArenaCircle, ScreenMargin };

  // Once per frame while the snake is loaded: moves, asks the snake's controller for one
  // intent, and turns: towards the centre past the edge, else by the player's rule for a
  // player's snake and by the computer's for any other. A player's snake is one whose own
  // isPlayer is set (from its head's IsPlayer), never "the" player: any number may be.
  void UpdateHead(Edge edge);
  // Outside a duel / in a duel.
  void HeadUpdate() { UpdateHead(Edge::ArenaCircle); }
  void Duel_HeadUpdate() { UpdateHead(Edge::ScreenMargin); }
  // Head colour: entry 0 of the snake's template, its own alpha included.
  void SetColorBasedOnTemplate();
  void Die();

  void Move();
  // The player's turning rule: rotatingSpeed * 50 degrees a second towards targetEulerY,
  // snapping onto it within 1 degree; a half turn goes the way of decreasing heading.
  void Rotate();
  static constexpr float kTurnDegreesPerSecond = 50.0f;
  // The rule itself, on headings in degrees: where a head looking at `start` looks after
  // turning by at most `stepDegrees` towards `target`. An online client predicts its own
  // snake with it, so its head turns as the server's does.
  static float TurnedHeading(float start, float target, float stepDegrees);
  // The computer's turning rule: a slerp towards the look along the intent's heading, at
  // rotatingSpeed times the frame time; no heading leaves the rotation alone. Without an
  // argument it asks the snake's controller.
  void IaRotate(const SteeringIntent& intent);
  void IaRotate();
  void RotateTowardsCenter();

  void OnEnable() override;
  void OnTriggerEnter(SphereCollider& other) override;

 private:
  SteeringIntent AskController() const;
  bool PastArenaCircle() const;
  bool PastScreenMargin() const;
};

}  // namespace wl
