#pragma once
// Shared by the duel's scenarios: driving a duel the way the menu does, and checking that the
// pool's and the population's lists still describe the snakes really in the scene.
#include <set>
#include <string>
#include <vector>

namespace wl {

class GameObject;
class Scenario;
class Snake;

namespace duel {

bool On(const GameObject* o);

// Presses the menu's duel control and steps until the ready countdown has ended and the
// snakes move. The menu must be showing.
bool StartAndRun(Scenario& s);
// The bots in play (the pool's usedSnakes during a duel).
std::vector<Snake*> Bots();
// The snakes the pool made at start-up, recorded once the menu shows.
std::set<const GameObject*> PooledSnakes();

// Every list entry is a snake still in the scene, listed once, and in the state its list
// says: idle snakes inactive and in no other list, snakes in use active; the player's snake in
// no pool list and holding no body pieces beyond its own list. Failures name `when`.
void ExpectListsConsistent(Scenario& s, const std::string& when);

// Once the menu is back, the next normal match is whole: the population fills up to its limit
// behind the menu, the pool holds exactly the snakes it made, and the player's snake enters
// with its starting points, listed once, every computer snake listed by both the pool and
// the population.
void ExpectNormalMatchWhole(Scenario& s, const std::set<const GameObject*>& pooled, const std::string& when);

}  // namespace duel
}  // namespace wl
