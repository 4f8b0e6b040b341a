#pragma once
// One match: everything a match owns hangs off this object, so a process can hold several.
// It holds its terms and event bus (what everything on its field reports to,
// food/match_terms.h), its flow, its duel session, the humans playing in it with their runs, and
// references to its snakes' pool, its food field and its population (whose ranking is the
// scoreboard). The match controller component holds one for its scene; the match of the
// thread's match controller (GameManager::instance) is the one bound for that thread.
#include <list>
#include <string>

#include "food/match_terms.h"
#include "match/duel_session.h"
#include "match/human_player.h"
#include "match/match_flow.h"
#include "platform/core/event_bus.h"
#include "platform/math/vector3.h"

namespace wl {

class FoodManager;
class GameObject;
class Population;
class Snake;
class SnakeController;
class SnakeManager;

class Match {
 public:
  Match();
  Match(const Match&) = delete;
  Match& operator=(const Match&) = delete;

  MatchTerms terms;
  MatchFlow flow;
  DuelSession duel;

  // Its snakes' pool, food field and population, as the scene wires them; until then (or in a
  // harness that wires none), the ones made for this thread's scene.
  void Wire(SnakeManager* snakes, FoodManager* food, Population* population);
  SnakeManager* snakes() const;
  FoodManager* food() const;
  Population* population() const;

  // The player of this device: always the first human.
  HumanPlayer& local() { return humans_.front(); }
  const std::list<HumanPlayer>& humans() const { return humans_; }
  // Another human, steering through `controller`. Its snake comes into play with StartHuman;
  // the reference stays valid until ForgetEndedHumans drops it.
  HumanPlayer& AddHuman(std::string name, SnakeController* controller);
  // Drops every human but the device's whose snake is out of play (a run over, not to be
  // continued): a server's arena sees people come and go for days, and the list would grow
  // with every life otherwise.
  void ForgetEndedHumans();
  // The human whose snake this is; for a player's snake no human lists, the local player (it is
  // the device's snake); nullptr for a computer snake.
  HumanPlayer* HumanOf(const Snake* snake);

  // Puts a non-local human's snake into play at `position` with its run's points: the first
  // life of its run, or a continue after a game over (which keeps the run's counters).
  void StartHuman(HumanPlayer& human, Vector3 position);
  // A non-local human's snake died: its run is over, unless continued.
  void EndHuman(HumanPlayer& human);

  // The bus of the match bound to this thread; nullptr when none is.
  static EventBus* BoundEvents() {
    MatchTerms* bound = MatchTerms::Bound();
    return bound != nullptr ? &bound->events : nullptr;
  }

 private:
  SnakeManager* snakes_ = nullptr;
  FoodManager* food_ = nullptr;
  Population* population_ = nullptr;
  std::list<HumanPlayer> humans_;  // a list: each human keeps its address as others come and go
};

}  // namespace wl
