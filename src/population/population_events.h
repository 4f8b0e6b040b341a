#pragma once
// What the population tells its match (through the match's bus, food/match_terms.h).
namespace wl {

class Snake;

// The arena was full when a snake had to join: this computer snake, already off the
// population's list, is to be taken out of play.
struct SnakeCrowdedOut {
  Snake* snake = nullptr;
};

}  // namespace wl
