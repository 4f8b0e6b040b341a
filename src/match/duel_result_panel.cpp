/*
 * Turns the last recorded duel outcome into the result line and the points as the screen is
 * enabled; with no controller or no decision yet, the old texts stay.
 */
#include "match/duel_result_panel.h"

#include <cmath>

#include "match/duel_mode_controller.h"
#include "platform/ui/text.h"

namespace wl {

std::string DuelResultPanel::Describe(const DuelOutcome& outcome) {
  // Rounds to the nearest whole second, halves upwards: 22.5 gives "23 s" and 0.4 gives "0 s".
  // Only outcomes without a time-out use it.
  const std::string after = std::to_string(std::lround(outcome.seconds)) + " s";
  switch (outcome.result) {
    case DuelOutcome::Result::TieWon: return "Time's up, level on points \u2014 a tie goes to you";
    case DuelOutcome::Result::Won:
      return outcome.timeOut ? "Time's up \u2014 nobody has more points than you"
                             : "You outlived all three bots in " + after;
    case DuelOutcome::Result::Lost: break;
  }
  return outcome.timeOut ? "Time's up \u2014 a bot has more points" : "Your snake was caught after " + after;
}

void DuelResultPanel::OnEnable() {
  if (duel == nullptr || !duel->lastOutcome().has_value()) return;
  const DuelOutcome& o = *duel->lastOutcome();
  if (resultLine != nullptr) resultLine->text = Describe(o);
  if (pointsText != nullptr) pointsText->text = std::to_string(o.points);
}

}  // namespace wl
