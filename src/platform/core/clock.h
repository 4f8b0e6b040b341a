#pragma once
// The device's local wall clock in 100 ns ticks since 0001-01-01 (local time). Run durations
// are differences of these ticks. Tests install a ManualClock so no test depends on real time.
#include <cstdint>

namespace wl {

inline constexpr int64_t kTicksPerSecond = 10'000'000;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowTicks() const = 0;

  // The clock the game reads; the system clock unless one is installed.
  static const Clock& Current();
  // Installs `clock` (not owned; must outlive its use); nullptr restores the system clock.
  static void Install(const Clock* clock);
};

class SystemClock final : public Clock {
 public:
  int64_t NowTicks() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t ticks = 0) : ticks_(ticks) {}
  int64_t NowTicks() const override { return ticks_; }
  void Set(int64_t ticks) { ticks_ = ticks; }
  void AdvanceSeconds(double seconds) { ticks_ += static_cast<int64_t>(seconds * kTicksPerSecond); }

 private:
  int64_t ticks_;
};

}  // namespace wl
