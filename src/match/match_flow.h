#pragma once
// Where a match stands: loading behind the loading screen, at the menu, playing, at the game
// over (and waiting for a continue), or in one of the duel's phases. The match controller moves
// it as it acts; each move is told on the match's bus (MatchPhaseChanged), so screens and
// keepers can follow the match without asking the controller.
//
//   Loading → Menu → Playing → GameOver → Continue
//              ↘ DuelSetUp → DuelPlaying → DuelOver → DuelSetUp (again)
// Every phase goes back to the menu (a continue too: the arena is reset behind the menu's
// screens before the next match starts). A move the graph does not have is still made (the
// controller's operations may be called in any order), but Expected() tells it.
#include <string_view>

namespace wl {

class EventBus;

enum class MatchPhase { Loading, Menu, Playing, GameOver, Continue, DuelSetUp, DuelPlaying, DuelOver };

struct MatchPhaseChanged {
  MatchPhase from = MatchPhase::Loading;
  MatchPhase to = MatchPhase::Loading;
};

class MatchFlow {
 public:
  explicit MatchFlow(EventBus& events) : events_(events) {}

  MatchPhase phase() const { return phase_; }
  bool inDuel() const;
  // Moves to `next` and tells it; nothing when already there.
  void Enter(MatchPhase next);

  static bool Expected(MatchPhase from, MatchPhase to);
  static std::string_view Name(MatchPhase phase);

 private:
  EventBus& events_;
  MatchPhase phase_ = MatchPhase::Loading;
};

}  // namespace wl
