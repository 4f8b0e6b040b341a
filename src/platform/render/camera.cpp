/*
 * Keeps a per-thread list of enabled cameras and converts points between world and screen. A world
 * point is taken relative to the camera's position and rotation, scaled to pixels and shifted to
 * the viewport's centre; ScreenToWorldPoint undoes those steps in reverse, so the two must change
 * together.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/screen.h"

namespace wl {
namespace {

// Enabled cameras, oldest first; the main camera is the first tagged "MainCamera".
std::vector<Camera*>& Cameras() {
  static thread_local std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera* Camera::main() {
  for (Camera* c : Cameras()) {
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

// At least one pixel, so aspect() does not divide by zero when the screen or viewport has no size.
float Camera::pixelWidth() const { return std::max(1.0f, Screen::width() * viewportW); }
float Camera::pixelHeight() const { return std::max(1.0f, Screen::height() * viewportH); }

float Camera::pixelsPerUnit() const {
  float ppu = pixelHeight() / (2.0f * orthographicSize);
  // The smaller scale wins. At 400 x 800 pixels, size 5 and minimumAspect 1, height gives 80 and
  // width 40, so 10 units fit across.
  if (minimumAspect > 0.0f) ppu = std::min(ppu, pixelWidth() / (2.0f * orthographicSize * minimumAspect));
  return ppu;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform* t = transform();
  Quaternion inv = Quaternion::Inverse(t->rotation());
  Vector3 local = inv * (world - t->position());
  float ppu = pixelsPerUnit();
  float x = Screen::width() * viewportX + pixelWidth() * 0.5f + local.x * ppu;
  float y = Screen::height() * viewportY + pixelHeight() * 0.5f + local.y * ppu;
  return {x, y, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Transform* t = transform();
  float ppu = pixelsPerUnit();
  Vector3 local{(screen.x - Screen::width() * viewportX - pixelWidth() * 0.5f) / ppu,
                (screen.y - Screen::height() * viewportY - pixelHeight() * 0.5f) / ppu, screen.z};
  return t->rotation() * local + t->position();
}

}  // namespace wl
