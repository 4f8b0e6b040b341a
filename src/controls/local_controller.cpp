/*
 * Merges the steering sources into one remembered direction and returns it as a heading with the
 * sprint request. Each call takes in fresh axis writes first, then lets keys, or failing them the
 * pointer, overwrite the result.
 */
#include "controls/local_controller.h"

#include <algorithm>
#include <optional>

#include "controls/pointer_steering.h"
#include "match/game_manager.h"
#include "platform/input/input_mapping.h"
#include "platform/input/virtual_input.h"
#include "platform/math/mathf.h"

namespace wl {
namespace {

constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kVertical = "Vertical";

// Each part in -1..1, as the axes have always held a direction.
Vector2 Clamped(Vector2 d) { return {Mathf::Clamp(d.x, -1.0f, 1.0f), Mathf::Clamp(d.y, -1.0f, 1.0f)}; }

}  // namespace

bool PlayerSprintRequest() { return GameManager::instance != nullptr && GameManager::instance->dev_SpeedUp; }

SteeringIntent LocalController::Intent(const Snake& snake) {
  SteeringIntent intent;
  intent.sprint = PlayerSprintRequest();
  if (!VirtualInput::AxisExists(kHorizontal) || !VirtualInput::AxisExists(kVertical)) {
    direction_ = {};
    return intent;
  }
  // A write to either axis counts as news for both.
  const uint64_t written = std::max(VirtualInput::LastWrite(kHorizontal), VirtualInput::LastWrite(kVertical));
  if (written != axesWritten_) {
    // Marked as seen even when keys win below, so an old axis value cannot return after the keys
    // are released.
    axesWritten_ = written;
    direction_ = {VirtualInput::GetAxis(kHorizontal), VirtualInput::GetAxis(kVertical)};
  }
  const Vector2 keys = InputMapping::direction();
  if (keys.sqrMagnitude() > 0.0f) {
    direction_ = Clamped(keys);
  } else if (pointer != nullptr) {
    if (const std::optional<Vector2> towards = pointer->Steering(snake)) direction_ = Clamped(*towards);
  }
  intent.hasHeading = direction_.x != 0.0f || direction_.y != 0.0f;
  // Screen up becomes world z: (0, 1) gives (0, 0, 1).
  intent.heading = {direction_.x, 0.0f, direction_.y};
  return intent;
}

}  // namespace wl
