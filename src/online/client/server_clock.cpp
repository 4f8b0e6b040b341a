#include "online/client/server_clock.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace wl {

void ServerClock::OnSnapshot(uint32_t serverTick, double arrivalSeconds) {
  double sample = serverTick / settings_.tickRate - arrivalSeconds;
  if (!synced_) {
    Restart(sample);
    newestTick_ = serverTick;
    lastArrival_ = arrivalSeconds;
    return;
  }
  TrackInterval(serverTick);
  double deviation = sample - offset_;
  if (std::fabs(deviation) > settings_.resyncSeconds) {
    if (++farSamples_ >= settings_.samplesToRestart) Restart(sample);
    return;
  }
  farSamples_ = 0;
  TrackLateness(-deviation, arrivalSeconds);
  // The first samples are averaged evenly, so the estimate settles within a few of them.
  double gain = std::max(settings_.gain, 1.0 / ++samples_);
  double clip = std::max(settings_.clipJitters * jitter_, settings_.minimumClip);
  if (samples_ <= 1.0 / settings_.gain) clip = settings_.resyncSeconds;
  offset_ += std::clamp(deviation, -clip, clip) * gain;
  jitter_ += (std::fabs(deviation) - jitter_) * gain;
}

// A stall (a stream resending what it lost holds up everything behind it) shows as one very
// late snapshot now and then, which the mean deviation soon forgets; the worst lateness is
// remembered for longer, fading by half each latenessHalfLifeSeconds.
void ServerClock::TrackLateness(double lateness, double arrivalSeconds) {
  double since = std::max(0.0, arrivalSeconds - lastArrival_);
  lastArrival_ = std::max(lastArrival_, arrivalSeconds);
  float fade = Mathf::Pow(0.5f, static_cast<float>(since / settings_.latenessHalfLifeSeconds));
  lateness_ = std::max(lateness_ * fade, lateness);
}

void ServerClock::Restart(double offset) {
  synced_ = true;
  offset_ = offset;
  farSamples_ = 0;
  samples_ = 1;
  lateness_ = 0.0;
}

void ServerClock::TrackInterval(uint32_t serverTick) {
  if (serverTick <= newestTick_) return;  // a late one: its gap says nothing of the rate
  double gap = (serverTick - newestTick_) / settings_.tickRate;
  newestTick_ = serverTick;
  interval_ = interval_ == 0.0 ? gap : interval_ + (gap - interval_) * settings_.gain;
}

double ServerClock::Now(double localSeconds) {
  if (!synced_) return 0.0;
  double target = localSeconds + offset_;
  if (!presenting_) {
    presenting_ = true;
    presentedSeconds_ = target;
  } else {
    double dt = std::max(0.0, localSeconds - lastLocal_);
    presentedSeconds_ += PresentedStep(target, dt);
  }
  lastLocal_ = std::max(lastLocal_, localSeconds);
  return presentedSeconds_ * settings_.tickRate;
}

// How far the presented time moves in `dt`: real time, sped up or slowed down within bounds
// to close on the estimate; far behind it jumps, far ahead it waits.
double ServerClock::PresentedStep(double target, double dt) const {
  double error = target - (presentedSeconds_ + dt);
  if (error > settings_.slewLimitSeconds) return target - presentedSeconds_;
  if (error < -settings_.slewLimitSeconds) return 0.0;
  double rate =
      std::clamp(1.0 + error / settings_.catchUpSeconds, 1.0 - settings_.maxRateChange, 1.0 + settings_.maxRateChange);
  return dt * rate;
}

}  // namespace wl
