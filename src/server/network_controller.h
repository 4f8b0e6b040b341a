#pragma once
// The steering of a person's snake: their inputs as the snake's intents, one input a step. The
// client predicts its own snake by applying each input for exactly one step, so the server does
// the same: each step takes the oldest input waiting. With none waiting it repeats the last and
// owes that step; once more than three wait, it counts one of the owed as applied without a
// step, so a stall adds no lasting delay. Beyond six waiting the oldest go (a client sending too
// fast). An input older than one applied is ignored. With no input at all the head goes straight.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "online/protocol/messages.h"
#include "snake/snake_controller.h"

namespace wl::server {

class NetworkController final : public SnakeController {
 public:
  static constexpr size_t kSteadyWaitingInputs = 3;
  static constexpr size_t kMostWaitingInputs = 6;
  static constexpr int kMostOwedSteps = 30;

  // `sequence` is the input's widened sequence number.
  void Receive(const protocol::Input& input, uint32_t sequence);
  // Takes this step's input; once a step, before the match steps.
  void Step();
  // While its connection is away the snake keeps its course and stops sprinting.
  void Release();

  SteeringIntent Intent(const Snake& snake) override;
  // The newest input applied to the snake so far (0: none yet).
  uint32_t lastApplied() const { return lastApplied_; }
  // The newest input received, applied or waiting: what the next sequence is widened against.
  uint32_t lastReceived() const { return waiting_.empty() ? lastApplied_ : waiting_.back().sequence; }

 private:
  struct Waiting {
    uint32_t sequence = 0;
    protocol::Input input;
  };
  void TakeWaiting();

  std::deque<Waiting> waiting_;  // by rising sequence, at most kMostWaitingInputs + a step's reads
  SteeringIntent intent_;
  uint32_t lastApplied_ = 0;
  int owedSteps_ = 0;
};

}  // namespace wl::server
