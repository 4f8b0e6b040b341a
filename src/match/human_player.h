#pragma once
// A person playing in a match: the snake they steer, the controller that steers it, and their
// own run. The match's first human is the player of
// this device (the match controller's `playerSnake`, one object reused for every life, and
// `Snake::player`); others are steered from elsewhere (a script, later the network), take a
// snake from the pool for each life, and pay for sprinting as the device's player does.
#include <cstdint>
#include <string>

#include "match/run_stats.h"

namespace wl {

class GameObject;
class Snake;
class SnakeController;

struct HumanPlayer {
  std::string name;                   // shown on the scoreboard
  GameObject* snakeObject = nullptr;  // its snake in play; nullptr between lives (the device's: always its one)
  // Not owned. None for the device's player, whose snake carries the local controls.
  SnakeController* controller = nullptr;
  RunStats run;
  int64_t spawnTicks = 0;  // when its snake last came into play (the local snake keeps its own)
  // The pool snake's own controller, handed back with the snake at the end of a life.
  SnakeController* poolController = nullptr;

  Snake* snake() const;
};

}  // namespace wl
