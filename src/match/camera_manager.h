#pragma once
// Keeps the player's head in view from above and widens the view as the player's snake
// grows. Runs after every other update of the frame, so it frames the head being drawn.
#include "platform/core/behaviour.h"

namespace wl {

class Camera;
class Snake;

class CameraManager : public Behaviour {
 public:
  Snake* playerSnake = nullptr;  // unset: the camera stands still
  Camera* cam = nullptr;
  float startOrtographic = 0.0f;  // the scene's orthographic size minus 1

  // Closes frame time x 10 of the gap to the head (all of it at 0.1 s frames), height kept.
  void Follow();
  // A snake of reference scale 1 sees the orthographic size set in the scene.
  void Zoom();

  void Start() override;
  void LateUpdate() override;
};

}  // namespace wl
