#include "controls/pointer_steering.h"

#include "match/game_utils.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {

void PointerSteering::OnEnable() {
  chosen_ = PlayerPrefs::GetInt(GameUtils::PREFS_POINTER_STEERING, 0) == 1;
  pointerSeen_ = false;
  firstPointer_ = Input::mousePosition();
}

std::optional<Vector2> PointerSteering::Steering(const Snake& snake) {
  if (!isActiveAndEnabled() || !chosen_ || cam == nullptr) return std::nullopt;
  if (!snake.gameObject()->activeInHierarchy() || snake.snakeHead == nullptr) return std::nullopt;
  const Vector2 pointer = Input::mousePosition();
  // A pointer that never moved since the match began is not one the player is aiming with.
  if (!pointerSeen_) {
    if (pointer.x == firstPointer_.x && pointer.y == firstPointer_.y) return std::nullopt;
    pointerSeen_ = true;
  }
  if (!Input::heldPointers().empty()) return std::nullopt;
  const Vector3 head = cam->WorldToScreenPoint(snake.snakeHead->transform()->position());
  const Vector2 towards{pointer.x - head.x, pointer.y - head.y};
  const float length = towards.magnitude();
  if (length < deadZone) return std::nullopt;
  return Vector2{towards.x / length, towards.y / length};
}

}  // namespace wl
