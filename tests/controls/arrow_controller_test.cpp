/*
 * Checks how a finger on the arrow control becomes steering axes and an arrow that fades in and
 * out. The fixture builds a snake to take the heading from, a sprite and the controller, and
 * activates the controller last. The tests send it pointer events directly, step the scene for
 * what takes time, and read the virtual axes, the sprite and the controller's fields. Screen size,
 * axes and the player pointer are shared by the process, so the fixture restores or clears them.
 */
#include <gtest/gtest.h>

#include "controls/arrow_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/virtual_input.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/pointer_event_data.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ArrowControllerTest : public ::testing::Test {
 protected:
  ArrowControllerTest() : width_(Screen::width()), height_(Screen::height()) {
    VirtualInput::Reset();
    // Both sides are odd, so their halves, 400.5 and 300.5, are not whole and the rounding of the
    // centre shows.
    Screen::SetSize(801, 601);
    scene.Build([&] {
      // The player's snake is never activated here; only its head's heading is read.
      GameObject* root = scene.CreateGameObject("Player");
      root->SetActive(false);
      player = root->AddComponent<Snake>();
      GameObject* headObject = scene.CreateGameObject("Head", root->transform());
      player->snakeHead = headObject->AddComponent<SnakeHead>();
      headObject->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // heading +X
      GameObject* arrowObject = scene.CreateGameObject("Arrow");
      arrowObject->transform()->SetLocalPosition({0, 0, 3});
      sprite = arrowObject->AddComponent<SpriteRenderer>();
      GameObject* area = scene.CreateGameObject("Area");
      // Off while its fields are filled: activation has to come after the sprite, the default
      // position and Snake::player are set.
      area->SetActive(false);
      arrow = area->AddComponent<ArrowController>();
      arrow->_arrowSprite = sprite;
      arrow->defaultArrowPosition = {0, 0, 3};
    });
    Snake::player = player;
    arrow->gameObject()->SetActive(true);
  }
  // The snake belongs to the scene, a member destroyed after this body has run, so the shared
  // pointer is cleared first and does not dangle.
  ~ArrowControllerTest() override {
    Snake::player = nullptr;
    Screen::SetSize(width_, height_);
    VirtualInput::Reset();
  }

  static PointerEventData At(Vector2 p) {
    PointerEventData e;
    e.position = p;
    return e;
  }
  void Down(Vector2 p) {
    auto e = At(p);
    arrow->OnPointerDown(e);
  }
  void Drag(Vector2 p) {
    auto e = At(p);
    arrow->OnDrag(e);
  }
  void Up(Vector2 p) {
    auto e = At(p);
    arrow->OnPointerUp(e);
  }
  static Vector2 Axes() { return {VirtualInput::GetAxis("Horizontal"), VirtualInput::GetAxis("Vertical")}; }

  int width_, height_;
  Scene scene;
  Snake* player = nullptr;
  SpriteRenderer* sprite = nullptr;
  ArrowController* arrow = nullptr;
};

TEST_F(ArrowControllerTest, ActivationOwnsTheAxesCentresOnWholePixelsAndHidesTheArrow) {
  EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
  EXPECT_TRUE(VirtualInput::AxisExists("Vertical"));
  EXPECT_EQ(arrow->_screenCenter, (Vector2{400, 300}));  // an odd-sized screen rounds down
  EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
  arrow->gameObject()->SetActive(false);
  EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
  EXPECT_FALSE(sprite->gameObject()->activeSelf());
}

TEST_F(ArrowControllerTest, TheStartPointLies40PixelsBehindTheFingerAlongTheHeading) {
  // The head faces +X, which is right on the screen, so a finger at x 500 gives 500 - 40 = 460 and
  // y stays at 300.
  Down({500, 300});
  EXPECT_FLOAT_EQ(arrow->_startPoisition.x, 460.0f);
  EXPECT_NEAR(arrow->_startPoisition.y, 300.0f, 1e-4f);
  EXPECT_FLOAT_EQ(arrow->_distance, 40.0f);
  EXPECT_NEAR(arrow->_normalizedDifference.x, 1.0f, 1e-6f);
}

TEST_F(ArrowControllerTest, ATouchWithoutMovementLeavesTheAxesAndTheFirstDragKeepsTheHeading) {
  VirtualInput::SetAxis("Horizontal", 0.3f);
  VirtualInput::SetAxis("Vertical", -0.2f);
  Down({500, 300});
  EXPECT_EQ(Axes(), (Vector2{0.3f, -0.2f}));
  scene.Frame(kFrame);
  EXPECT_EQ(Axes(), (Vector2{0.3f, -0.2f}));

  Drag({500, 300});  // no movement yet: the snake's own heading
  EXPECT_NEAR(Axes().x, 1.0f, 1e-5f);
  EXPECT_NEAR(Axes().y, 0.0f, 1e-5f);
  Drag({500, 340});  // up by as much as the start point is behind: 45 degrees
  EXPECT_NEAR(Axes().x, 0.70710678f, 1e-5f);
  EXPECT_NEAR(Axes().y, 0.70710678f, 1e-5f);
}

TEST_F(ArrowControllerTest, DistanceStaysWithin6And20WhateverTheDrag) {
  Down({460, 300});  // start point at (420, 300)
  struct Case {
    Vector2 finger;
    float distance;
  };
  // The expected values follow 6 plus a third of the finger's gap from the start point, capped at
  // 20: a gap of 3 gives 7, 30 gives 16, and 42 or more gives 20. A touch alone stores 40, as the
  // test of the start point shows, so the range holds only from the first drag on.
  for (Case c : {Case{{420, 300}, 6.0f}, Case{{423, 300}, 7.0f}, Case{{450, 300}, 16.0f}, Case{{462, 300}, 20.0f},
                 Case{{420, 2000}, 20.0f}, Case{{-5000, -5000}, 20.0f}}) {
    Drag(c.finger);
    EXPECT_FLOAT_EQ(arrow->_distance, c.distance) << c.finger.x << "," << c.finger.y;
    EXPECT_GE(arrow->_distance, 6.0f);
    EXPECT_LE(arrow->_distance, 20.0f);
  }
  EXPECT_EQ(arrow->_normalizedDifference.magnitude() > 0.99f, true);
  Drag({420, 300});  // back on the start point: no direction at all
  EXPECT_EQ(arrow->_normalizedDifference, Vector2::zero());
}

TEST_F(ArrowControllerTest, ReleaseKeepsTheAxesAndFadesTheArrowOutWhileItSlidesForward) {
  Down({500, 300});
  Drag({500, 260});
  const Vector2 steering = Axes();
  for (int i = 0; i < 20; ++i) scene.Frame(kFrame);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);  // faded in within 0.25 s

  Up({500, 260});
  // Compared exactly: letting go does not rewrite the axes, so the last direction, (40, -40) from
  // the start point, stays in force.
  EXPECT_EQ(Axes(), steering);
  scene.Frame(kFrame);
  EXPECT_GT(sprite->transform()->localPosition().z, 4.0f);
  EXPECT_LT(sprite->color.a, 1.0f);
  // With the frame above this makes 71 frames, about 1.18 s, enough for the fade to end and the
  // arrow to be put back at its default place.
  for (int i = 0; i < 70; ++i) scene.Frame(kFrame);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
  EXPECT_EQ(sprite->transform()->localPosition(), (Vector3{0, 0, 3}));
  EXPECT_EQ(Axes(), steering);
}

TEST_F(ArrowControllerTest, ANewTouchStopsTheFadeOut) {
  Down({500, 300});
  for (int i = 0; i < 20; ++i) scene.Frame(kFrame);
  Up({500, 300});
  for (int i = 0; i < 10; ++i) scene.Frame(kFrame);
  const float faded = sprite->color.a;
  Down({500, 300});
  // The ten frames after the release left the fade partway. If it were still running, alpha would
  // go on falling and the arrow would be off its default place.
  for (int i = 0; i < 3; ++i) scene.Frame(kFrame);
  EXPECT_GT(sprite->color.a, faded);
  EXPECT_EQ(sprite->transform()->localPosition(), (Vector3{0, 0, 3}));
}

}  // namespace
}  // namespace wl
