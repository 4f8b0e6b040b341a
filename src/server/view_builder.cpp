/*
 * Builds one client's quantised view from the world and its grid index. Build collects the
 * candidates in the area, KeepNearest trims them and puts them in id order, and the Quantize
 * functions convert what is left. The client's own snake is put in after the trimming, so the
 * limit can't cost it its own head. The scratch vectors are members, cleared on each use, so one
 * builder serves clients in turn, not two threads at once.
 */
#include "server/view_builder.h"

#include <algorithm>

namespace wl::server {

ViewBuilder::ViewBuilder(float arenaRadius, InterestLimits limits) : quantizer_(arenaRadius), limits_(limits) {}

protocol::SnakeState QuantizeSnake(const WorldSnake& s, const protocol::PositionQuantizer& q) {
  protocol::SnakeState out;
  out.id = s.id;
  out.head = q.Quantize(s.x, s.z);
  out.heading = protocol::QuantizeHeading(s.heading);
  // A negative score becomes 0 before the cast, which would otherwise wrap it to a huge one.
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
  // The index gave only what lies inside the area. Distances and ids are taken out once, so the
  // selection and the sort move small keys and never reach back into the items.
  if (candidates.size() > limit) {
    near_.clear();
    for (const Item* item : candidates) {
      const float dx = item->x - area.centreX, dz = item->z - area.centreZ;
      near_.push_back({dx * dx + dz * dz, item});
    }
    const auto cut = near_.begin() + static_cast<std::ptrdiff_t>(limit);
    // Only splits the nearest `limit` from the rest, which is cheaper than a full sort; squared
    // distances rank the same as real ones.
    std::nth_element(near_.begin(), cut, near_.end(),
                     [](const Near& a, const Near& b) { return a.distance < b.distance; });
    candidates.clear();
    for (auto n = near_.begin(); n != cut; ++n) candidates.push_back(static_cast<const Item*>(n->item));
  }
  order_.clear();
  // Id 7 at place 2 becomes 7 << 32 | 2: sorting goes by id, and the low half still finds the
  // item.
  for (size_t i = 0; i < candidates.size(); ++i) order_.push_back(uint64_t{candidates[i]->id} << 32 | i);
  std::sort(order_.begin(), order_.end());
  byId_.clear();
  for (const uint64_t key : order_) byId_.push_back(candidates[key & 0xFFFFFFFFu]);
  // Written back only now, as the loop above still reads candidates by place.
  for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = static_cast<const Item*>(byId_[i]);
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
    // Inserting at the lower bound keeps the id order; the view can then hold maxSnakes + 1.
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
