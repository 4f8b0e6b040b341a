#pragma once
// The steering module of a computer snake: a trigger sphere around the head region that
// turns the snake towards pellets and (sometimes) other snakes, away from others, towards a
// new random point every 5 s, and re-decides every 3 s whether to sprint. It is the computer
// snake's controller: its intent is `direction` and `sprint`. The player's snake carries one
// too (the pilot reads its sensor), but is steered by another controller.
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/math/vector3.h"
#include "snake/snake_controller.h"

namespace wl {

class Snake;
class SphereCollider;

class AI : public Behaviour, public SnakeController {
 public:
  Vector3 direction{};  // where the head turns; zero leaves the heading alone
  Snake* snake = nullptr;
  bool sprint = false;
  int32_t counter = 0;  // contacts with other snakes outside the duel; never reset
  bool isDuelOn = false;

  // Sensor placement and size by mode.
  static constexpr float kNormalRadius = 12.52f;
  static constexpr float kDuelRadius = 20.0f;
  static constexpr Vector3 kDuelSensorPosition{-0.5f, 0.0f, -9.0f};

  void Chase(SphereCollider& obj);
  void Escape(SphereCollider& obj);

  // A heading while `direction` is not zero, handed over as it is; sprint as decided.
  SteeringIntent Intent(const Snake& snake) override;

  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(SphereCollider& other) override;

 private:
  Routine changeDirectionRandomlyForRoaming();
  Routine sprintRandomly();
  // (target - from) with its height replaced by the sensor's height, times 1.2.
  Vector3 SteerVector(Vector3 from, Vector3 to) const;
};

}  // namespace wl
