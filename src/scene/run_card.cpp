/*
 * LateUpdate works in two phases: while the player's snake lives it just records the place on the
 * board, and after that it fills the labels for as long as the card is active.
 */
#include "scene/run_card.h"

#include <string>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "population/population.h"
#include "progress/duration_text.h"
#include "snake/snake.h"

namespace wl {
namespace {

void Set(Text* t, const std::string& value) {
  if (t != nullptr && t->text != value) t->text = value;
}

}  // namespace

std::string RunCard::CauseLine(const std::string& name, bool headOn) {
  if (name.empty()) return {};
  return headOn ? "eaten by " + name : "hit " + name + "'s body";
}

void RunCard::LateUpdate() {
  GameManager* gm = GameManager::instance;
  Snake* player = Snake::player;
  if (gm == nullptr || player == nullptr) return;
  if (gm->isPlayerActive && !player->dieing) {
    if (Population::instance != nullptr) {
      // A result of 0 or less keeps the last known place: after 4 and then 0, the card shows "#4".
      // With no place recorded, it shows "-".
      if (const int place = Population::instance->RankOf(player->snakeName); place > 0) place_ = place;
    }
    return;
  }
  if (card == nullptr || !card->activeInHierarchy()) return;
  Set(cause, CauseLine(player->endedBy.name, player->endedBy.headOn));
  Set(rank, place_ > 0 ? "#" + std::to_string(place_) : "-");
  Set(kills, std::to_string(gm->PlayerKills));
  Set(survival, ReadableDuration(gm->SurvivalTimeTicks));
  Set(timeFirst, ReadableDuration(gm->TopOneTimeTicks));
}

}  // namespace wl
