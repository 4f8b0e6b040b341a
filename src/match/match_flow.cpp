/*
 * Keeps the match's current phase and publishes each real change on the event bus. Enter makes any
 * move asked of it without consulting Expected, which only tells whether the move belongs to the
 * normal course.
 */
#include "match/match_flow.h"

#include "platform/core/event_bus.h"

namespace wl {

bool MatchFlow::inDuel() const {
  return phase_ == MatchPhase::DuelSetUp || phase_ == MatchPhase::DuelPlaying || phase_ == MatchPhase::DuelOver;
}

void MatchFlow::Enter(MatchPhase next) {
  if (next == phase_) return;
  const MatchPhase from = phase_;
  // Stored before publishing, so a handler that reads phase() sees the new phase.
  phase_ = next;
  events_.Publish(MatchPhaseChanged{from, next});
}

bool MatchFlow::Expected(MatchPhase from, MatchPhase to) {
  using P = MatchPhase;
  // Settles every move to the menu first, so the cases below decide only other targets: Continue
  // to Menu is expected, Continue to Playing is not.
  if (to == P::Menu) return from != P::Menu;
  switch (from) {
    case P::Loading: return false;
    case P::Menu: return to == P::Playing || to == P::DuelSetUp;
    case P::Playing: return to == P::GameOver;
    case P::GameOver: return to == P::Continue;
    case P::Continue: return false;
    case P::DuelSetUp: return to == P::DuelPlaying || to == P::DuelOver;
    case P::DuelPlaying: return to == P::DuelOver;
    case P::DuelOver: return to == P::DuelSetUp;
  }
  return false;
}

std::string_view MatchFlow::Name(MatchPhase phase) {
  switch (phase) {
    case MatchPhase::Loading: return "loading";
    case MatchPhase::Menu: return "menu";
    case MatchPhase::Playing: return "playing";
    case MatchPhase::GameOver: return "game over";
    case MatchPhase::Continue: return "continue";
    case MatchPhase::DuelSetUp: return "duel set-up";
    case MatchPhase::DuelPlaying: return "duel playing";
    case MatchPhase::DuelOver: return "duel over";
  }
  return "?";
}

}  // namespace wl
