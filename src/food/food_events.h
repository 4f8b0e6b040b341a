#pragma once
// What happens to food, told to its match (through the match's bus, food/match_terms.h).
namespace wl {

class GameObject;

// A pellet was eaten, by whatever contact ate it: the eater's root object (the food does not
// know snakes) and the pellet's value (its power, before the eater's own factor).
struct PelletEaten {
  GameObject* eater = nullptr;
  float value = 0.0f;
};

}  // namespace wl
