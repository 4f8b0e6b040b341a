#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace wl {
namespace {

TEST(CameraTest, TopDownCameraMapsXRightAndZUpAndBack) {
  Screen::SetSize(1920, 1080);
  Scene scene;
  Camera* cam = nullptr;
  scene.Build([&] {
    GameObject* go = scene.CreateGameObject("cam");
    go->tag = "MainCamera";
    go->transform()->SetPosition({10, 50, 20});
    go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    cam = go->AddComponent<Camera>();
    cam->orthographicSize = 10;  // 20 units tall: 54 px per unit
  });
  EXPECT_EQ(Camera::main(), cam);
  Vector3 c = cam->WorldToScreenPoint({10, 0, 20});
  EXPECT_NEAR(c.x, 960, 1e-3);
  EXPECT_NEAR(c.y, 540, 1e-3);
  EXPECT_NEAR(c.z, 50, 1e-3);  // depth below the camera
  Vector3 r = cam->WorldToScreenPoint({11, 0, 20});
  EXPECT_NEAR(r.x - c.x, 54, 1e-3);  // +X goes right
  Vector3 u = cam->WorldToScreenPoint({10, 0, 21});
  EXPECT_NEAR(u.y - c.y, 54, 1e-3);  // +Z goes up
  Vector3 back = cam->ScreenToWorldPoint({100, 200, 50});
  Vector3 again = cam->WorldToScreenPoint(back);
  EXPECT_NEAR(back.y, 0, 1e-3);
  EXPECT_NEAR(again.x, 100, 1e-2);
  EXPECT_NEAR(again.y, 200, 1e-2);
}

}  // namespace
}  // namespace wl
