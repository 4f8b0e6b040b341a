#pragma once
// What an arena shows its players at a tick, read out of the match in world units: every snake
// in play and every pellet lying on the field, each under the arena's id for it. Bodies, names
// and looks are asked for separately (ArenaWorld::Details), only when a snake comes into a
// client's view.
#include <cstdint>
#include <vector>

namespace wl::server {

struct WorldSnake {
  uint32_t id = 0;  // one life's; never reused in an arena
  float x = 0, z = 0;
  float heading = 0;  // degrees about the vertical axis, 0 = +z
  int32_t points = 0;
  float scale = 1;
  bool sprint = false;
  bool glow = false;
};

struct WorldPellet {
  uint32_t id = 0;  // its spawn's
  float x = 0, z = 0;
  uint8_t colour = 0;
  float value = 0;
};

struct WorldState {
  uint32_t tick = 0;
  std::vector<WorldSnake> snakes;    // sorted by id
  std::vector<WorldPellet> pellets;  // sorted by id
};

}  // namespace wl::server
