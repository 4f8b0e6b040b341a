// Steering with the mouse pointer, the desktop's own choice: off unless chosen; chosen, the
// head turns towards the pointer with no button held, the keys win while they steer, and a
// held button leaves the steering to the control under it.
#include "controls/pointer_steering.h"

#include <gtest/gtest.h>

#include "controls/local_controller.h"
#include "desktop/desktop_player.h"
#include "match/game_manager.h"
#include "menus/more_settings.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

class PointerSteeringTest : public ::testing::Test {
 protected:
  PointerSteeringTest() : s(ReturningPlayer()), p(s) {}
  void SetUp() override {
    ASSERT_TRUE(p.FramesUntil([&] { return s.objects().menuUI->activeInHierarchy(); }, 60 * 20));
  }
  void Play() {
    GameManager::instance->OnPlayButton();
    ASSERT_TRUE(p.FramesUntil([] { return Snake::player != nullptr && Snake::player->isLoaded; }, 60 * 20));
  }
  Vector2 HeadOnScreen() const {
    const Vector3 at = s.objects().mainCamera->WorldToScreenPoint(Snake::player->snakeHead->transform()->position());
    return {at.x, at.y};
  }
  void PointAt(Vector2 offset) {
    const Vector2 to = HeadOnScreen() + offset;
    p.PointerMove(Input::kMousePointerId, to);
  }
  // Where the player's controller sent the snake at its last ask (0, 0 for no heading).
  static Vector2 Steering() { return Snake::player->GetComponent<LocalController>()->direction(); }
  static float H() { return Steering().x; }
  static float V() { return Steering().y; }

  Scenario s;
  DesktopPlayer p;
};

TEST_F(PointerSteeringTest, OffUnlessChosenThePointerSteersNothing) {
  Play();
  PointAt({0, 300});
  PointAt({0, 300});
  EXPECT_LT(V(), 0.5f) << "the steering is not the pointer's";
}

TEST_F(PointerSteeringTest, ChosenTheHeadTurnsTowardsThePointerAndTheKeysWin) {
  s.objects().settings.more->PointerSteeringClicked(true);
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_POINTER_STEERING", 0), 1);
  Play();
  PointAt({400, 0});
  PointAt({400, 0});
  EXPECT_NEAR(H(), 1.0f, 0.05f);
  EXPECT_NEAR(V(), 0.0f, 0.05f);
  PointAt({0, 400});
  EXPECT_NEAR(V(), 1.0f, 0.05f) << "screen up is up the arena";

  p.HoldKey(KeyCode::LeftArrow);
  p.Frame();
  EXPECT_EQ(H(), -1.0f) << "the keys steer while held";
  p.ReleaseKey(KeyCode::LeftArrow);

  p.PointerDown(Input::kMousePointerId, HeadOnScreen() + Vector2{-400, 0});
  p.Frame();
  EXPECT_GT(H(), -0.5f) << "a held button belongs to the control under it";
  p.PointerUp(Input::kMousePointerId, HeadOnScreen() + Vector2{-400, 0});
}

}  // namespace
}  // namespace wl
