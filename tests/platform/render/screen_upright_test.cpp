/*
 * Checks that a ScreenUpright child keeps its place and facing on screen while its parent turns.
 * The scene is built once, then the parent is given several headings, with a frame run after each
 * so the component can respond before the crown's world transform is read.
 */
#include "platform/render/screen_upright.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace wl {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Over the arena the camera looks straight down: screen up is +Z, whatever the head does.
TEST(ScreenUprightTest, StaysStraightUpTheScreenFromItsParentHoweverTheParentTurns) {
  Scene scene;
  GameObject* head = nullptr;
  GameObject* crown = nullptr;
  scene.Build([&] {
    GameObject* cam = scene.CreateGameObject("cam");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 50, 0});
    cam->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    cam->AddComponent<Camera>();
    head = scene.CreateGameObject("head");
    head->transform()->SetPosition({4, 0, -2});
    // A scale other than 1 shows that the offset is measured in the parent's units: 0.75 * 2 = 1.5
    // in the world.
    head->transform()->SetLocalScale(Vector3::one() * 2.0f);
    crown = scene.CreateGameObject("crown", head->transform());
    crown->AddComponent<ScreenUpright>()->offset = 0.75f;
  });
  // 250 is no quarter turn, so a result that only holds along the axes fails.
  for (float heading : {0.0f, 90.0f, 180.0f, 250.0f}) {
    SCOPED_TRACE(heading);
    head->transform()->SetRotation(Quaternion::Euler(0, heading, 0));
    scene.Frame(1.0f / 60.0f);
    // The expected z is -2 + 1.5 = -0.5 at every heading; an offset that turned with the head
    // would put the crown at x 5.5 for 90 degrees.
    ExpectNear(crown->transform()->position(), {4, 0, -2 + 1.5f});
    ExpectNear(crown->transform()->forward(), {0, 0, 1});
    // Forward alone would allow a roll about it; up fixes the remaining turn.
    ExpectNear(crown->transform()->up(), {0, 1, 0});
  }
}

}  // namespace
}  // namespace wl
