#include <gtest/gtest.h>

#include "../ui/ui_test_scene.h"
#include "platform/input/joystick.h"

namespace wl {
namespace {

using testing::UiTestScene;

// A touch area of 600 x 600 at the bottom left, a base of 300 at its centre (300, 300).
struct JoystickRig {
  explicit JoystickRig(UiTestScene& ui) {
    GameObject* area = ui.Element("JoystickArea", {300, 300}, {600, 600});
    area->GetComponent<Image>()->color.a = 0.0f;  // invisible, but it takes the touches
    GameObject* base = ui.Element("Base", {0, 0}, {300, 300}, area);
    GameObject* knob = ui.Element("Knob", {0, 0}, {120, 120}, base);
    knob->GetComponent<Image>()->raycastTarget = false;
    ui.scene.Build([&] {
      stick = area->AddComponent<Joystick>();
      stick->background = base->GetComponent<RectTransform>();
      stick->handle = knob->GetComponent<RectTransform>();
      stick->movementRange = 100;
    });
  }
  void OptionsOff() {
    stick->snapToFinger = stick->moveBaseWithFinger = stick->hideOnRelease = false;
    stick->background->gameObject()->SetActive(true);
  }
  Vector2 BaseCenter() const { return stick->background->canvasRect().center(); }
  Joystick* stick = nullptr;
};

TEST(JoystickTest, ThumbOffsetOverRangeIsWrittenToTheNamedAxes) {
  UiTestScene ui;
  JoystickRig rig(ui);
  rig.OptionsOff();
  ui.Press({300, 300});
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
  ui.MoveTo({350, 300});
  EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0.5f, 1e-5);
  EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), 0.0f, 1e-5);
  ui.MoveTo({300 + 300, 300 + 400});  // far past the rim: a unit direction (0.6, 0.8)
  EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0.6f, 1e-4);
  EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), 0.8f, 1e-4);
  EXPECT_EQ(rig.BaseCenter(), Vector2(300, 300));  // with the options off the base stays
  EXPECT_NEAR(rig.stick->handle->anchoredPosition.magnitude(), 100.0f, 1e-3);
  ui.Release({600, 700});
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
  EXPECT_TRUE(rig.stick->background->gameObject()->activeSelf());  // still shown
}

TEST(JoystickTest, OptionsMoveAndHideTheBase) {
  UiTestScene ui;
  JoystickRig rig(ui);                                              // all three options on, as the component starts
  EXPECT_FALSE(rig.stick->background->gameObject()->activeSelf());  // hidden until touched
  ui.Press({150, 450});
  EXPECT_TRUE(rig.stick->background->gameObject()->activeSelf());
  EXPECT_EQ(rig.BaseCenter(), Vector2(150, 450));  // snapped under the finger
  ui.MoveTo({150 + 250, 450});                     // 150 beyond the range: the base follows by 150
  EXPECT_NEAR(rig.BaseCenter().x, 300, 1e-3);
  EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 1.0f, 1e-5);
  ui.MoveTo({300 - 100, 450});  // turning back is immediate: full left at once
  EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), -1.0f, 1e-5);
  ui.Release({200, 450});
  EXPECT_FALSE(rig.stick->background->gameObject()->activeSelf());
  EXPECT_EQ(rig.BaseCenter(), Vector2(300, 300));  // back at its rest place for next time
}

TEST(JoystickTest, AxesBelongToTheJoystickOnlyWhileItIsActive) {
  UiTestScene ui;
  JoystickRig rig(ui);
  EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
  rig.stick->gameObject()->SetActive(false);
  EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
  EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
}

}  // namespace
}  // namespace wl
