#pragma once
// The recent states of one remote snake's head, in tick order, and the head at any moment
// among them: between two states it is blended from the pair around that moment; past the
// newest (the buffer ran dry) it runs on along the last two states' motion for a short,
// bounded time and then holds. States may arrive in any order and twice; a copy of a tick
// already held is ignored. It keeps a fixed number of states, so a snake costs the same
// however long it stays in view.
#include <array>
#include <cstddef>
#include <optional>

#include "online/client/remote_head_state.h"

namespace wl {

class InterpolationBuffer {
 public:
  static constexpr std::size_t kCapacity = 32;  // over a second of snapshots at 20 to 30 a second

  struct Sample {
    RemoteHeadState state;
    bool dry = false;  // the moment was past the newest state: extrapolated or held
  };

  void Push(const RemoteHeadState& state);
  // The head at server tick `tick` (fractional); run on past the newest state by at most
  // `maxExtrapolationTicks`. Nothing while empty. States older than the pair it needed are
  // let go, since the drawn moment only moves forward.
  std::optional<Sample> At(double tick, double maxExtrapolationTicks);

  std::size_t size() const { return count_; }
  // The newest tick held (0 while empty).
  uint32_t newestTick() const { return count_ ? states_[count_ - 1].tick : 0; }

 private:
  void DropOldest(std::size_t n);

  std::array<RemoteHeadState, kCapacity> states_{};
  std::size_t count_ = 0;
};

}  // namespace wl
