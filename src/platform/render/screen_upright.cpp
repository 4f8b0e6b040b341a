#include "platform/render/screen_upright.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace wl {

void ScreenUpright::Place() {
  const Camera* cam = Camera::main();
  Transform* parent = transform()->parent();
  if (cam == nullptr || parent == nullptr) return;
  const Transform* view = cam->transform();
  // A sprite's top points along its forward axis, and it faces the camera along its up axis.
  const Vector3 screenUp = view->up();
  transform()->SetRotation(Quaternion::LookRotation(screenUp, -view->forward()));
  const float scale = std::fabs(parent->lossyScale().x);
  transform()->SetPosition(parent->position() + screenUp * (offset * scale));
}

}  // namespace wl
