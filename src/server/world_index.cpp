#include "server/world_index.h"

#include <algorithm>
#include <cmath>

namespace wl::server {

WorldIndex::WorldIndex(float arenaRadius, float cellSize)
    : origin_(-arenaRadius * 1.25f),
      cellSize_(cellSize),
      side_(std::max(1, static_cast<int>(std::ceil(arenaRadius * 2.5f / cellSize)))),
      snakeCells_(static_cast<size_t>(side_ * side_)),
      pelletCells_(static_cast<size_t>(side_ * side_)) {}

int WorldIndex::CellOf(float v) const {
  const int cell = static_cast<int>(std::floor((v - origin_) / cellSize_));
  return std::clamp(cell, 0, side_ - 1);
}

size_t WorldIndex::Cell(int x, int z) const {
  return static_cast<size_t>(z) * static_cast<size_t>(side_) + static_cast<size_t>(x);
}

void WorldIndex::Build(const WorldState& world) {
  for (auto& cell : snakeCells_) cell.clear();
  for (auto& cell : pelletCells_) cell.clear();
  for (uint32_t i = 0; i < world.snakes.size(); ++i) {
    const WorldSnake& s = world.snakes[i];
    snakeCells_[Cell(CellOf(s.x), CellOf(s.z))].push_back(i);
  }
  for (uint32_t i = 0; i < world.pellets.size(); ++i) {
    const WorldPellet& p = world.pellets[i];
    pelletCells_[Cell(CellOf(p.x), CellOf(p.z))].push_back(i);
  }
}

void WorldIndex::Gather(const std::vector<std::vector<uint32_t>>& cells, const AreaOfInterest& area,
                        std::vector<uint32_t>& out) const {
  const int x0 = CellOf(area.centreX - area.halfWidth), x1 = CellOf(area.centreX + area.halfWidth);
  const int z0 = CellOf(area.centreZ - area.halfHeight), z1 = CellOf(area.centreZ + area.halfHeight);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const auto& cell = cells[Cell(x, z)];
      out.insert(out.end(), cell.begin(), cell.end());
    }
  }
}

void WorldIndex::SnakesNear(const AreaOfInterest& area, std::vector<uint32_t>& out) const {
  Gather(snakeCells_, area, out);
}

void WorldIndex::PelletsNear(const AreaOfInterest& area, std::vector<uint32_t>& out) const {
  Gather(pelletCells_, area, out);
}

}  // namespace wl::server
