/*
 * Feeds raw key, stick, trigger and button events into Input and checks the direction, sprint and
 * back requests that InputMapping derives from them. Input is static state shared by the tests, so
 * the fixture resets it before and after each one. Events count at once, without a new frame;
 * BeginFrame matters where a fresh press must differ from a held key.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_mapping.h"

namespace wl {
namespace {

class InputMappingTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputMappingTest, ArrowsAndWasdGiveADirection) {
  // One or two keys held together and the direction expected; None fills the second place when a
  // single key is tested.
  struct Case {
    KeyCode a, b;
    float h, v;
  } cases[] = {
      {KeyCode::RightArrow, KeyCode::None, 1, 0},       {KeyCode::A, KeyCode::None, -1, 0},
      {KeyCode::UpArrow, KeyCode::None, 0, 1},          {KeyCode::S, KeyCode::None, 0, -1},
      {KeyCode::W, KeyCode::D, 0.7071068f, 0.7071068f},  // diagonals have length 1
      {KeyCode::LeftArrow, KeyCode::RightArrow, 0, 0},   // opposite keys cancel: no direction
  };
  for (const Case& c : cases) {
    Input::KeyDown(c.a);
    Input::KeyDown(c.b);
    const Vector2 d = InputMapping::direction();
    EXPECT_NEAR(d.x, c.h, 1e-5);
    EXPECT_NEAR(d.y, c.v, 1e-5);
    Input::KeyUp(c.a);
    Input::KeyUp(c.b);
    // Both keys are up again, so nothing carries over into the next case.
    EXPECT_EQ(InputMapping::direction().sqrMagnitude(), 0.0f);
  }
}

TEST_F(InputMappingTest, StickSteersOutsideItsDeadZone) {
  Input::SetGamepadConnected(true);
  Input::SetGamepadStick(0.1f, 0.1f);  // resting thumb
  EXPECT_FLOAT_EQ(InputMapping::direction().x, 0.0f);
  Input::SetGamepadStick(0.0f, -0.5f);
  // Half a push gives a full unit direction: outside the dead zone only the angle counts.
  EXPECT_NEAR(InputMapping::direction().y, -1.0f, 1e-5);
  Input::GamepadButtonDown(GamepadButton::DpadRight);  // the pad's keys win over the stick
  EXPECT_NEAR(InputMapping::direction().x, 1.0f, 1e-5);
  // The stick is still pushed down here; adding the two would give about (0.707, -0.707).
  EXPECT_NEAR(InputMapping::direction().y, 0.0f, 1e-5);
}

TEST_F(InputMappingTest, SprintAndBackRequests) {
  EXPECT_FALSE(InputMapping::sprintRequested());
  for (KeyCode k : {KeyCode::Space, KeyCode::LeftShift, KeyCode::RightShift}) {
    Input::KeyDown(k);
    EXPECT_TRUE(InputMapping::sprintRequested());
    Input::KeyUp(k);
    EXPECT_FALSE(InputMapping::sprintRequested());
  }
  Input::SetGamepadTrigger(0.8f);
  EXPECT_TRUE(InputMapping::sprintRequested());
  // Let go first, so that the button alone must raise the next request.
  Input::SetGamepadTrigger(0.0f);
  Input::GamepadButtonDown(GamepadButton::South);
  EXPECT_TRUE(InputMapping::sprintRequested());
  Input::GamepadButtonUp(GamepadButton::South);

  Input::KeyDown(KeyCode::Escape);
  EXPECT_TRUE(InputMapping::backRequested());
  Input::BeginFrame();  // held, not pressed again: back is asked once
  EXPECT_FALSE(InputMapping::backRequested());
  Input::GamepadButtonDown(GamepadButton::East);
  EXPECT_TRUE(InputMapping::backRequested());
}

TEST_F(InputMappingTest, LosingFocusReleasesKeysAndPointers) {
  Input::KeyDown(KeyCode::Space);
  Input::PointerDown(3, {10, 10});
  // Starts a new frame so the press is no longer among the events, and the one left is the Cancel.
  Input::BeginFrame();
  Input::ReleaseAll();
  EXPECT_FALSE(InputMapping::sprintRequested());
  EXPECT_TRUE(Input::heldPointers().empty());
  ASSERT_EQ(Input::pointerEvents().size(), 1u);
  EXPECT_EQ(Input::pointerEvents()[0].phase, PointerPhase::Cancel);
}

}  // namespace
}  // namespace wl
