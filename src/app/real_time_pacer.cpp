/*
 * Sleeps until a moment reckoned from the start, not from the last wait, so delays do not add up.
 */
#include "app/real_time_pacer.h"

#include <thread>

namespace wl {

void RealTimePacer::WaitForFrame(int64_t frame) const {
  const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(frame_ * static_cast<double>(frame)));
  std::this_thread::sleep_until(due);
}

}  // namespace wl
