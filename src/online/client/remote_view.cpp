/*
 * Turns snapshot arrivals into one render tick a frame and samples the heads' buffers at it, so
 * BeginFrame has to come before Head. Until the clock is synced, BeginFrame changes nothing and
 * counts no frame.
 */
#include "online/client/remote_view.h"

#include <algorithm>

namespace wl {

RemoteView::RemoteView(const Settings& settings)
    : clock_(settings.clock),
      delay_(settings.delay),
      maxExtrapolationTicks_(settings.maxExtrapolationSeconds * settings.clock.tickRate) {}

void RemoteView::OnSnapshot(uint32_t serverTick, double arrivalSeconds) {
  clock_.OnSnapshot(serverTick, arrivalSeconds);
  newestTick_ = std::max(newestTick_, serverTick);
}

void RemoteView::Push(uint32_t snakeId, const RemoteHeadState& state) { heads_[snakeId].Push(state); }

void RemoteView::BeginFrame(double localSeconds, double dt) {
  if (!clock_.synced()) return;
  double delay = delay_.Update(clock_.snapshotIntervalSeconds(), clock_.jitterSeconds(), clock_.latenessSeconds(), dt);
  // A growing delay could pull the moment back; the maximum holds it still instead. At 60 ticks a
  // second, a 0.1 s delay is 6 ticks.
  renderTick_ = std::max(renderTick_, clock_.Now(localSeconds) - delay * clock_.tickRate());
  ++frames_;
  if (renderTick_ > newestTick_) ++dryFrames_;
}

std::optional<RemoteHeadState> RemoteView::Head(uint32_t snakeId) {
  auto it = heads_.find(snakeId);
  if (it == heads_.end()) return std::nullopt;
  auto sample = it->second.At(renderTick_, maxExtrapolationTicks_);
  if (!sample) return std::nullopt;
  return sample->state;
}

}  // namespace wl
