// The client's time online over a minute of play at a few link conditions, through the seeded
// link simulator (a fake server at 60 ticks a second, snapshots at 20 or 30 a second, the
// client drawing at 60 frames): how often the interpolation buffer ran dry, the largest
// correction of your own snake, the farthest a drawn remote head strayed from the server's,
// the interpolation delay at its longest, how far behind the server other snakes were drawn,
// and how long after you steer another client on a like link sees it (your own snake shows it
// on the frame you steer). The time measured is what the client's pieces cost for that
// minute. Run it from the release build:
//   cmake --preset release && cmake --build --preset release -j8 --target online_client_bench
//   ./build/release/online_client_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "online/client/simulation/link_simulation.h"

namespace wl {
namespace {

struct Condition {
  const char* name;
  LinkConditions link;
  int snapshotsPerSecond;
};

// Round trip, jitter each way, loss, reorder, stream (a WebSocket over TCP: a lost packet
// holds up everything behind it until it is resent).
constexpr std::array kConditions = {
    Condition{"loopback", {0.002, 0.001, 0.0, 0.0, false}, 20},
    Condition{"rtt100_jitter20_loss1", {0.1, 0.02, 0.01, 0.0, false}, 20},
    Condition{"rtt100_jitter20_loss1_30hz", {0.1, 0.02, 0.01, 0.0, false}, 30},
    Condition{"stream_rtt100_jitter20_loss1", {0.1, 0.02, 0.01, 0.0, true}, 20},
    Condition{"stream_rtt100_jitter20_loss1_30hz", {0.1, 0.02, 0.01, 0.0, true}, 30},
    Condition{"rtt200_jitter50_loss3", {0.2, 0.05, 0.03, 0.0, false}, 20},
};

void BM_OnlineClientMinute(benchmark::State& state) {
  const Condition& c = kConditions[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(c.name);
  SimulationSettings settings;
  settings.link = c.link;
  settings.snapshotsPerSecond = c.snapshotsPerSecond;
  // Each iteration is another minute with another seed: the dry share is over all of them,
  // the largest figures the largest of any, the lag and delay their mean.
  int64_t frames = 0, dryFrames = 0;
  float largestCorrection = 0.0f, largestBlendStep = 0.0f, largestRemoteError = 0.0f;
  double delaySum = 0.0, lagSum = 0.0, othersSum = 0.0;
  uint64_t seed = 1;
  for (auto _ : state) {
    settings.seed = seed++;
    SimulationReport r = RunLinkSimulation(settings);
    frames += r.frames;
    dryFrames += r.dryFrames;
    largestCorrection = std::max(largestCorrection, r.largestCorrection);
    largestBlendStep = std::max(largestBlendStep, r.largestBlendStep);
    largestRemoteError = std::max(largestRemoteError, r.largestRemoteError);
    delaySum += r.largestDelaySeconds;
    lagSum += r.meanViewLagSeconds;
    othersSum += r.othersSeeYourInputSeconds();
  }
  double minutes = static_cast<double>(seed - 1);
  state.counters["dry_percent"] = 100.0 * static_cast<double>(dryFrames) / static_cast<double>(frames);
  state.counters["largest_correction"] = largestCorrection;
  state.counters["largest_blend_step"] = largestBlendStep;
  state.counters["largest_remote_error"] = largestRemoteError;
  state.counters["largest_delay_ms"] = 1000.0 * delaySum / minutes;
  state.counters["view_lag_ms"] = 1000.0 * lagSum / minutes;
  state.counters["others_see_input_ms"] = 1000.0 * othersSum / minutes;
}
BENCHMARK(BM_OnlineClientMinute)
    ->DenseRange(0, static_cast<int>(kConditions.size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
