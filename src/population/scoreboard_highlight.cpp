/*
 * Each frame this recolours the rows and decides on the extra row from one flag: whether an active
 * row was found to be the player's. It runs as a late update so that it sees the names already
 * written for the frame. With no player in play no row matches, so the whole board falls back to
 * the normal colour and the extra row is hidden.
 */
#include "population/scoreboard_highlight.h"

#include <string>

#include "food/match_terms.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "population/population.h"
#include "snake/snake.h"

namespace wl {

int ScoreboardHighlight::PlayerPlace() {
  if (Snake::player == nullptr || Population::instance == nullptr) return 0;
  return Population::instance->RankOf(Snake::player->snakeName);
}

void ScoreboardHighlight::LateUpdate() {
  const bool playing = Snake::player != nullptr && MatchTerms::BoundPlayerActive();
  const std::string* playerName = playing ? &Snake::player->snakeName : nullptr;
  bool onBoard = false;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == nullptr) continue;
    // Row i shows place i + 1, so a server place of 3 picks index 2. An empty name matches no row.
    const bool mine = playerName != nullptr && (serverPlace ? static_cast<int>(i) + 1 == *serverPlace
                                                            : !playerName->empty() && names[i]->text == *playerName);
    // A row a short board does not draw does not put the player on the board.
    onBoard = onBoard || (mine && names[i]->gameObject()->activeSelf());
    const Color c = mine ? playerColor : normalColor;
    names[i]->color = c;
    if (i < scores.size() && scores[i] != nullptr) scores[i]->color = c;
  }
  if (ownRow == nullptr) return;
  // Place and points from the same ranking as the rows above, so the two never disagree.
  int32_t rankedPoints = serverPlace && playing ? Snake::player->points : 0;
  // Unranked and offline both start as 0; a place still 0 after the lookup keeps the extra row
  // hidden.
  int place = serverPlace.value_or(0);
  if (!serverPlace && playing && Population::instance != nullptr) {
    place = Population::instance->RankOf(*playerName, &rankedPoints);
  }
  const bool showOwn = playing && !onBoard && place > 0;
  if (ownRow->activeSelf() != showOwn) ownRow->SetActive(showOwn);
  if (!showOwn) return;
  if (ownPlace != nullptr) ownPlace->text = std::to_string(place);
  if (ownName != nullptr) ownName->text = *playerName;
  if (ownScore != nullptr) ownScore->text = std::to_string(rankedPoints);
}

}  // namespace wl
