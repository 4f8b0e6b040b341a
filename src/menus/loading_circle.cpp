/*
 * Spins its own RectTransform a little each frame, and does nothing when the object has none.
 */
#include "menus/loading_circle.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace wl {

void LoadingCircle::Start() { rectComponent = GetComponent<RectTransform>(); }

void LoadingCircle::Update() {
  if (rectComponent == nullptr) return;
  // Negative z turns clockwise; scaled by frame time, 200 degrees per second makes a full turn in
  // 1.8 s.
  rectComponent->transform()->Rotate({0.0f, 0.0f, -(rotateSpeed * Time::deltaTime())});
}

}  // namespace wl
