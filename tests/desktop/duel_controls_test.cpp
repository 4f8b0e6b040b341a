// The duel's controls through the desktop window's input path, with each kind of input a
// player has: the menu's duel control, steering in the duel, and the won or lost screen's
// replay and home, at the two window sizes the game is shown at most.
#include <gtest/gtest.h>

#include <string>

#include "desktop/desktop_player.h"
#include "match/duel_mode_controller.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "scene/match_objects.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

enum class Device { Mouse, Touch, Keyboard, Gamepad };

struct ControlsCase {
  const char* name;
  Device device;
  int width, height;
};

class DuelControlsTest : public ::testing::TestWithParam<ControlsCase> {
 protected:
  struct ScreenSizeScope {
    ScreenSizeScope(int w, int h) { Screen::SetSize(w, h); }
    ~ScreenSizeScope() { Screen::SetSize(1920, 1080); }
  };

  GameManager* gm() const { return GameManager::instance; }
  const DuelSceneObjects& duel() const { return s.objects().match.duel; }

  // A press on `control` the way the device makes one; `keys`/`pad` are what the keyboard
  // and the gamepad press to reach and use it from the screen's first focus.
  void Press(const GameObject* control, std::initializer_list<KeyCode> keys, std::initializer_list<GamepadButton> pad) {
    ASSERT_TRUE(On(control));
    switch (GetParam().device) {
      case Device::Mouse:
        ASSERT_TRUE(DesktopPlayer::Reachable(control));
        p.Click(control);
        break;
      case Device::Touch: {
        ASSERT_TRUE(DesktopPlayer::Reachable(control));
        const Vector2 at = DesktopPlayer::ScreenCentre(control);
        p.PointerDown(4, at);
        p.PointerUp(4, at);
        break;
      }
      case Device::Keyboard:
        for (KeyCode key : keys) p.PressKey(key);
        break;
      case Device::Gamepad:
        p.Frame([] { Input::SetGamepadConnected(true); });
        for (GamepadButton button : pad) {
          p.Frame([button] { Input::GamepadButtonDown(button); });
          p.Frame([button] { Input::GamepadButtonUp(button); });
        }
        break;
    }
  }

  void WaitUntilRunning() {
    ASSERT_TRUE(p.FramesUntil([] { return SnakeManager::instance->isDuelOn; }, 60 * 10));
    EXPECT_TRUE(On(gm()->duelTimer));
    EXPECT_TRUE(On(gm()->InGameJoystickCanvas));
  }
  // The player's snake turns with the device's steering (the pointer devices drag the
  // on-screen control, which the match's own desktop tests cover).
  void SteerRight() {
    const Device device = GetParam().device;
    if (device != Device::Keyboard && device != Device::Gamepad) return;
    Snake* player = Snake::player;
    auto facingRight = [player] { return player->snakeHead->transform()->forward().x > 0.95f; };
    if (device == Device::Keyboard) {
      p.HoldKey(KeyCode::RightArrow);
      EXPECT_TRUE(p.FramesUntil(facingRight, 240)) << "the duel head turns by the keys";
      p.ReleaseKey(KeyCode::RightArrow);
    } else {
      p.Frame([] {
        Input::SetGamepadConnected(true);
        Input::SetGamepadStick(1.0f, 0.0f);
      });
      EXPECT_TRUE(p.FramesUntil(facingRight, 240)) << "the duel head turns by the stick";
      p.Frame([] { Input::SetGamepadStick(0.0f, 0.0f); });
    }
  }
  void LoseTheDuel() {
    Snake::player->DeathRoutine();
    ASSERT_TRUE(On(gm()->gameOverDuelCanvas));
    p.Frames(2);
  }

  ScreenSizeScope size_{GetParam().width, GetParam().height};
  Scenario s{ReturningPlayer()};
  DesktopPlayer p{s};
};

TEST_P(DuelControlsTest, TheMenuStartsADuelAndTheResultScreenReplaysAndGoesHome) {
  ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
  // The menu's focus starts on play; one step on is the duel.
  Press(s.objects().duelButton->gameObject(), {KeyCode::DownArrow, KeyCode::Return},
        {GamepadButton::DpadDown, GamepadButton::South});
  if (HasFatalFailure()) return;
  EXPECT_TRUE(gm()->isDuelModeOn);
  EXPECT_TRUE(On(duel().lookingForPlayersPanel));
  EXPECT_FALSE(On(s.objects().menuUI));
  WaitUntilRunning();
  if (HasFatalFailure()) return;
  SteerRight();
  LoseTheDuel();

  // The result screen's focus starts on replay.
  Press(duel().replayButton->gameObject(), {KeyCode::Return}, {GamepadButton::South});
  EXPECT_FALSE(On(gm()->gameOverDuelCanvas));
  EXPECT_TRUE(On(duel().lookingForPlayersPanel)) << "another duel is being set up";
  WaitUntilRunning();
  if (HasFatalFailure()) return;
  LoseTheDuel();

  Press(duel().homeButton->gameObject(), {KeyCode::Escape}, {GamepadButton::East});
  EXPECT_FALSE(On(gm()->gameOverDuelCanvas));
  EXPECT_FALSE(gm()->isDuelModeOn);
  ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI) && !On(gm()->loadingGUI); }, 120));
  EXPECT_EQ(s.objects().match.duel.controller->duelsLost, 2);
}

INSTANTIATE_TEST_SUITE_P(Devices, DuelControlsTest,
                         ::testing::Values(ControlsCase{"Mouse1920x1080", Device::Mouse, 1920, 1080},
                                           ControlsCase{"Mouse1280x720", Device::Mouse, 1280, 720},
                                           ControlsCase{"Touch1280x720", Device::Touch, 1280, 720},
                                           ControlsCase{"Keyboard1920x1080", Device::Keyboard, 1920, 1080},
                                           ControlsCase{"Gamepad1280x720", Device::Gamepad, 1280, 720}),
                         [](const ::testing::TestParamInfo<ControlsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace wl
