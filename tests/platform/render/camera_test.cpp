/*
 * Checks an orthographic camera that looks straight down: world and screen points must map both
 * ways, and a narrow window must show more height instead of less width. The mapping depends on
 * the global Screen size, so each test sets it before measuring.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene.h"
#include "platform/math/vector2.h"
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
  // The point right below the camera lands in the middle of the screen, at 1920 / 2 and 1080 / 2.
  Vector3 c = cam->WorldToScreenPoint({10, 0, 20});
  EXPECT_NEAR(c.x, 960, 1e-3);
  EXPECT_NEAR(c.y, 540, 1e-3);
  EXPECT_NEAR(c.z, 50, 1e-3);  // depth below the camera
  Vector3 r = cam->WorldToScreenPoint({11, 0, 20});
  EXPECT_NEAR(r.x - c.x, 54, 1e-3);  // +X goes right
  Vector3 u = cam->WorldToScreenPoint({10, 0, 21});
  EXPECT_NEAR(u.y - c.y, 54, 1e-3);  // +Z goes up
  // A depth of 50 from a camera at height 50 reaches the ground, hence y = 0 below.
  Vector3 back = cam->ScreenToWorldPoint({100, 200, 50});
  Vector3 again = cam->WorldToScreenPoint(back);
  EXPECT_NEAR(back.y, 0, 1e-3);
  EXPECT_NEAR(again.x, 100, 1e-2);
  EXPECT_NEAR(again.y, 200, 1e-2);
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// The world width and height a camera shows on a screen of this size.
Vector2 ViewOf(Camera* cam, int width, int height) {
  Screen::SetSize(width, height);
  const Vector3 a = cam->ScreenToWorldPoint({0, 0, 0});
  const Vector3 b = cam->ScreenToWorldPoint({static_cast<float>(width), static_cast<float>(height), 0});
  // Looking down, the screen's height runs along world z, so y of the result is a z distance.
  return {std::fabs(b.x - a.x), std::fabs(b.z - a.z)};
}

TEST(CameraTest, AResizedWindowNeverSeesLessOfTheWorldThanAWideOne) {
  Scene scene;
  Camera* cam = nullptr;
  scene.Build([&] {
    GameObject* go = scene.CreateGameObject("cam");
    go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    cam = go->AddComponent<Camera>();
    cam->orthographicSize = 10;
    cam->minimumAspect = 16.0f / 9.0f;
  });
  const Vector2 wide = ViewOf(cam, 1280, 720);
  EXPECT_NEAR(wide.y, 20.0f, 1e-3f);
  EXPECT_NEAR(wide.x, 20.0f * 16 / 9, 1e-3f);
  // 21:9: as tall, wider.
  const Vector2 ultra = ViewOf(cam, 2560, 1080);
  EXPECT_NEAR(ultra.y, 20.0f, 1e-3f);
  EXPECT_GT(ultra.x, wide.x);
  // 9:16 and a square: as wide as 16:9, taller, never zoomed in.
  for (Vector2 size : {Vector2{600, 1000}, Vector2{800, 800}}) {
    const Vector2 v = ViewOf(cam, static_cast<int>(size.x), static_cast<int>(size.y));
    // At 600x1000 the width stays at about 35.56 units, so the height grows to 35.56 / 0.6, about
    // 59.3.
    EXPECT_NEAR(v.x, wide.x, 1e-2f) << size.x << "x" << size.y;
    EXPECT_GT(v.y, wide.y);
  }
  // The size outlives the test, so it is set back to the one the first test uses.
  Screen::SetSize(1920, 1080);
}

}  // namespace
}  // namespace wl
