#pragma once
// How far behind the server's clock other snakes are drawn: long enough that the snapshot
// after the drawn moment has nearly always arrived. It aims at one snapshot interval plus a
// few jitters or the worst lateness of late, whichever is more, within bounds. It grows fast when the link gets worse
// and shrinks slowly when it calms, and both slowly enough that the drawn moment never runs backwards: growing by g
// seconds a second only slows the drawn time to 1 - g of real time.
namespace wl {

class InterpolationDelay {
 public:
  struct Settings {
    double minimum = 0.1;  // seconds
    double maximum = 0.4;
    double jitterFactor = 4.0;
    double growPerSecond = 0.25;
    double shrinkPerSecond = 0.02;
  };

  InterpolationDelay() : InterpolationDelay(Settings{}) {}
  explicit InterpolationDelay(Settings settings) : settings_(settings), seconds_(settings.minimum) {}

  // Moves the delay on by one frame of `dt` seconds towards what the link asks for; returns it.
  double Update(double snapshotIntervalSeconds, double jitterSeconds, double latenessSeconds, double dt);
  double seconds() const { return seconds_; }

 private:
  Settings settings_;
  double seconds_;
};

}  // namespace wl
