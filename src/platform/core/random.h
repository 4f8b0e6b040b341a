#pragma once
// The game's one random source, one for each thread that steps a game, so matches side by side
// never draw each other's numbers. Seeded explicitly so a run (and every test) can be replayed.
// Range rules the game relies on: an integer range excludes its upper bound unless both
// bounds are equal; a float range includes both ends.
#include <cstdint>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace wl {

class Random {
 public:
  static void InitState(uint64_t seed);

  // [minInclusive, maxExclusive); min when the bounds are equal. With min > max the roles
  // swap: (max, min].
  static int Range(int minInclusive, int maxExclusive);
  // [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  // [0, 1], both ends included.
  static float value();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();

  // Raw 32 random bits, for engine code that needs its own mapping.
  static uint32_t NextBits();
};

}  // namespace wl
