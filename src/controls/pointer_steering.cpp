/*
 * Each frame the offset from the head's screen position to the pointer becomes a unit vector on
 * the steering axes. A chain of early returns comes first, and each of them leaves the axes as
 * they are.
 */
#include "controls/pointer_steering.h"

#include "match/game_utils.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/input_mapping.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {

void PointerSteering::OnEnable() {
  chosen_ = PlayerPrefs::GetInt(GameUtils::PREFS_POINTER_STEERING, 0) == 1;
  pointerSeen_ = false;
  // The resting position Update compares with; one differing coordinate is enough to start
  // steering, and returning to this spot later does not stop it.
  firstPointer_ = Input::mousePosition();
}

void PointerSteering::Update() {
  if (!chosen_ || cam == nullptr) return;
  const Snake* player = Snake::player;
  if (player == nullptr || !player->gameObject()->activeInHierarchy() || player->snakeHead == nullptr) return;
  const Vector2 pointer = Input::mousePosition();
  // A pointer that never moved since the match began is not one the player is aiming with.
  if (!pointerSeen_) {
    if (pointer.x == firstPointer_.x && pointer.y == firstPointer_.y) return;
    pointerSeen_ = true;
  }
  if (!Input::heldPointers().empty()) return;
  if (InputMapping::horizontal() != 0.0f || InputMapping::vertical() != 0.0f) return;
  const Vector3 head = cam->WorldToScreenPoint(player->snakeHead->transform()->position());
  const Vector2 towards{pointer.x - head.x, pointer.y - head.y};
  const float length = towards.magnitude();
  // A positive dead zone also keeps the divisions below away from zero. An offset of (30, 40) has
  // length 50 and gives axes 0.6 and 0.8.
  if (length < deadZone) return;
  VirtualInput::SetAxis("Horizontal", towards.x / length);
  VirtualInput::SetAxis("Vertical", towards.y / length);
}

}  // namespace wl
