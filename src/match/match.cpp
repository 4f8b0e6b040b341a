/*
 * Holds a match's humans and moves non-local ones in and out of play. AddHuman lists a person,
 * StartHuman lends them a pool snake and starts the life, EndHuman closes it and hands the snake's
 * controller back, and ForgetEndedHumans may then drop the entry. Snakes are traced to their
 * humans by game object.
 */
#include "match/match.h"

#include <iterator>
#include <utility>

#include "food/food_manager.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/math/quaternion.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"

namespace wl {

// The terms point into this first list node, so it must exist from construction and never be
// erased.
Match::Match() : flow(terms.events) {
  HumanPlayer& device = humans_.emplace_back();
  terms.playerSnake = &device.snakeObject;
  terms.playerActive = &device.run.active;
}

void Match::Wire(SnakeManager* snakes, FoodManager* food, Population* population) {
  snakes_ = snakes;
  food_ = food;
  population_ = population;
}

// A wired pool wins over the thread's instance, which is looked up afresh on each call and may be
// null.
SnakeManager* Match::snakes() const { return snakes_ != nullptr ? snakes_ : SnakeManager::instance; }
FoodManager* Match::food() const { return food_ != nullptr ? food_ : FoodManager::instance; }
Population* Match::population() const { return population_ != nullptr ? population_ : Population::instance; }

HumanPlayer& Match::AddHuman(std::string name, SnakeController* controller) {
  HumanPlayer& human = humans_.emplace_back();
  human.name = std::move(name);
  human.controller = controller;
  return human;
}

void Match::ForgetEndedHumans() {
  // Node by node, so every human kept stays where its holders point.
  for (auto it = std::next(humans_.begin()); it != humans_.end();) {
    it = it->snakeObject == nullptr ? humans_.erase(it) : std::next(it);
  }
}

HumanPlayer* Match::HumanOf(const Snake* snake) {
  if (snake == nullptr) return nullptr;
  for (HumanPlayer& human : humans_) {
    if (human.snakeObject != nullptr && human.snakeObject == snake->gameObject()) return &human;
  }
  // Reached only when no human's object matched, so a listed human is found before this fallback.
  return snake->isPlayer ? &local() : nullptr;
}

void Match::StartHuman(HumanPlayer& human, Vector3 position) {
  SnakeManager* pool = snakes();
  if (pool == nullptr) return;
  // Each life is a snake taken from the pool, which gets it back at the life's end.
  GameObject* object = pool->InstantiateSnake(position, Quaternion::identity());
  if (object == nullptr) {
    Log::Warning("Match: no idle snake for a human to play");
    return;
  }
  human.snakeObject = object;
  Snake* snake = object->GetComponent<Snake>();
  // Saved before the next line overwrites it, since EndHuman restores the snake's controller from
  // here.
  human.poolController = snake->controller;
  snake->controller = human.controller;
  snake->steeredByPerson = true;
  snake->points = human.run.nextLifePoints;
  snake->SetPosition(position);
  human.spawnTicks = Clock::Current().NowTicks();
  human.run.Begin();
  if (Population* arena = population()) arena->AddSnake(snake, human.name);
}

void Match::EndHuman(HumanPlayer& human) {
  human.run.EndLife(human.spawnTicks);
  // The pool has the snake back: as a computer snake it steers by its own controller again.
  if (Snake* snake = human.snake()) {
    snake->controller = human.poolController;
    snake->steeredByPerson = false;
  }
  // Cleared last, because snake() above reads it; from here ForgetEndedHumans may erase this
  // human.
  human.snakeObject = nullptr;
}

}  // namespace wl
