#pragma once
// The steering of a person's snake: the newest input their connection sent, as the snake's
// intent. Older inputs that arrive late (a lower sequence) are ignored, so a reordered burst
// never turns the head back. With no input at all the head goes straight on.
#include <cstdint>

#include "online/protocol/messages.h"
#include "snake/snake_controller.h"

namespace wl::server {

class NetworkController final : public SnakeController {
 public:
  // `sequence` is the input's widened sequence number. False when it is not newer.
  bool Apply(const protocol::Input& input, uint32_t sequence);
  // While its connection is away the snake keeps its course and stops sprinting.
  void Release();

  SteeringIntent Intent(const Snake& snake) override;
  uint32_t lastSequence() const { return lastSequence_; }

 private:
  SteeringIntent intent_;
  uint32_t lastSequence_ = 0;
  bool any_ = false;
};

}  // namespace wl::server
