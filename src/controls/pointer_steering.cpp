/*
 * Computes a unit direction on the screen from the snake's head to the mouse, or nothing when the
 * mouse should not steer. Enabling records where the mouse rests, and Steering ignores it until it
 * leaves that spot. The sprint query shares the same enabled-and-chosen test but needs no
 * movement.
 */
#include "controls/pointer_steering.h"

#include <algorithm>
#include <vector>

#include "match/pointer_steering_choice.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {
namespace {

bool MouseHeld() {
  const std::vector<PointerState>& held = Input::heldPointers();
  return std::any_of(held.begin(), held.end(),
                     [](const PointerState& p) { return p.pointerId == Input::kMousePointerId; });
}

bool FingerHeld() {
  const std::vector<PointerState>& held = Input::heldPointers();
  return std::any_of(held.begin(), held.end(),
                     [](const PointerState& p) { return p.pointerId != Input::kMousePointerId; });
}

}  // namespace

void PointerSteering::OnEnable() {
  pointerSeen_ = false;
  firstPointer_ = Input::mousePosition();
}

bool PointerSteering::steering() const { return isActiveAndEnabled() && PointerSteeringChosen(); }

bool PointerSteering::sprintHeld() const { return steering() && MouseHeld(); }

std::optional<Vector2> PointerSteering::Steering(const Snake& snake) {
  if (!steering() || cam == nullptr) return std::nullopt;
  if (!snake.gameObject()->activeInHierarchy() || snake.snakeHead == nullptr) return std::nullopt;
  const Vector2 pointer = Input::mousePosition();
  // A pointer that never moved since the match began is not one the player is aiming with.
  if (!pointerSeen_) {
    if (pointer.x == firstPointer_.x && pointer.y == firstPointer_.y) return std::nullopt;
    // Latched until the next enable, so returning to the exact starting spot still steers.
    pointerSeen_ = true;
  }
  // Checked after the movement test, so moving the mouse while a finger is down still counts as
  // movement.
  if (FingerHeld()) return std::nullopt;
  const Vector3 head = cam->WorldToScreenPoint(snake.snakeHead->transform()->position());
  const Vector2 towards{pointer.x - head.x, pointer.y - head.y};
  const float length = towards.magnitude();
  // A positive dead zone also keeps a zero length out of the division below. With the head at
  // (400, 300) and the pointer at (430, 340), the length is 50 and the result (0.6, 0.8).
  if (length < deadZone) return std::nullopt;
  return Vector2{towards.x / length, towards.y / length};
}

}  // namespace wl
