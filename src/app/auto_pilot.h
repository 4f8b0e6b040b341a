#pragma once
// Plays the game unattended (the --autoplay run): it presses play on the menu, steers the
// player's snake through the steering axes, closes the house ads when they allow it, and
// replays after each game over (a duel's too, which plays another duel), so whole matches run
// one after another with nobody at the
// controls.
//
// The steering is deliberately simple: back to the centre near the rim, away from the
// nearest body of another snake that comes close, else towards the nearest pellet. It looks
// only where the game already knows to look: the snakes the sensor sphere on the player's
// head has touched (PilotSensor), and the pellets the food field keeps on the field.
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

namespace wl {

class PilotSensor;
class Snake;

class AutoPilot : public Behaviour {
 public:
  float playDelay = 1.0f;     // seconds the menu is shown before play is pressed
  float replayDelay = 2.0f;   // seconds on the game-over screen before replaying
  float dangerRadius = 7.0f;  // another snake's body closer than this is avoided
  float rimMargin = 10.0f;    // this close to the arena rim the pilot turns for the centre
  int retargetFrames = 15;    // frames between two searches for a pellet

  int32_t matchesStarted = 0;

  void Update() override;
  void OnDisable() override;

 private:
  void Steer(Vector3 direction);
  Vector3 ChooseDirection();
  // The recorder on the player's head sensor, added there the first time.
  PilotSensor* SensorOf(Snake* player);

  float menuTime_ = 0.0f;
  float gameOverTime_ = 0.0f;
  int framesToRetarget_ = 0;
  Vector3 pelletTarget_{};
  bool hasPelletTarget_ = false;
  bool ownsAxes_ = false;
  PilotSensor* sensor_ = nullptr;
};

}  // namespace wl
