#pragma once
// What snakes tell their match (through the match's bus, food/match_terms.h). Each is published
// where the snake used to call the match itself, so what the match does in answer lands at the
// same point of the frame as before.
#include <cstdint>

namespace wl {

class GameObject;
class Snake;

// A player's snake was activated: its match gives it the points its run holds for it (the
// snake has taken its starting points already) and lets go of its sprint.
struct SnakeActivated {
  Snake* snake = nullptr;
};

// A snake's death has run its course and it leaves play now: after its fade (a computer snake,
// or a player's after the short pause), or at once for the player's snake in a duel. `killer`
// is the snake whose contact ended it (nullptr: none did; it may have left play since), `headOn`
// whether the heads met, `remainsLaid` whether its body was strewn as pellets.
struct SnakeDied {
  Snake* victim = nullptr;
  Snake* killer = nullptr;
  bool headOn = false;
  bool remainsLaid = false;
};

// A snake's head touched another snake (its head or its body), whatever came of it for the
// toucher: the touched snake's owner is credited with the contact as a kill. `toucherPoints`
// are the toucher's points at the contact, before any death took them.
struct SnakeTouched {
  Snake* toucher = nullptr;
  Snake* touched = nullptr;
  bool headOn = false;
  int32_t toucherPoints = 0;
};

// The snake changed its own points: a pellet eaten, a sprint paid for.
struct PointsChanged {
  Snake* snake = nullptr;
  int32_t before = 0;
  int32_t after = 0;
};

// A snake was crowned (it leads the arena) or lost the crown.
struct CrownChanged {
  Snake* snake = nullptr;
  bool crowned = false;
};

// The pool has made its snakes and the first computer snakes are in play behind the menu,
// which shows now.
struct SnakePoolReady {};

// The duel was won: the last bot died before the time ran out, or the time ran out with the
// player ahead.
struct DuelWon {};

// The duel's time-out decision: `winner` is the bot found ahead of the player (nullptr: the
// player was ahead and has won; DuelWon came first).
struct DuelTimeUp {
  GameObject* winner = nullptr;
};

}  // namespace wl
