#pragma once
// The client's estimate of the server's clock, made from the snapshots alone. Each snapshot
// names the server tick it was sent at; the caller passes the local time it arrived (in
// seconds, from whatever clock it draws by: nothing here reads a clock). Server time minus
// arrival time is the link's offset, and local time plus the offset is the server's time as
// it reaches this client: the tick of the freshest snapshot that can have arrived by now.
//
// Offsets are smoothed, and a sample far from the estimate moves it by a clipped step only,
// so a late or bunched snapshot barely shakes it; a lost one just gives no sample. The mean
// deviation of the samples is the link's jitter, which sizes the interpolation delay. A run of
// samples far off in the same way means the link really changed (or the server restarted):
// the estimate starts over from them.
//
// What the screen is given (`Now`) follows the estimate by running slightly faster or slower
// than real time, never backwards; it jumps only forward, and only when far behind (the first
// snapshot, a stall of the client). A new connection (a new welcome) starts a new clock.
#include <cstdint>

namespace wl {

class ServerClock {
 public:
  struct Settings {
    double tickRate = 60.0;         // server ticks a second
    double gain = 1.0 / 16.0;       // the share of a sample's deviation the estimate takes
    double clipJitters = 4.0;       // a deviation counts for at most this many jitters...
    double minimumClip = 0.002;     // ...or this many seconds, whichever is more
    double maxRateChange = 0.1;     // the presented clock runs at 0.9 to 1.1 of real time
    double catchUpSeconds = 0.5;    // an error of the shown time is worked off at error / catchUpSeconds...
    double slewLimitSeconds = 0.1;  // ...up to this; beyond it the shown time jumps forward or waits
    double resyncSeconds = 0.5;     // samples this far off the estimate are no evidence...
    int samplesToRestart = 3;       // ...unless this many come in a row: the estimate restarts
    double latenessHalfLifeSeconds = 20.0;
  };

  ServerClock() : ServerClock(Settings{}) {}
  explicit ServerClock(Settings settings) : settings_(settings) {}

  void OnSnapshot(uint32_t serverTick, double arrivalSeconds);
  // The (fractional) server tick to show at local time `localSeconds`. Called once a frame
  // with times that do not decrease; never smaller than what it returned before. 0 until the
  // first snapshot.
  double Now(double localSeconds);

  bool synced() const { return synced_; }
  double tickRate() const { return settings_.tickRate; }
  // The mean deviation of arrivals from the estimate, in seconds.
  double jitterSeconds() const { return jitter_; }
  // How much later than the estimate the latest snapshots came at worst, in seconds, the
  // worst fading by half every latenessHalfLifeSeconds.
  double latenessSeconds() const { return lateness_; }
  // The smoothed time between consecutive snapshots, in seconds (a lost one lengthens it).
  double snapshotIntervalSeconds() const { return interval_; }

 private:
  void Restart(double offset);
  void TrackInterval(uint32_t serverTick);
  void TrackLateness(double lateness, double arrivalSeconds);
  double PresentedStep(double target, double dt) const;

  Settings settings_;
  bool synced_ = false;
  double offset_ = 0.0;  // estimated server seconds minus local seconds
  double jitter_ = 0.0;
  double interval_ = 0.0;
  double lateness_ = 0.0;
  double lastArrival_ = 0.0;
  uint32_t newestTick_ = 0;
  int farSamples_ = 0;
  int samples_ = 0;  // since the estimate (re)started
  bool presenting_ = false;
  double presentedSeconds_ = 0.0;  // server seconds on the screen
  double lastLocal_ = 0.0;
};

}  // namespace wl
