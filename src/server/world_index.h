#pragma once
// A grid over one tick's world, built once a snapshot tick and asked by every client, so a
// client's view costs the cells under its area rather than a walk over the whole arena.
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
  // Indices into the world's lists of what lies in the cells under `area` (a superset of what
  // `area` contains), appended.
  void SnakesNear(const AreaOfInterest& area, std::vector<uint32_t>& out) const;
  void PelletsNear(const AreaOfInterest& area, std::vector<uint32_t>& out) const;

 private:
  int CellOf(float v) const;
  size_t Cell(int x, int z) const;
  void Gather(const std::vector<std::vector<uint32_t>>& cells, const AreaOfInterest& area,
              std::vector<uint32_t>& out) const;

  float origin_;
  float cellSize_;
  int side_;
  std::vector<std::vector<uint32_t>> snakeCells_;
  std::vector<std::vector<uint32_t>> pelletCells_;
};

}  // namespace wl::server
