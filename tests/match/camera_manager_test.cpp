/*
 * Drives the camera follower through a bare scene with hand-set frame times and reads back where
 * the camera stands and how wide it sees. The fixture places a camera 50 above the origin, looking
 * down, and a head whose position the tests move at will. A frame run with no snake assigned must
 * change nothing, so each test that wants following assigns the snake first.
 */
#include <gtest/gtest.h>

#include "match/camera_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {
namespace {

class CameraManagerTest : public ::testing::Test {
 protected:
  CameraManagerTest() {
    scene.Build([&] {
      GameObject* root = scene.CreateGameObject("Player");
      root->SetActive(false);  // only the head's place and the scale are read
      player = root->AddComponent<Snake>();
      head = scene.CreateGameObject("Head", root->transform());
      player->snakeHead = head->AddComponent<SnakeHead>();
      player->referenceScale = 1.0f;
      GameObject* camObject = scene.CreateGameObject("Main Camera");
      camObject->transform()->SetPosition({0, 50, 0});
      camObject->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
      cam = camObject->AddComponent<Camera>();
      cam->orthographicSize = 18.0f;
      follow = camObject->AddComponent<CameraManager>();
    });
  }
  Vector3 CameraAt() const { return cam->transform()->position(); }

  Scene scene;
  Snake* player = nullptr;
  GameObject* head = nullptr;
  Camera* cam = nullptr;
  CameraManager* follow = nullptr;
};

TEST_F(CameraManagerTest, UnsetPlayerLeavesTheCameraStill) {
  head->transform()->SetPosition({60, 0, 30});
  scene.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(follow->startOrtographic, 17.0f);
  EXPECT_EQ(CameraAt(), (Vector3{0, 50, 0}));
}

// The share of the gap closed per frame is ten times the frame time: 1/60 s closes a sixth, so 60
// becomes 10, then 10 + 50/6. At 0.1 s the share is one and the camera lands on the head. Height
// stays 50 although the head is at 3.
TEST_F(CameraManagerTest, AtSixtyFramesASixthOfTheGapAtATenthOfASecondAJump) {
  follow->playerSnake = player;
  head->transform()->SetPosition({60, 3, -30});
  scene.Frame(1.0f / 60.0f);
  EXPECT_NEAR(CameraAt().x, 10.0f, 1e-3f);
  EXPECT_NEAR(CameraAt().z, -5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(CameraAt().y, 50.0f);
  scene.Frame(1.0f / 60.0f);
  EXPECT_NEAR(CameraAt().x, 10.0f + 50.0f / 6.0f, 1e-3f);
  scene.Frame(0.1f);
  EXPECT_NEAR(CameraAt().x, 60.0f, 1e-3f);
  EXPECT_NEAR(CameraAt().z, -30.0f, 1e-3f);
  EXPECT_FLOAT_EQ(CameraAt().y, 50.0f);
}

TEST_F(CameraManagerTest, TheViewWidensWithTheSnakesScaleInTheSameFrame) {
  follow->playerSnake = player;
  scene.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 18.0f);
  // The view is 17 plus the scale: 2 gives 19, 2.5 gives 19.5.
  player->referenceScale = 2.0f;
  scene.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 19.0f);
  player->referenceScale = 2.5f;
  scene.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 19.5f);
}

}  // namespace
}  // namespace wl
