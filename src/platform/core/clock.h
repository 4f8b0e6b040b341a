#pragma once
// The clock run durations are measured on, in 100 ns ticks. The system clock is monotonic: a
// change of the date, the time zone or daylight saving never moves it, so a run that spans one
// is not an hour longer or shorter. Its zero is arbitrary: only differences mean anything.
//
// A headless run installs a ManualClock that each frame moves on by the frame's time, so its
// durations are game time and come out the same on every run; tests do the same so no test
// depends on real time.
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
