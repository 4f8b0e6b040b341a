#pragma once
// The arena as what lies and moves on it sees it: a disc about the world origin. The
// population, which spawns inside it, is the arena of its match while it lives, so the food
// and the snakes read the radius without reaching up to the population. It sits with the food
// because the food is the lowest thing on the field.
namespace wl {

class Arena {
 public:
  // The arena of the match this thread steps; nullptr when there is none.
  static Arena* Current();
  static void SetCurrent(Arena* arena);

  float spawnCircleLenght = 0.0f;  // arena radius around the world origin

 protected:
  Arena() = default;
  ~Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
};

}  // namespace wl
