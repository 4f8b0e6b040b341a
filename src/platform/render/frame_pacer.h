#pragma once
// Holds a window to its target frame rate by what presenting a frame really took, not by
// what the driver says about vsync: a driver may report vsync and return at once (a software
// renderer does), and a display may refresh faster than the target. After each present it
// says how long to wait before the next frame starts; when the present itself waited (a
// real vsync at the target rate) or the frame ran late, that is nothing. Frames are due on a
// steady schedule, so short sleeps that overrun do not add up; a frame that runs late starts
// a new schedule instead of a burst of catch-up frames.
namespace wl {

class FramePacer {
 public:
  // `now`: seconds on a steady clock when the present returned. `targetFps` <= 0: no pacing.
  // Returns the seconds to wait before the next frame.
  double AfterPresent(double now, int targetFps);

 private:
  double due_ = 0.0;  // when the next frame should start
  bool started_ = false;
};

}  // namespace wl
