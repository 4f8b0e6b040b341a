#pragma once
// The durations of an arena's last steps, for its status: median and 99th percentile over a
// window of recent steps (about ten seconds at 60 a second).
#include <cstddef>
#include <vector>

namespace wl::server {

class TickStats {
 public:
  explicit TickStats(size_t window = 600) : window_(window) {}

  void Add(double milliseconds);
  // 0 when nothing was added.
  double Median() const { return Percentile(0.5); }
  double P99() const { return Percentile(0.99); }
  double Percentile(double fraction) const;
  size_t Count() const { return samples_.size(); }

 private:
  size_t window_;
  size_t next_ = 0;
  std::vector<double> samples_;
};

// The value below which `fraction` of `values` lie (nearest rank); 0 for none.
double PercentileOf(std::vector<double> values, double fraction);

}  // namespace wl::server
