#pragma once
// A frame's share of time for work spread over frames (making a pool of objects, clearing an
// arena): pieces of the work go on while the share lasts, and the first piece of a frame always
// runs, so the work ends however slow the machine. Time is read from the installed Clock, so a
// test's clock decides how far the share goes; a clock that stands still within a frame (a
// headless run's game time) lets the whole work through in one frame.
#include <cstdint>

namespace wl {

class FrameBudget {
 public:
  // Starts the share now. `seconds` <= 0: no share, one piece a frame.
  explicit FrameBudget(float seconds);
  // Whether another piece fits, after `done` pieces in this frame (the first always does).
  bool Allows(int done) const;

 private:
  int64_t start_;
  int64_t ticks_;
};

}  // namespace wl
