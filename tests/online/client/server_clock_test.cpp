#include "online/client/server_clock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.h"

namespace wl {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTicksPerSnapshot = 3;  // 20 snapshots a second

// A server sending snapshots down a link of `latency` give or take `jitter`; the client polls
// once a frame, between the server's ticks.
class ClockRun {
 public:
  ClockRun(double latency, double jitter) : latency_(latency), jitter_(jitter) { Random::InitState(5); }

  // Runs the client's frames up to local time `until`; snapshots from ticks in `skip` are lost.
  void RunUntil(double until, uint32_t skip = 0) {
    for (; frameTime() < until; ++frame_) {
      double now = frameTime();
      while (NextArrival() <= now) {
        if (nextTick_ != skip) clock_.OnSnapshot(nextTick_, now);
        nextTick_ += kTicksPerSnapshot;
        nextJitter_ = Random::Range(-static_cast<float>(jitter_), static_cast<float>(jitter_));
      }
      double shown = clock_.Now(now);
      EXPECT_GE(shown, lastShown_) << "at " << now;
      lastShown_ = shown;
    }
  }
  // How far the shown tick is from the server's tick as it reaches the client (now - latency).
  double ErrorTicks() const { return lastShown_ - (frameTime() - kFrame - latency_) * 60.0; }
  ServerClock& clock() { return clock_; }
  void set_latency(double latency) { latency_ = latency; }

 private:
  double frameTime() const { return (static_cast<double>(frame_) + 0.4) * kFrame; }
  double NextArrival() const { return nextTick_ / 60.0 + latency_ + nextJitter_; }

  double latency_, jitter_;
  ServerClock clock_;
  int64_t frame_ = 0;
  uint32_t nextTick_ = kTicksPerSnapshot;
  double nextJitter_ = 0.0;
  double lastShown_ = 0.0;
};

TEST(ServerClockTest, SettlesOnTheServerTimeAsItArrivesAndMeasuresTheJitter) {
  ClockRun run(0.05, 0.02);
  run.RunUntil(3.0);
  EXPECT_TRUE(run.clock().synced());
  EXPECT_NEAR(run.ErrorTicks(), 0.0, 0.6);  // 10 ms: a frame's polling is part of the link's delay
  EXPECT_GT(run.clock().jitterSeconds(), 0.005);
  EXPECT_LT(run.clock().jitterSeconds(), 0.02);
  EXPECT_NEAR(run.clock().snapshotIntervalSeconds(), 0.05, 0.001);
}

TEST(ServerClockTest, ShownTimeRunsNearRealTimeThroughALateBurstAndNeverBackwards) {
  ClockRun run(0.05, 0.002);
  run.RunUntil(2.0);
  double before = run.ErrorTicks();
  run.set_latency(0.3);  // a stall: everything sent for the next while comes at once, late
  run.RunUntil(2.3);
  run.set_latency(0.05);
  run.RunUntil(2.6);
  EXPECT_NEAR(run.ErrorTicks(), before, 0.6);     // the burst moved the estimate by under 10 ms
  EXPECT_GT(run.clock().latenessSeconds(), 0.2);  // but it is remembered as lateness
}

TEST(ServerClockTest, ALostSnapshotChangesNothingButTheIntervalABit) {
  ClockRun whole(0.05, 0.01), holed(0.05, 0.01);
  whole.RunUntil(2.0);
  holed.RunUntil(2.0, 60);
  EXPECT_NEAR(holed.ErrorTicks(), whole.ErrorTicks(), 0.1);
  EXPECT_GT(holed.clock().snapshotIntervalSeconds(), whole.clock().snapshotIntervalSeconds());
  EXPECT_LT(holed.clock().snapshotIntervalSeconds(), 0.06);
}

TEST(ServerClockTest, ARealChangeOfTheLinkRestartsTheEstimateWithoutRunningBackwards) {
  ClockRun run(0.05, 0.002);
  run.RunUntil(2.0);
  double settled = run.ErrorTicks();
  run.set_latency(0.9);  // the route changed for good: every snapshot now comes 0.85 s later
  run.RunUntil(6.0);     // the shown time waits for the new estimate instead of going back
  EXPECT_NEAR(run.ErrorTicks(), settled, 0.3);
  run.set_latency(0.05);  // and back: far behind now, it jumps forward (and settles again)
  run.RunUntil(10.0);
  EXPECT_NEAR(run.ErrorTicks(), settled, 0.3);
}

TEST(ServerClockTest, ShowsNothingBeforeTheFirstSnapshot) {
  ServerClock clock;
  EXPECT_FALSE(clock.synced());
  EXPECT_EQ(clock.Now(1.0), 0.0);
  clock.OnSnapshot(600, 1.5);
  EXPECT_DOUBLE_EQ(clock.Now(1.5), 600.0);
}

}  // namespace
}  // namespace wl
