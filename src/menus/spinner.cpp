#include "menus/spinner.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"

namespace wl {

void Spinner::Update() {
  // Real time: the sign keeps turning whatever the game's time scale.
  angle_ = std::fmod(angle_ + degreesPerSecond * Time::unscaledDeltaTime(), 360.0f);
  transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, angle_));
}

}  // namespace wl
