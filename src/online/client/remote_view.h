#pragma once
// When other snakes are drawn: the server's clock as estimated from the snapshots, less an
// interpolation delay that follows the link's jitter, gives the moment ("render tick") each
// frame draws; every remote snake's head is taken from its own interpolation buffer at that
// moment. A frame whose moment lies past the newest snapshot is a dry one (heads extrapolated
// or held), and the view counts them.
//
// Per snapshot: OnSnapshot with its tick and arrival time, then Push for each remote head in
// it. Per frame: BeginFrame, then Head or ForEachHead. Forget a snake when it leaves the view.
#include <cstdint>
#include <map>
#include <optional>

#include "online/client/interpolation_buffer.h"
#include "online/client/interpolation_delay.h"
#include "online/client/remote_head_state.h"
#include "online/client/server_clock.h"

namespace wl {

class RemoteView {
 public:
  struct Settings {
    ServerClock::Settings clock;
    InterpolationDelay::Settings delay;
    double maxExtrapolationSeconds = 0.1;
  };

  RemoteView() : RemoteView(Settings{}) {}
  explicit RemoteView(const Settings& settings);

  void OnSnapshot(uint32_t serverTick, double arrivalSeconds);
  void Push(uint32_t snakeId, const RemoteHeadState& state);
  void Forget(uint32_t snakeId) { heads_.erase(snakeId); }

  // Moves the view to the frame drawn at local time `localSeconds`, `dt` after the last one.
  void BeginFrame(double localSeconds, double dt);
  // The snake's head at this frame's moment; nothing for a snake never pushed or forgotten.
  std::optional<RemoteHeadState> Head(uint32_t snakeId);
  template <class Visit>  // Visit(uint32_t snakeId, const RemoteHeadState&)
  void ForEachHead(Visit&& visit) {
    for (auto& [id, buffer] : heads_) {
      if (auto sample = buffer.At(renderTick_, maxExtrapolationTicks_)) visit(id, sample->state);
    }
  }

  double renderTick() const { return renderTick_; }
  double delaySeconds() const { return delay_.seconds(); }
  const ServerClock& clock() const { return clock_; }
  // Frames since the first snapshot, and how many of them were dry.
  int64_t frames() const { return frames_; }
  int64_t dryFrames() const { return dryFrames_; }

 private:
  ServerClock clock_;
  InterpolationDelay delay_;
  double maxExtrapolationTicks_;
  std::map<uint32_t, InterpolationBuffer> heads_;  // ordered: every run visits them alike
  uint32_t newestTick_ = 0;
  double renderTick_ = 0.0;
  int64_t frames_ = 0;
  int64_t dryFrames_ = 0;
};

}  // namespace wl
