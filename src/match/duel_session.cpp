/*
 * Reaches the duel through its scene object: recording goes to the controller found on it and does
 * nothing when there is none, while a restart works by toggling the object. Clearing the arena
 * stops the population's routines first, then discards bots one by one from a copy of the pool's
 * list.
 */
#include "match/duel_session.h"

#include <vector>

#include "match/duel_mode_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"

namespace wl {

DuelModeController* DuelSession::controller() const {
  return duelModeObject != nullptr ? duelModeObject->GetComponent<DuelModeController>() : nullptr;
}

bool DuelSession::objectActive() const { return duelModeObject != nullptr && duelModeObject->activeInHierarchy(); }

void DuelSession::RecordWon() const {
  if (DuelModeController* duel = controller()) duel->RecordWon();
}

void DuelSession::RecordLost() const {
  if (DuelModeController* duel = controller()) duel->RecordLost();
}

void DuelSession::Restart() const {
  if (duelModeObject == nullptr) return;
  // The set-up runs in the controller's OnEnable, so an object that is already on must go off
  // first for it to run again.
  if (duelModeObject->activeInHierarchy()) duelModeObject->SetActive(false);
  duelModeObject->SetActive(true);
}

void DuelSession::DiscardBot(GameObject* bot, SnakeManager* pool, Population* population) {
  if (bot == nullptr) return;
  // Unlisted before the destruction, since the list holds plain pointers that would otherwise
  // dangle.
  if (pool != nullptr) std::erase(pool->usedSnakes, bot);
  if (Snake* snake = bot->GetComponent<Snake>(); snake != nullptr && population != nullptr) {
    population->RemoveSnake(snake);
  }
  // Out of play at once (its colliders with it); the object goes at the end of the frame.
  bot->SetActive(false);
  Destroy(bot);
}

void DuelSession::ClearArena(SnakeManager* pool, Population* population) const {
  if (population != nullptr) population->StopAllRoutines();
  if (pool == nullptr) return;
  // A copy: each bot leaves the list as it goes.
  const std::vector<GameObject*> bots = pool->usedSnakes;
  for (GameObject* bot : bots) DiscardBot(bot, pool, population);
  // DiscardBot returns early on a null entry and leaves it listed; this drops those as well.
  pool->usedSnakes.clear();
}

void DuelSession::ClearArenaExcept(GameObject* winner, SnakeManager* pool, Population* population) const {
  if (population != nullptr) population->StopAllRoutines();
  if (pool == nullptr) return;
  const std::vector<GameObject*> bots = pool->usedSnakes;
  for (GameObject* bot : bots) {
    // The winner stays in the pool's list, so the list isn't cleared afterwards here.
    if (bot != winner) DiscardBot(bot, pool, population);
  }
}

}  // namespace wl
