/*
 * Turns a client's numbered inputs into one snake's steering, applied one a step. Receive files
 * each input into waiting_ by sequence, Step moves the front ones into intent_ through
 * TakeWaiting, and Intent hands out whatever intent_ then holds. lastApplied_ only rises, which is
 * how late copies are shut out.
 */
#include "server/network_controller.h"

#include <algorithm>
#include <cmath>

#include "online/protocol/quantization.h"

namespace wl::server {

void NetworkController::Receive(const protocol::Input& input, uint32_t sequence) {
  if (sequence <= lastApplied_) return;
  const auto at = std::lower_bound(waiting_.begin(), waiting_.end(), sequence,
                                   [](const Waiting& w, uint32_t s) { return w.sequence < s; });
  if (at != waiting_.end() && at->sequence == sequence) return;
  waiting_.insert(at, {sequence, input});
  // Bounded however fast a client sends: the oldest go first, as a step would take them.
  while (waiting_.size() > 2 * kMostWaitingInputs) waiting_.pop_front();
}

void NetworkController::TakeWaiting() {
  const protocol::Input& input = waiting_.front().input;
  lastApplied_ = waiting_.front().sequence;
  intent_.hasHeading = input.heading.has_value();
  if (input.heading) {
    // The game's heading: 0 degrees is +z, 90 is +x.
    const float radians = protocol::DequantizeHeading(*input.heading) * 3.14159265358979f / 180.0f;
    intent_.heading = {std::sin(radians), 0.0f, std::cos(radians)};
  }
  intent_.sprint = input.sprint;
  // Last, since `input` refers into the front entry.
  waiting_.pop_front();
}

void NetworkController::Step() {
  // With 5 waiting and 2 owed, two are passed over here and one is taken below, leaving 2.
  for (; owedSteps_ > 0 && waiting_.size() > kSteadyWaitingInputs; --owedSteps_) TakeWaiting();
  while (waiting_.size() > kMostWaitingInputs) TakeWaiting();
  if (!waiting_.empty()) {
    TakeWaiting();
  } else if (lastApplied_ != 0) {
    owedSteps_ = std::min(owedSteps_ + 1, kMostOwedSteps);
  }
}

void NetworkController::Release() {
  // lastApplied_ stays, so inputs already applied are still refused after a return.
  waiting_.clear();
  owedSteps_ = 0;
  intent_.hasHeading = false;
  intent_.sprint = false;
}

SteeringIntent NetworkController::Intent(const Snake&) { return intent_; }

}  // namespace wl::server
