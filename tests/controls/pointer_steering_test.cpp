// Steering with the mouse pointer: on by default where a mouse and no touch are seen, a stored
// choice winning; steering, the head turns towards the pointer, the left button sprints, the
// keys win while they steer, and a held finger leaves the steering to the control under it.
#include "controls/pointer_steering.h"

#include <gtest/gtest.h>

#include "controls/joy_stick_manager.h"
#include "controls/local_controller.h"
#include "controls/sprint_control.h"
#include "controls/touch_controls.h"
#include "desktop/desktop_player.h"
#include "match/game_manager.h"
#include "menus/more_settings.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "scene/settings_screen.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

// Runs the whole game through a Scenario, with DesktopPlayer as the person at the machine. A test
// waits in the menu, sets or leaves the stored choice, calls Play(), aims with PointAt() and then
// reads the direction the controller gave.
class PointerSteeringTest : public ::testing::Test {
 protected:
  PointerSteeringTest() : s(ReturningPlayer()), p(s) {}
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so a test starts only with the menu
    // up.
    ASSERT_TRUE(p.FramesUntil([&] { return s.objects().menuUI->activeInHierarchy(); }, 60 * 20));
  }
  // Has to come before PointAt() and Steering(), which go through Snake::player; the wait ends
  // once that snake exists and has loaded.
  void Play() {
    GameManager::instance->OnPlayButton();
    ASSERT_TRUE(p.FramesUntil([] { return Snake::player != nullptr && Snake::player->isLoaded; }, 60 * 20));
  }
  Vector2 HeadOnScreen() const {
    const Vector3 at = s.objects().mainCamera->WorldToScreenPoint(Snake::player->snakeHead->transform()->position());
    return {at.x, at.y};
  }
  // The offset is taken from the head's present place, so calling it twice aims again from
  // wherever the head has got to in between.
  void PointAt(Vector2 offset) {
    const Vector2 to = HeadOnScreen() + offset;
    p.PointerMove(Input::kMousePointerId, to);
  }
  // Where the player's controller sent the snake at its last ask (0, 0 for no heading).
  static Vector2 Steering() { return Snake::player->GetComponent<LocalController>()->direction(); }
  static float H() { return Steering().x; }
  static float V() { return Steering().y; }
  TouchControls& Touch() const { return *GameManager::instance->InGameJoystickCanvas->GetComponent<TouchControls>(); }

  // Declared before p, which is built from it: members are constructed in this order and destroyed
  // in reverse.
  Scenario s;
  DesktopPlayer p;
};

TEST_F(PointerSteeringTest, ChosenOffThePointerSteersNothing) {
  s.objects().settings.more->PointerSteeringClicked(false);
  // The fallback is the opposite of the value expected, so a choice that was never stored fails
  // the check instead of passing by default.
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_POINTER_STEERING", 1), 0);
  Play();
  PointAt({0, 300});
  PointAt({0, 300});
  // A pointer straight above the head would bring V close to 1. The limit of 0.5 rules that out
  // without fixing which direction the snake keeps instead.
  EXPECT_LT(V(), 0.5f) << "the steering is not the pointer's";
  EXPECT_TRUE(Touch().shown()) << "with the pointer off, the mouse works the on-screen controls";
}

TEST_F(PointerSteeringTest, ChosenTheHeadTurnsTowardsThePointerAndTheKeysWin) {
  s.objects().settings.more->PointerSteeringClicked(true);
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_POINTER_STEERING", 0), 1);
  Play();
  PointAt({400, 0});
  PointAt({400, 0});
  // The slack allows for a slightly stale aim: at 400 pixels, being 20 off sideways turns a unit
  // direction by about 0.05.
  EXPECT_NEAR(H(), 1.0f, 0.05f);
  EXPECT_NEAR(V(), 0.0f, 0.05f);
  PointAt({0, 400});
  EXPECT_NEAR(V(), 1.0f, 0.05f) << "screen up is up the arena";

  p.HoldKey(KeyCode::LeftArrow);
  p.Frame();
  // Compared exactly, with the pointer last placed above the head: the key's direction replaces
  // the pointer's and is not blended with it.
  EXPECT_EQ(H(), -1.0f) << "the keys steer while held";
  p.ReleaseKey(KeyCode::LeftArrow);

  const int finger = 0;
  // Pressed to the left of the head, so a finger that steered like a pointer would bring H close
  // to -1.
  p.PointerDown(finger, HeadOnScreen() + Vector2{-400, 0});
  p.Frame();
  EXPECT_GT(H(), -0.5f) << "a held finger belongs to the control under it";
  p.PointerUp(finger, HeadOnScreen() + Vector2{-400, 0});
  PointAt({0, 400});
  EXPECT_NEAR(V(), 1.0f, 0.05f) << "a stored choice wins over the touch seen";
}

// A desktop with nothing stored: the mouse steers from the first match, the left button or
// Space sprints, and the touch controls stay out of sight until a finger touches the screen.
TEST_F(PointerSteeringTest, WithNothingStoredAMouseAndNoTouchSteerTheHeadAndTheButtonSprints) {
  // The test is about the default, so it holds only while the returning player's prefs carry no
  // choice.
  ASSERT_FALSE(PlayerPrefs::HasKey("PREFS_POINTER_STEERING"));
  Play();
  EXPECT_FALSE(Touch().shown());
  for (GameObject* control :
       {s.objects().match.leftJoyStick->gameObject(), s.objects().match.sprintControl->gameObject()}) {
    for (const Graphic* picture : control->GetComponentsInChildren<Graphic>(true)) {
      // Looks at each picture's own enabled flag, since a control can be out of sight while its
      // object is still active.
      EXPECT_FALSE(picture->enabled()) << control->name << ": neither drawn nor hit";
    }
  }
  PointAt({-400, 0});
  PointAt({-400, 0});
  EXPECT_NEAR(H(), -1.0f, 0.05f) << "measured from the head";
  // Taken before the button goes down, to show that moving the pointer alone does not sprint.
  EXPECT_FALSE(GameManager::instance->dev_SpeedUp);

  p.PointerDown(Input::kMousePointerId, HeadOnScreen() + Vector2{0, 400});
  p.Frame();
  EXPECT_TRUE(GameManager::instance->dev_SpeedUp) << "the left button sprints";
  // The button is still down here; it is released only after the steering has been checked.
  PointAt({0, 400});
  EXPECT_NEAR(V(), 1.0f, 0.05f) << "and the pointer keeps steering while it is held";
  p.PointerUp(Input::kMousePointerId, HeadOnScreen() + Vector2{0, 400});
  p.Frame();
  EXPECT_FALSE(GameManager::instance->dev_SpeedUp);
  p.HoldKey(KeyCode::Space);
  p.Frame();
  EXPECT_TRUE(GameManager::instance->dev_SpeedUp) << "Space sprints";
  p.ReleaseKey(KeyCode::Space);
}

TEST_F(PointerSteeringTest, WithNothingStoredATouchBringsTheOnScreenControlsBackAndTheFingerSteers) {
  Play();
  const int finger = 0;
  // A short tap is enough: the finger is already up when the controls are checked, so the touch is
  // remembered.
  p.PointerDown(finger, {40, 40});
  p.PointerUp(finger, {40, 40});
  p.Frame();
  EXPECT_TRUE(Touch().shown());
  EXPECT_TRUE(s.objects().match.sprintControl->GetComponent<Graphic>()->enabled());
  PointAt({0, 400});
  PointAt({0, 400});
  EXPECT_LT(V(), 0.5f) << "on a touch screen the pointer does not steer unless chosen";
  // A stored value wins over the devices seen, so writing the default down would freeze it and a
  // later touch could no longer change it.
  EXPECT_FALSE(PlayerPrefs::HasKey("PREFS_POINTER_STEERING")) << "a default is not a choice";
}

TEST_F(PointerSteeringTest, TheControlsTabShowsTheDefaultAsChosenUntilThePlayerChooses) {
  const SettingsScreen& ui = s.objects().settings;
  GameManager::instance->settingsCanvas->SetActive(true);
  ui.controlsTab->onClick.Invoke();
  EXPECT_TRUE(ui.pointerOn->gameObject()->activeInHierarchy()) << "the choice sits under Controls";
  // The chosen button is the one wearing OnButtonSprite. Nothing is stored yet, so this is the
  // default for a mouse without touch.
  EXPECT_EQ(ui.pointerOn->GetComponent<Image>()->sprite, ui.more->OnButtonSprite);
  ui.pointerOff->onClick.Invoke();
  EXPECT_EQ(ui.pointerOff->GetComponent<Image>()->sprite, ui.more->OnButtonSprite);
  // Clicking the button stores the choice at once, before the settings close.
  EXPECT_EQ(PlayerPrefs::GetInt("PREFS_POINTER_STEERING", 1), 0);
  GameManager::instance->settingsCanvas->SetActive(false);
  Play();
  PointAt({0, 400});
  PointAt({0, 400});
  // With nothing stored the same mouse would steer V towards 1, so a low V shows that the stored 0
  // was obeyed.
  EXPECT_LT(V(), 0.5f) << "the stored choice wins over the default";
}

}  // namespace
}  // namespace wl
