#pragma once
// One client's view at a tick, as the snapshot encoder takes it: the snakes and pellets inside
// its area of interest (the nearest, up to the limits; its own snake always), quantised.
#include <cstdint>
#include <vector>

#include "online/protocol/quantization.h"
#include "online/protocol/view_state.h"
#include "server/area_of_interest.h"
#include "server/world_index.h"
#include "server/world_state.h"

namespace wl::server {

class ViewBuilder {
 public:
  ViewBuilder(float arenaRadius, InterestLimits limits);

  // `ownSnake` 0: a client between lives, which still sees around where it was.
  protocol::ViewState Build(const WorldState& world, const WorldIndex& index, const AreaOfInterest& area,
                            uint32_t ownSnake);

  const protocol::PositionQuantizer& quantizer() const { return quantizer_; }

 private:
  // Of the candidates (all inside the area), keeps the `limit` nearest its centre, then orders
  // them by id.
  template <typename Item>
  void KeepNearest(std::vector<const Item*>& candidates, const AreaOfInterest& area, size_t limit);

  protocol::PositionQuantizer quantizer_;
  InterestLimits limits_;
  std::vector<const WorldSnake*> snakes_;
  std::vector<const WorldPellet*> pellets_;
  // KeepNearest's keys: a candidate's distance, then its id above its place.
  struct Near {
    float distance;
    const void* item;
  };
  std::vector<Near> near_;
  std::vector<uint64_t> order_;
  std::vector<const void*> byId_;
};

protocol::SnakeState QuantizeSnake(const WorldSnake& s, const protocol::PositionQuantizer& q);
protocol::PelletState QuantizePellet(const WorldPellet& p, const protocol::PositionQuantizer& q);

}  // namespace wl::server
