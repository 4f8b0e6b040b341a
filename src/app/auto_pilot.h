#pragma once
// Plays the game unattended (the --autoplay run): it presses play on the menu, steers the
// snake it drives as that snake's controller, closes the house ads when they allow it, and
// replays after each game over (a duel's too, which plays another duel), so whole matches run
// one after another with nobody at the controls.
//
// The steering is deliberately simple: back to the centre near the rim, away from the
// nearest body of another snake that comes close, else towards the nearest pellet. It looks
// only where the game already knows to look: the snakes the sensor sphere on the player's
// head has touched (PilotSensor), and the pellets the food field keeps on the field.
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"
#include "snake/snake_controller.h"

namespace wl {

class PilotSensor;
class Snake;

class AutoPilot : public Behaviour, public SnakeController {
 public:
  float playDelay = 1.0f;     // seconds the menu is shown before play is pressed
  float replayDelay = 2.0f;   // seconds on the game-over screen before replaying
  float dangerRadius = 7.0f;  // another snake's body closer than this is avoided
  float rimMargin = 10.0f;    // this close to the arena rim the pilot turns for the centre
  int retargetFrames = 15;    // frames between two searches for a pellet

  int32_t matchesStarted = 0;

  // Takes the wheel of `snake` (the player's snake of the match): the pilot becomes its
  // controller.
  void Drive(Snake* snake);
  // The direction chosen at the pilot's last update, if the snake was in play then (the head
  // updates before the pilot, so it steers by what the pilot saw a frame earlier). Sprint is
  // left to the sprint control, as for a player.
  SteeringIntent Intent(const Snake& snake) override;

  void Update() override;

 private:
  // Presses through the menu, the ads and the game-over screens; true while a match plays.
  bool PassScreens();
  void Steer(Vector3 direction);
  Vector3 ChooseDirection(Snake* player);
  // The recorder on the player's head sensor, added there the first time.
  PilotSensor* SensorOf(Snake* player);

  float menuTime_ = 0.0f;
  float gameOverTime_ = 0.0f;
  int framesToRetarget_ = 0;
  Vector3 pelletTarget_{};
  bool hasPelletTarget_ = false;
  PilotSensor* sensor_ = nullptr;
  Snake* driven_ = nullptr;
  Vector3 heading_{};
  bool hasHeading_ = false;
};

}  // namespace wl
