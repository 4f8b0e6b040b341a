/*
 * Glides the camera after the computer snake with the most points while enabled, and hands it back
 * to follow when disabled. LateUpdate keeps target_ until InPlay rejects it, then asks Biggest for
 * another.
 */
#include "menus/menu_camera.h"

#include <algorithm>

#include "match/camera_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {

bool MenuCamera::InPlay(const Snake* snake) {
  if (snake == nullptr || Population::instance == nullptr) return false;
  const std::vector<Snake*>& all = Population::instance->allSnakes;
  // Finds the pointer in the current list before reading through it, since a snake kept from an
  // earlier frame may be gone.
  if (std::find(all.begin(), all.end(), snake) == all.end()) return false;
  return !snake->isPlayer && !snake->dieing && snake->snakeHead != nullptr && snake->gameObject()->activeInHierarchy();
}

Snake* MenuCamera::Biggest() {
  if (Population::instance == nullptr) return nullptr;
  Snake* best = nullptr;
  for (Snake* s : Population::instance->allSnakes) {
    if (InPlay(s) && (best == nullptr || s->points > best->points)) best = s;
  }
  return best;
}

void MenuCamera::OnEnable() {
  target_ = nullptr;
  if (follow != nullptr) follow->SetEnabled(false);
}

void MenuCamera::OnDisable() {
  target_ = nullptr;
  if (follow != nullptr) follow->SetEnabled(true);
}

void MenuCamera::LateUpdate() {
  if (cam == nullptr) return;
  if (!InPlay(target_)) target_ = Biggest();
  // At followRate 1.5 a frame of 0.02 seconds closes 0.03 of the gap; the clamp stops a long frame
  // from overshooting.
  const float t = Mathf::Clamp01(Time::unscaledDeltaTime() * followRate);
  cam->orthographicSize = Mathf::Lerp(cam->orthographicSize, orthographicSize, t);
  if (target_ == nullptr) return;
  Transform* view = cam->transform();
  const Vector3 look = target_->snakeHead->transform()->position() + offset;
  const Vector3 current = view->position();
  // Keeps the camera's own height: only x and z follow.
  view->SetPosition(Vector3::Lerp(current, {look.x, current.y, look.z}, t));
}

}  // namespace wl
