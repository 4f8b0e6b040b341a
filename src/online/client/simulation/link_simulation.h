#pragma once
// A whole online session in pretend time, for tests and benchmarks: the fake server steps at
// 60 ticks a second and sends snapshots down a fake link; the client draws at 60 frames a
// second (out of step with the ticks), keeps the time of the other snakes with a RemoteView,
// predicts its own snake with an OwnSnakePredictor and sends one input a frame up another fake
// link. It measures what a player would see. Seeded; no real time, no threads.
#include <cstdint>

#include "online/client/simulation/fake_link.h"

namespace wl {

struct SimulationSettings {
  LinkConditions link;
  int snapshotsPerSecond = 20;  // 20 or 30: the server's 60 ticks must divide by it
  int wanderers = 4;
  double seconds = 60.0;
  uint64_t seed = 1;
};

struct SimulationReport {
  int64_t frames = 0;  // drawn since the first snapshot
  int64_t dryFrames = 0;
  double dryRate() const { return frames ? static_cast<double>(dryFrames) / static_cast<double>(frames) : 0.0; }
  float largestCorrection = 0.0f;  // the most a snapshot moved your predicted snake
  int snaps = 0;
  // The most a frame moved your drawn snake beyond the step of its own motion.
  float largestBlendStep = 0.0f;
  // The farthest a drawn wanderer's head was from where the server had it at the drawn moment.
  float largestRemoteError = 0.0f;
  double largestDelaySeconds = 0.0;
  // How far behind the server's clock the other snakes were drawn, on average.
  double meanViewLagSeconds = 0.0;
  // From sending an input to the server's tick that applied it, on average. Another client
  // on a like link sees your input this long plus its view lag after you made it.
  double meanInputToServerSeconds = 0.0;
  double othersSeeYourInputSeconds() const { return meanInputToServerSeconds + meanViewLagSeconds; }
  int64_t snapshotsSent = 0;
  int64_t snapshotsReceived = 0;
  int64_t repeatedInputs = 0;  // server ticks that had no new input of yours
};

SimulationReport RunLinkSimulation(const SimulationSettings& settings);

}  // namespace wl
