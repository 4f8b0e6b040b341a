// The screens' hints speak of the device in the player's hands, and change as soon as another
// one is used: keys, a finger, a gamepad.
#include "menus/input_hint.h"

#include <gtest/gtest.h>

#include <string>

#include "desktop/desktop_player.h"
#include "menus/main_menu_gui.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "support/scenario.h"

namespace wl {
namespace {

TEST(InputHintTest, TheMenusHintsFollowTheDeviceInUse) {
  Scenario s(ReturningPlayer());
  DesktopPlayer p(s);
  ASSERT_TRUE(p.FramesUntil([&] { return s.objects().menuUI->activeInHierarchy(); }, 60 * 20));
  const Text* controls = s.scene().Find("Controls")->GetComponent<Text>();
  const InputHint* hint = controls->GetComponent<InputHint>();
  ASSERT_NE(hint, nullptr);
  auto line = [&] { return controls->enabled() ? controls->text : std::string("(hidden)"); };
  EXPECT_NE(line().find("arrow keys"), std::string::npos) << "keys before anything is used: " << line();
  EXPECT_EQ(line(), hint->pointer) << "and the mouse, which steers by default until a finger is seen";

  const Vector2 empty{4, 4};  // a corner of the arena behind the menu
  p.PointerDown(7, empty);
  p.PointerUp(7, empty);
  EXPECT_EQ(line(), hint->touch);
  EXPECT_EQ(line().find("key"), std::string::npos) << line();
  EXPECT_NE(line().find("joystick"), std::string::npos);

  p.Frame([] { Input::GamepadButtonDown(GamepadButton::DpadDown); });
  p.Frame([] { Input::GamepadButtonUp(GamepadButton::DpadDown); });
  EXPECT_EQ(line(), hint->gamepad);
  EXPECT_NE(line().find("stick"), std::string::npos);

  p.PressKey(KeyCode::UpArrow);
  EXPECT_EQ(line(), hint->keys) << "a finger was seen: the mouse no longer steers by default";

  // A line with nothing to say to a finger goes away on a touch screen.
  s.objects().mainMenu->OnSettingsButtonClicked();
  p.Frames(2);
  const Text* settingsKeys = s.scene().Find("SettingsKeys")->GetComponent<Text>();
  EXPECT_TRUE(settingsKeys->enabled());
  p.PointerDown(7, empty);
  p.PointerUp(7, empty);
  EXPECT_FALSE(settingsKeys->enabled());
}

TEST(InputHintTest, EachDeviceHasItsLineAndAMissingOneFallsBackToTheKeys) {
  InputHint hint;
  hint.keys = "keys";
  hint.touch = "touch";
  EXPECT_EQ(hint.LineFor(InputDevice::None), "keys");
  EXPECT_EQ(hint.LineFor(InputDevice::Mouse), "keys");
  EXPECT_EQ(hint.LineFor(InputDevice::Keyboard), "keys");
  EXPECT_EQ(hint.LineFor(InputDevice::Touch), "touch");
  EXPECT_EQ(hint.LineFor(InputDevice::Gamepad), "keys");
  hint.gamepad = "pad";
  EXPECT_EQ(hint.LineFor(InputDevice::Gamepad), "pad");
}

}  // namespace
}  // namespace wl
