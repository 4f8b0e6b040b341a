#pragma once
// A frame's share of time for work spread over frames (making a pool of objects, clearing an
// arena): pieces of the work go on while the share lasts, and the first piece of a frame always
// runs, so the work ends however slow the machine. Time is read from the installed Clock unless
// another is named (CountOn), so a test's clock decides how far the share goes; a clock that
// stands still within a frame (game time) lets the whole work through in one frame, which is
// what a headless run wants: the same frames whatever the machine.
#include <cstdint>

namespace wl {

class Clock;

class FrameBudget {
 public:
  // Starts the share now. `seconds` <= 0: no share, one piece a frame.
  explicit FrameBudget(float seconds);
  // Whether another piece fits, after `done` pieces in this frame (the first always does).
  bool Allows(int done) const;
  // Counts shares on `clock` (not owned) instead of the installed one: a window names a real
  // clock, since its game time stands still within a frame. nullptr: the installed one again.
  static void CountOn(const Clock* clock);

 private:
  int64_t start_;
  int64_t ticks_;
};

}  // namespace wl
