/*
 * Sorts a tick's snakes and pellets into square cells, so that an area is looked up without a walk
 * over everything. Build runs File on both lists; SnakesNear and PelletsNear run Gather over the
 * cells an area touches. Both sides place a coordinate through CellOf, so an item outside the grid
 * sits in the same edge cell that a query out there reaches.
 */
#include "server/world_index.h"

#include <algorithm>
#include <cmath>

namespace wl::server {

// The grid reaches a quarter past the radius each way: radius 100 and cells of 10 give origin -125
// and 25 cells a side.
WorldIndex::WorldIndex(float arenaRadius, float cellSize)
    : origin_(-arenaRadius * 1.25f),
      cellSize_(cellSize),
      side_(std::max(1, static_cast<int>(std::ceil(arenaRadius * 2.5f / cellSize)))) {}

int WorldIndex::CellOf(float v) const {
  const int cell = static_cast<int>(std::floor((v - origin_) / cellSize_));
  return std::clamp(cell, 0, side_ - 1);
}

size_t WorldIndex::Cell(int x, int z) const {
  return static_cast<size_t>(z) * static_cast<size_t>(side_) + static_cast<size_t>(x);
}

template <typename Item>
void WorldIndex::File(const std::vector<Item>& items, Filed<Item>& filed) {
  // A counting sort by cell: the sizes, their running sums (each cell's end), then the fill
  // from the back, which leaves every cell's start and each cell in list order.
  const size_t cells = static_cast<size_t>(side_) * static_cast<size_t>(side_);
  filed.start.assign(cells + 1, 0);
  cellOf_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const auto cell = static_cast<uint32_t>(Cell(CellOf(items[i].x), CellOf(items[i].z)));
    cellOf_[i] = cell;
    ++filed.start[cell];
  }
  // Sizes 2, 0, 1 become ends 2, 2, 3, and the fill below turns them into starts 0, 2, 2 with the
  // total 3 last.
  for (size_t c = 1; c <= cells; ++c) filed.start[c] += filed.start[c - 1];  // the last is the total
  filed.items.resize(items.size());
  for (size_t i = items.size(); i-- > 0;) filed.items[--filed.start[cellOf_[i]]] = items[i];
}

void WorldIndex::Build(const WorldState& world) {
  File(world.snakes, snakes_);
  File(world.pellets, pellets_);
}

template <typename Item>
void WorldIndex::Gather(const Filed<Item>& filed, const AreaOfInterest& area, std::vector<const Item*>& out) const {
  if (filed.start.empty()) return;  // not built yet
  const int x0 = CellOf(area.centreX - area.halfWidth), x1 = CellOf(area.centreX + area.halfWidth);
  const int z0 = CellOf(area.centreZ - area.halfHeight), z1 = CellOf(area.centreZ + area.halfHeight);
  for (int z = z0; z <= z1; ++z) {
    // One run covers x0 to x1 of the row; it ends where the cell after x1 starts.
    const Item* end = filed.items.data() + filed.start[Cell(x1, z) + 1];
    for (const Item* item = filed.items.data() + filed.start[Cell(x0, z)]; item != end; ++item) {
      // Cells can stick out past the area's edge, so each item is tested itself.
      if (area.Contains(item->x, item->z)) out.push_back(item);
    }
  }
}

void WorldIndex::SnakesNear(const AreaOfInterest& area, std::vector<const WorldSnake*>& out) const {
  Gather(snakes_, area, out);
}

void WorldIndex::PelletsNear(const AreaOfInterest& area, std::vector<const WorldPellet*>& out) const {
  Gather(pellets_, area, out);
}

}  // namespace wl::server
