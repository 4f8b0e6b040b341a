#pragma once
// The words of the duel's won or lost screen: how the duel was decided and the player's
// points then. Filled in each time the screen is shown; the match controller notes the
// decision before it shows the screen.
#include <string>

#include "match/duel_outcome.h"
#include "platform/core/behaviour.h"

namespace wl {

class DuelModeController;
class Text;

class DuelResultPanel : public Behaviour {
 public:
  DuelModeController* duel = nullptr;
  Text* resultLine = nullptr;  // how it was decided
  Text* pointsText = nullptr;

  // "Time's up: a tie goes to you", "Caught after 23 s", ...
  static std::string Describe(const DuelOutcome& outcome);

  void OnEnable() override;
};

}  // namespace wl
