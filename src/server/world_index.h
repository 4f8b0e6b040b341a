#pragma once
// A grid over one tick's world, built once a snapshot tick and asked by every client, so a
// client's view costs the cells under its area rather than a walk over the whole arena. It
// files its own copy of each list cell by cell, row after row: the cells of one row of an area
// lie side by side, and what a view takes from them is read there, in a few runs of memory,
// rather than from all over the world's lists.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "server/area_of_interest.h"
#include "server/world_state.h"

namespace wl::server {

class WorldIndex {
 public:
  // `arenaRadius` bounds the grid; anything further out lands in the edge cells.
  WorldIndex(float arenaRadius, float cellSize);

  void Build(const WorldState& world);
  // What lies inside `area`, appended in no set order; the index's copies, valid until the
  // next Build.
  void SnakesNear(const AreaOfInterest& area, std::vector<const WorldSnake*>& out) const;
  void PelletsNear(const AreaOfInterest& area, std::vector<const WorldPellet*>& out) const;

 private:
  // Cell c holds items[start[c], start[c + 1]).
  template <typename Item>
  struct Filed {
    std::vector<uint32_t> start;
    std::vector<Item> items;
  };

  int CellOf(float v) const;
  size_t Cell(int x, int z) const;
  template <typename Item>
  void File(const std::vector<Item>& items, Filed<Item>& filed);
  template <typename Item>
  void Gather(const Filed<Item>& filed, const AreaOfInterest& area, std::vector<const Item*>& out) const;

  float origin_;
  float cellSize_;
  int side_;
  Filed<WorldSnake> snakes_;
  Filed<WorldPellet> pellets_;
  std::vector<uint32_t> cellOf_;  // while filing: each item's cell
};

}  // namespace wl::server
