#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/input.h"

namespace wl {
namespace {

class InputDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  // One frame of input, then what the device in use is, then as the next frame begins.
  InputDevice After(const std::function<void()>& feed) {
    Input::BeginFrame();
    feed();
    const InputDevice now = Input::deviceInUse();
    Input::BeginFrame();
    EXPECT_EQ(Input::deviceInUse(), now) << "it holds into the next frame";
    return now;
  }
};

// Each device takes over when used; what does not count as use leaves the last one in place.
TEST_F(InputDeviceTest, TheDeviceInUseIsTheOneLastUsed) {
  const struct {
    const char* what;
    std::function<void()> feed;
    InputDevice expected;
  } steps[] = {
      {"nothing yet", [] {}, InputDevice::None},
      {"a key", [] { Input::KeyDown(KeyCode::LeftArrow); }, InputDevice::Keyboard},
      {"a finger",
       [] {
         Input::PointerDown(3, {200, 300});
       },
       InputDevice::Touch},
      {"the browser's mouse copy of that tap",
       [] {
         Input::PointerMove(Input::kMousePointerId, {201, 300});
       },
       InputDevice::Touch},
      {"a key that typed a letter (a phone's keyboard)",
       [] {
         Input::KeyDown(KeyCode::W);
         Input::TextTyped("w");
       },
       InputDevice::Touch},
      {"the finger lifted",
       [] {
         Input::PointerUp(3, {200, 300});
       },
       InputDevice::Touch},
      {"the mouse moved away",
       [] {
         Input::PointerMove(Input::kMousePointerId, {640, 360});
       },
       InputDevice::Mouse},
      {"a mouse move event that went nowhere",
       [] {
         Input::PointerMove(Input::kMousePointerId, {640, 360});
       },
       InputDevice::Mouse},
      {"a resting thumb on the stick", [] { Input::SetGamepadStick(0.2f, 0.1f); }, InputDevice::Mouse},
      {"the stick pushed", [] { Input::SetGamepadStick(0.9f, 0.0f); }, InputDevice::Gamepad},
      {"a click",
       [] {
         Input::PointerDown(Input::kMousePointerId, {700, 400});
       },
       InputDevice::Mouse},
      {"a pad button", [] { Input::GamepadButtonDown(GamepadButton::South); }, InputDevice::Gamepad},
  };
  for (const auto& step : steps) EXPECT_EQ(After(step.feed), step.expected) << step.what;
}

// A page that knows it is on a phone says so before the first touch, but never over a device
// the player has already used.
TEST_F(InputDeviceTest, AnAssumedDeviceStandsOnlyUntilOneIsUsed) {
  Input::AssumeDevice(InputDevice::Touch);
  EXPECT_EQ(Input::deviceInUse(), InputDevice::Touch);
  After([] { Input::KeyDown(KeyCode::Return); });
  Input::AssumeDevice(InputDevice::Touch);
  EXPECT_EQ(Input::deviceInUse(), InputDevice::Keyboard);
}

}  // namespace
}  // namespace wl
