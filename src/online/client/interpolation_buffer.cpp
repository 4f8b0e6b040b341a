/*
 * Push keeps the states sorted by tick without duplicates; At relies on that order to search for
 * the pair around a moment, and drops what lies before it.
 */
#include "online/client/interpolation_buffer.h"

#include <algorithm>

namespace wl {

void InterpolationBuffer::Push(const RemoteHeadState& state) {
  auto end = states_.begin() + count_;
  auto at = std::lower_bound(states_.begin(), end, state.tick,
                             [](const RemoteHeadState& s, uint32_t tick) { return s.tick < tick; });
  if (at != end && at->tick == state.tick) return;
  if (count_ == kCapacity) {
    if (at == states_.begin()) return;  // older than all of a full buffer: no longer of use
    DropOldest(1);
    // Dropping the oldest moved every state down one place, so the insertion point moves with
    // them.
    --at;
  }
  std::move_backward(at, states_.begin() + count_, states_.begin() + count_ + 1);
  *at = state;
  ++count_;
}

std::optional<InterpolationBuffer::Sample> InterpolationBuffer::At(double tick, double maxExtrapolationTicks) {
  if (count_ == 0) return std::nullopt;
  const RemoteHeadState& newest = states_[count_ - 1];
  if (tick > newest.tick) {
    if (count_ == 1) return Sample{newest, true};
    const RemoteHeadState& before = states_[count_ - 2];
    double ahead = std::min(tick - newest.tick, maxExtrapolationTicks);
    // With states at ticks 100 and 102, a moment of 105 and a limit of 2, ahead is 2 and t is 1:
    // one more step of the last motion.
    float t = static_cast<float>(ahead / (newest.tick - before.tick));
    return Sample{Blend(newest, before, -t), true};
  }
  if (tick <= states_[0].tick) return Sample{states_[0], false};
  auto end = states_.begin() + count_;
  auto after =
      std::upper_bound(states_.begin(), end, tick, [](double t, const RemoteHeadState& s) { return t < s.tick; });
  if (after == end) return Sample{newest, false};  // exactly on the newest
  const RemoteHeadState& a = *(after - 1);
  float t = static_cast<float>((tick - a.tick) / (after->tick - a.tick));
  Sample sample{Blend(a, *after, t), false};
  // Must follow the blend, since a and after point into the array being shifted. The state a
  // itself is kept for the next call.
  DropOldest(static_cast<std::size_t>(after - 1 - states_.begin()));
  return sample;
}

void InterpolationBuffer::DropOldest(std::size_t n) {
  if (n == 0) return;
  std::move(states_.begin() + n, states_.begin() + count_, states_.begin());
  count_ -= n;
}

}  // namespace wl
