/*
 * Keeps the newest step durations in a ring and ranks a copy of them on request.
 */
#include "server/tick_stats.h"

#include <algorithm>
#include <cmath>

namespace wl::server {

void TickStats::Add(double milliseconds) {
  if (samples_.size() < window_) {
    samples_.push_back(milliseconds);
    return;
  }
  // Once full, next_ is the oldest sample's place.
  samples_[next_] = milliseconds;
  next_ = (next_ + 1) % window_;
}

double TickStats::Percentile(double fraction) const { return PercentileOf(samples_, fraction); }

double PercentileOf(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  // Four values at 0.5 give rank 2, so index 1, the lower middle one.
  const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
  const size_t index = std::min(values.size() - 1, rank == 0 ? 0 : rank - 1);
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
  return values[index];
}

}  // namespace wl::server
