#pragma once
// One match: the terms and event bus everything on its field reports to (food/match_terms.h).
// The match controller holds one and binds it for the thread that steps it.
#include "food/match_terms.h"
#include "platform/core/event_bus.h"

namespace wl {

class Match {
 public:
  MatchTerms terms;

  // The bus of the match bound to this thread; nullptr when none is.
  static EventBus* BoundEvents() {
    MatchTerms* bound = MatchTerms::Bound();
    return bound != nullptr ? &bound->events : nullptr;
  }
};

}  // namespace wl
