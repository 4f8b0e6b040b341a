#pragma once
// Holds a headless run to the wall clock: an online game cannot run ahead of its server, so
// each frame waits until its own moment comes. A run that fell behind (a slow frame) goes on
// at once and catches up, never builds a lead.
#include <chrono>
#include <cstdint>

namespace wl {

class RealTimePacer {
 public:
  explicit RealTimePacer(double frameSeconds) : frame_(frameSeconds), start_(std::chrono::steady_clock::now()) {}

  // Waits until frame number `frame` (counted from 0 at construction) is due.
  void WaitForFrame(int64_t frame) const;

 private:
  double frame_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace wl
