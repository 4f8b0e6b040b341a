#include "server/network_controller.h"

#include <cmath>

#include "online/protocol/quantization.h"

namespace wl::server {

bool NetworkController::Apply(const protocol::Input& input, uint32_t sequence) {
  if (any_ && sequence <= lastSequence_) return false;
  any_ = true;
  lastSequence_ = sequence;
  intent_.hasHeading = input.heading.has_value();
  if (input.heading) {
    // The game's heading: 0 degrees is +z, 90 is +x.
    const float radians = protocol::DequantizeHeading(*input.heading) * 3.14159265358979f / 180.0f;
    intent_.heading = {std::sin(radians), 0.0f, std::cos(radians)};
  }
  intent_.sprint = input.sprint;
  return true;
}

void NetworkController::Release() {
  intent_.hasHeading = false;
  intent_.sprint = false;
}

SteeringIntent NetworkController::Intent(const Snake&) { return intent_; }

}  // namespace wl::server
