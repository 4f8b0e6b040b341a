#pragma once
// The server's side of the simulator: your snake, steered by the inputs that reach it, and a
// few computer snakes wandering about, all stepped at 60 ticks a second; every few ticks a
// snapshot of them, quantised as the wire quantises (positions to 300/65536 of a unit,
// headings to 1/1024 of a turn). It remembers the wanderers' whole
// paths, the truth the client's view is measured against.
//
// Each tick applies the oldest of your inputs waiting. When none has come (the link was late)
// it applies the last one again and owes that tick: when more than kSteadyWaitingInputs wait
// later, one of them is taken as applied already, since the repeat stood in for it. So your
// snake takes about one step an input, as the client predicts it; the few kept waiting ride
// out the link's jitter, and a late input does not queue latency up behind it. Beyond
// kMostWaitingInputs the oldest go (a client sending too fast).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "online/client/remote_head_state.h"
#include "online/client/simulation/sim_head.h"
#include "platform/math/vector3.h"

namespace wl {

struct SimSnapshot {
  uint32_t tick = 0;
  SimHead own;
  uint32_t lastApplied = 0;                                   // the sequence number of the last of your inputs applied
  std::vector<std::pair<uint32_t, RemoteHeadState>> remotes;  // snake id, head
};

struct SimInputMessage {
  uint32_t sequence = 0;
  SimInput input;
};

class FakeServer {
 public:
  static constexpr double kTickRate = 60.0;
  static constexpr std::size_t kSteadyWaitingInputs = 3;
  static constexpr std::size_t kMostWaitingInputs = 6;
  static constexpr int kMostOwedTicks = 30;

  FakeServer(int wanderers, int ticksPerSnapshot);

  void Receive(const SimInputMessage& message);
  // One tick; the snapshot when one is due.
  std::optional<SimSnapshot> Tick();

  uint32_t tick() const { return tick_; }
  // Where wanderer `snakeId` (1, 2, ...) was at a fractional tick, between the ticks around it.
  Vector3 WandererAt(uint32_t snakeId, double tick) const;
  // Ticks on which your snake had no input waiting and repeated the last one.
  int64_t repeatedInputs() const { return repeatedInputs_; }
  // The sequence number of the last of your inputs applied (0: none yet).
  uint32_t lastApplied() const { return lastApplied_; }

 private:
  struct Wanderer {
    SimHead head;
    SimInput input;
    int32_t points = 10;
    int ticksToTurn = 0;
    std::vector<Vector3> path;  // position after each tick, from tick 0
  };

  void StepOwn();
  SimInput TakeWaiting();  // the oldest waiting input, now applied
  void StepWanderer(Wanderer& w);
  SimSnapshot Snapshot() const;

  int ticksPerSnapshot_;
  uint32_t tick_ = 0;
  SimHead own_;
  SimInput ownInput_;
  std::deque<SimInputMessage> waiting_;
  uint32_t lastApplied_ = 0;
  int owedTicks_ = 0;
  int64_t repeatedInputs_ = 0;
  std::vector<Wanderer> wanderers_;
};

}  // namespace wl
