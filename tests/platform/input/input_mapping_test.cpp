/*
 * Feeds simulated keys, stick, trigger, buttons and pointers into the static Input state and
 * checks what InputMapping makes of them. Steering travels through Apply into the VirtualInput
 * axes, while sprint and back are asked of InputMapping directly. Both stores are shared by the
 * whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_mapping.h"
#include "platform/input/virtual_input.h"

namespace wl {
namespace {

class InputMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    VirtualInput::Reset();
    // An axis without an owner ignores SetAxis, so the fixture registers both before anything
    // steers.
    VirtualInput::RegisterAxis("Horizontal", this);
    VirtualInput::RegisterAxis("Vertical", this);
  }
  void TearDown() override {
    Input::Reset();
    VirtualInput::Reset();
  }
  // Apply runs before BeginFrame, so it sees this frame's presses before the next frame begins and
  // they stop counting as new.
  static void Frame() {
    InputMapping::Apply();
    Input::BeginFrame();
  }
};

TEST_F(InputMappingTest, ArrowsAndWasdSteerTheAxesAsADirection) {
  struct Case {
    KeyCode a, b;
    float h, v;
  } cases[] = {
      {KeyCode::RightArrow, KeyCode::None, 1, 0},       {KeyCode::A, KeyCode::None, -1, 0},
      {KeyCode::UpArrow, KeyCode::None, 0, 1},          {KeyCode::S, KeyCode::None, 0, -1},
      {KeyCode::W, KeyCode::D, 0.7071068f, 0.7071068f},  // diagonals have length 1
      {KeyCode::LeftArrow, KeyCode::RightArrow, 0, 0},   // opposite keys cancel: axes kept
  };
  for (const Case& c : cases) {
    // No case steers to 0.25, so finding it afterwards proves that cancelled keys wrote nothing,
    // where a written 0 would show.
    VirtualInput::SetAxis("Horizontal", 0.25f);
    VirtualInput::SetAxis("Vertical", 0.25f);
    Input::KeyDown(c.a);
    Input::KeyDown(c.b);
    Frame();
    bool none = c.h == 0 && c.v == 0;
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), none ? 0.25f : c.h, 1e-5);
    EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), none ? 0.25f : c.v, 1e-5);
    // Both keys go up before the next case, or its direction would mix with this one.
    Input::KeyUp(c.a);
    Input::KeyUp(c.b);
    Frame();
  }
}

TEST_F(InputMappingTest, ReleasingKeepsTheLastDirectionSoTheSnakeKeepsItsHeading) {
  Input::KeyDown(KeyCode::LeftArrow);
  Frame();
  Input::KeyUp(KeyCode::LeftArrow);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
}

TEST_F(InputMappingTest, StickSteersOutsideItsDeadZone) {
  Input::SetGamepadConnected(true);
  Input::SetGamepadStick(0.1f, 0.1f);  // resting thumb
  Frame();
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
  // Half a push gives a full -1: outside the dead zone only the stick's direction counts, not how
  // far it is tilted.
  Input::SetGamepadStick(0.0f, -0.5f);
  Frame();
  EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), -1.0f, 1e-5);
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
  Input::SetGamepadTrigger(0.0f);
  Input::GamepadButtonDown(GamepadButton::South);
  EXPECT_TRUE(InputMapping::sprintRequested());
  Input::GamepadButtonUp(GamepadButton::South);

  Input::KeyDown(KeyCode::Escape);
  EXPECT_TRUE(InputMapping::backRequested());
  Input::BeginFrame();  // held, not pressed again: back is asked once
  EXPECT_FALSE(InputMapping::backRequested());
  // Escape is still held but no longer new, so this answer comes from the button alone.
  Input::GamepadButtonDown(GamepadButton::East);
  EXPECT_TRUE(InputMapping::backRequested());
}

TEST_F(InputMappingTest, LosingFocusReleasesKeysAndPointers) {
  Input::KeyDown(KeyCode::Space);
  Input::PointerDown(3, {10, 10});
  // Clears the Down event, leaving the Cancel from ReleaseAll as the only one to count below.
  Input::BeginFrame();
  Input::ReleaseAll();
  EXPECT_FALSE(InputMapping::sprintRequested());
  EXPECT_TRUE(Input::heldPointers().empty());
  ASSERT_EQ(Input::pointerEvents().size(), 1u);
  EXPECT_EQ(Input::pointerEvents()[0].phase, PointerPhase::Cancel);
}

}  // namespace
}  // namespace wl
