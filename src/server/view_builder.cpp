#include "server/view_builder.h"

#include <algorithm>

namespace wl::server {

ViewBuilder::ViewBuilder(float arenaRadius, InterestLimits limits) : quantizer_(arenaRadius), limits_(limits) {}

protocol::SnakeState QuantizeSnake(const WorldSnake& s, const protocol::PositionQuantizer& q) {
  protocol::SnakeState out;
  out.id = s.id;
  out.head = q.Quantize(s.x, s.z);
  out.heading = protocol::QuantizeHeading(s.heading);
  out.points = static_cast<uint32_t>(std::clamp<int64_t>(s.points, 0, protocol::kMaxPoints));
  out.scale = protocol::QuantizeScale(s.scale);
  out.sprint = s.sprint;
  out.glow = s.glow;
  return out;
}

protocol::PelletState QuantizePellet(const WorldPellet& p, const protocol::PositionQuantizer& q) {
  return {p.id, q.Quantize(p.x, p.z), p.colour, protocol::QuantizePelletValue(p.value)};
}

template <typename Item>
void ViewBuilder::KeepNearest(const std::vector<Item>& items, const AreaOfInterest& area, size_t limit) {
  std::erase_if(candidates_, [&](uint32_t i) { return !area.Contains(items[i].x, items[i].z); });
  auto distance = [&](uint32_t i) {
    const float dx = items[i].x - area.centreX, dz = items[i].z - area.centreZ;
    return dx * dx + dz * dz;
  };
  if (candidates_.size() > limit) {
    const auto cut = candidates_.begin() + static_cast<std::ptrdiff_t>(limit);
    std::nth_element(candidates_.begin(), cut, candidates_.end(),
                     [&](uint32_t a, uint32_t b) { return distance(a) < distance(b); });
    candidates_.erase(cut, candidates_.end());
  }
  // The world's lists are sorted by id, so their indices are too.
  std::sort(candidates_.begin(), candidates_.end());
}

protocol::ViewState ViewBuilder::Build(const WorldState& world, const WorldIndex& index, const AreaOfInterest& area,
                                       uint32_t ownSnake) {
  protocol::ViewState view;
  view.tick = world.tick;

  candidates_.clear();
  index.SnakesNear(area, candidates_);
  KeepNearest(world.snakes, area, limits_.maxSnakes);
  const auto own = std::lower_bound(world.snakes.begin(), world.snakes.end(), ownSnake,
                                    [](const WorldSnake& s, uint32_t id) { return s.id < id; });
  if (ownSnake != 0 && own != world.snakes.end() && own->id == ownSnake) {
    const auto ownIndex = static_cast<uint32_t>(own - world.snakes.begin());
    const auto at = std::lower_bound(candidates_.begin(), candidates_.end(), ownIndex);
    if (at == candidates_.end() || *at != ownIndex) candidates_.insert(at, ownIndex);
  }
  view.snakes.reserve(candidates_.size());
  for (uint32_t i : candidates_) view.snakes.push_back(QuantizeSnake(world.snakes[i], quantizer_));

  candidates_.clear();
  index.PelletsNear(area, candidates_);
  KeepNearest(world.pellets, area, limits_.maxPellets);
  view.pellets.reserve(candidates_.size());
  for (uint32_t i : candidates_) view.pellets.push_back(QuantizePellet(world.pellets[i], quantizer_));
  return view;
}

}  // namespace wl::server
