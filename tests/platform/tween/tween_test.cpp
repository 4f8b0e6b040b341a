/*
 * Steps a scene by a fixed frame time and reads the animated transform back after a counted number
 * of frames, so every expected position follows from elapsed time over duration. The handle
 * returned at the start tells whether a tween still runs and is what kills it. The tests cover
 * shaking, endless loops, completing on a kill, and a tween's tie to its object's active state and
 * lifetime.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/math/quaternion.h"
#include "platform/tween/tweener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace wl {
namespace {

constexpr float kFrame = 0.05f;  // 20 frames a second: whole numbers of frames per tween

class TweenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }
  RectTransform* Element(Vector2 at) {
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* o = scene.CreateGameObject("Element", canvas->transform());
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchoredPosition = at;
    return rect;
  }
  // Brings the angle into -180 to 180, so a turn just below zero does not read as nearly a full
  // circle. A shake of -45 from a rest of 10 is -35; read as 325 it would seem to be 315 away from
  // rest.
  static float TurnZ(const Transform* t) { return std::remainder(t->localEulerAngles().z, 360.0f); }

  Scene scene;
};

TEST_F(TweenTest, AShakeTurnsBackAndForthWithinItsStrengthAndEndsWhereItStarted) {
  GameObject* o = scene.CreateGameObject("Badge");
  o->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 10));
  ShakeSettings shake;
  shake.duration = 2.0f;
  shake.strength = {0, 0, 45};
  shake.vibrato = 5;
  shake.randomness = 20;
  shake.fadeOut = false;
  const TweenHandle h = Tween::ShakeRotation(o->transform(), shake);
  float lowest = 0, highest = 0;
  int turns = 0;
  float last = 0;
  // The shake lasts 2 s, which is 40 frames. Stopping after 39 leaves it still active for the
  // check below, and the two frames after that carry it past its end with one to spare for
  // rounding.
  for (int i = 0; i < 39; ++i) {
    Frames(1);
    const float turn = TurnZ(o->transform()) - 10.0f;
    EXPECT_LE(std::fabs(turn), 45.01f);
    lowest = std::min(lowest, turn);
    highest = std::max(highest, turn);
    // A change of sign against the previous frame counts as one turn; the first frame has no
    // predecessor to compare with.
    if (i > 0 && (turn > 0) != (last > 0)) ++turns;
    last = turn;
  }
  EXPECT_TRUE(Tween::IsActive(h));
  EXPECT_GT(highest, 30.0f) << "without fading, shakes reach near full strength";
  EXPECT_LT(lowest, -30.0f);
  EXPECT_GE(turns, 6) << "about vibrato shakes a second";
  Frames(2);
  EXPECT_FALSE(Tween::IsActive(h));
  EXPECT_NEAR(TurnZ(o->transform()), 10.0f, 1e-3f);
}

TEST_F(TweenTest, AYoyoLoopRunsBackAndForthWithoutEndAndStopsWhenKilled) {
  RectTransform* rect = Element({40, 14});
  const TweenHandle h = Tween::AnchoredPosition(rect, {40, -1}, 0.3f, Tween::kForever, LoopType::Yoyo);
  Frames(6);  // one leg: down to -1
  EXPECT_NEAR(rect->anchoredPosition.y, -1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 40.0f);
  Frames(3);  // half way back up
  // Half of the 15-unit leg: -1 + 7.5 = 6.5.
  EXPECT_NEAR(rect->anchoredPosition.y, 6.5f, 0.01f);
  Frames(3);
  EXPECT_NEAR(rect->anchoredPosition.y, 14.0f, 1e-4f);
  // 30 seconds, or 100 more legs of 6 frames.
  Frames(600);
  EXPECT_TRUE(Tween::IsActive(h)) << "a loop without end";
  Tween::Kill(h);
  // Read after the kill: a plain kill leaves the element where it is, neither finishing the leg
  // nor going back.
  const float stopped = rect->anchoredPosition.y;
  Frames(5);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, stopped);
  EXPECT_FALSE(Tween::IsActive(h));
}

TEST_F(TweenTest, ALinearMoveKeepsAnEvenSpeedAndAKillCanCompleteIt) {
  GameObject* o = scene.CreateGameObject("Mover");
  const TweenHandle h = Tween::Move(o->transform(), {10, 0, 20}, 1.0f);
  // 0.25 s of a 1 s move is a quarter of the way: 2.5 of 10 in x and 5 of 20 in z.
  Frames(5);
  EXPECT_NEAR(o->transform()->position().x, 2.5f, 1e-4f);
  EXPECT_NEAR(o->transform()->position().z, 5.0f, 1e-4f);
  // With true the target takes its end value at once; no frame runs before the check.
  Tween::Kill(h, true);
  EXPECT_EQ(o->transform()->position(), (Vector3{10, 0, 20}));
  EXPECT_FALSE(Tween::IsActive(h));
}

TEST_F(TweenTest, ATweenPausesWhileItsObjectIsInactiveAndDiesWithIt) {
  RectTransform* rect = Element({0, 0});
  GameObject* o = rect->gameObject();
  const TweenHandle h = Tween::AnchoredPosition(rect, {0, 100}, 1.0f, 1, LoopType::Restart, Ease::Linear);
  Frames(4);
  o->SetActive(false);
  // These 0.5 s must not count. Had time run on, y would be at 70 on waking instead of the 20
  // reached in the first 4 frames.
  Frames(10);
  o->SetActive(true);
  EXPECT_NEAR(rect->anchoredPosition.y, 20.0f, 1e-3f);
  Frames(2);
  EXPECT_NEAR(rect->anchoredPosition.y, 30.0f, 1e-3f);
  Destroy(o);
  Frames(1);
  EXPECT_FALSE(Tween::IsActive(h));
  Tween::Kill(h);  // a handle to a dead tween is harmless
}

}  // namespace
}  // namespace wl
