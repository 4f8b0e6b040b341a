#pragma once
// How one duel was decided, as the result card and the exit line tell it.
#include <cstdint>

namespace wl {

struct DuelOutcome {
  enum class Result {
    Won,     // every bot out, or the most points when the time ran out
    TieWon,  // the time ran out with a bot holding exactly the player's points
    Lost,    // the player's snake died, or a bot held more points at the time-out
  };

  Result result = Result::Won;
  bool timeOut = false;  // decided by the duel clock running out
  float seconds = 0.0f;  // from the end of the ready countdown to the decision
  int32_t points = 0;    // the player's points then (at its death, for a death)

  // "won", "tie-won" or "lost".
  static const char* Name(Result result) {
    switch (result) {
      case Result::Won: return "won";
      case Result::TieWon: return "tie-won";
      case Result::Lost: break;
    }
    return "lost";
  }
  bool won() const { return result != Result::Lost; }
};

}  // namespace wl
