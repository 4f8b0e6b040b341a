#pragma once
// The view behind the menu. While the menu shows there is no player to follow, so the
// camera takes over from the follow camera and glides after a computer snake instead
// (the biggest in play, kept until it dies or leaves), a little wider than in a match and
// a little to one side, so the snake's head passes beside the menu's card, not under it.
// When the menu goes, the follow camera takes over again and glides back to the player.
// Put it on the menu screen: it works while that screen is shown.
#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

namespace wl {

class Camera;
class CameraManager;
class Snake;

class MenuCamera : public Behaviour {
 public:
  Camera* cam = nullptr;
  CameraManager* follow = nullptr;  // paused while the menu shows
  float orthographicSize = 16.0f;
  float followRate = 1.5f;  // fraction of the gap closed per second
  Vector3 offset{};         // from the followed head to the point the camera looks at

  Snake* target() const { return target_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Whether `snake` is still a computer snake in play (it is looked up, not trusted).
  static bool InPlay(const Snake* snake);
  static Snake* Biggest();

  Snake* target_ = nullptr;
};

}  // namespace wl
