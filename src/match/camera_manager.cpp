/*
 * Moves the camera after the player's snake and sizes its view by the snake's scale, once per
 * LateUpdate while a snake is set.
 */
#include "match/camera_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/frame_rate.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {

namespace {
constexpr float kFollowRate = 10.0f;
}

void CameraManager::Start() {
  FrameRate::SetTarget(60);
  cam = GetComponent<Camera>();
  // Zoom adds referenceScale to this, so a scale of 1 gives the scene's own view size.
  if (cam != nullptr) startOrtographic = cam->orthographicSize - 1.0f;
}

void CameraManager::LateUpdate() {
  if (playerSnake == nullptr) return;
  Follow();
  Zoom();
}

void CameraManager::Follow() {
  if (playerSnake->snakeHead == nullptr) return;
  const Vector3 head = playerSnake->snakeHead->transform()->position();
  const Vector3 current = transform()->position();
  const Vector3 target{head.x, current.y, head.z};
  // At 60 frames a second each step covers about a sixth of the remaining distance; the height
  // does not change.
  transform()->SetPosition(Vector3::Lerp(current, target, Time::deltaTime() * kFollowRate));
}

void CameraManager::Zoom() {
  if (cam == nullptr) return;
  cam->orthographicSize = Mathf::Lerp(cam->orthographicSize, playerSnake->referenceScale + startOrtographic, 1.0f);
}

}  // namespace wl
