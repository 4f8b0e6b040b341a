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
void ViewBuilder::KeepNearest(std::vector<const Item*>& candidates, const AreaOfInterest& area, size_t limit) {
  // The index gave only what lies inside the area.
  auto distance = [&](const Item* item) {
    const float dx = item->x - area.centreX, dz = item->z - area.centreZ;
    return dx * dx + dz * dz;
  };
  if (candidates.size() > limit) {
    const auto cut = candidates.begin() + static_cast<std::ptrdiff_t>(limit);
    std::nth_element(candidates.begin(), cut, candidates.end(),
                     [&](const Item* a, const Item* b) { return distance(a) < distance(b); });
    candidates.erase(cut, candidates.end());
  }
  std::sort(candidates.begin(), candidates.end(), [](const Item* a, const Item* b) { return a->id < b->id; });
}

protocol::ViewState ViewBuilder::Build(const WorldState& world, const WorldIndex& index, const AreaOfInterest& area,
                                       uint32_t ownSnake) {
  protocol::ViewState view;
  view.tick = world.tick;

  snakes_.clear();
  index.SnakesNear(area, snakes_);
  KeepNearest(snakes_, area, limits_.maxSnakes);
  const auto own = std::lower_bound(world.snakes.begin(), world.snakes.end(), ownSnake,
                                    [](const WorldSnake& s, uint32_t id) { return s.id < id; });
  if (ownSnake != 0 && own != world.snakes.end() && own->id == ownSnake) {
    const auto at = std::lower_bound(snakes_.begin(), snakes_.end(), ownSnake,
                                     [](const WorldSnake* s, uint32_t id) { return s->id < id; });
    if (at == snakes_.end() || (*at)->id != ownSnake) snakes_.insert(at, &*own);
  }
  view.snakes.reserve(snakes_.size());
  for (const WorldSnake* s : snakes_) view.snakes.push_back(QuantizeSnake(*s, quantizer_));

  pellets_.clear();
  index.PelletsNear(area, pellets_);
  KeepNearest(pellets_, area, limits_.maxPellets);
  view.pellets.reserve(pellets_.size());
  for (const WorldPellet* p : pellets_) view.pellets.push_back(QuantizePellet(*p, quantizer_));
  return view;
}

}  // namespace wl::server
