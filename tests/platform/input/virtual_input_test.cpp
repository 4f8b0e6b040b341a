/*
 * Walks one axis through its life with a single owner: unowned, registered, written, refused to a
 * second owner and finally removed, when it reads 0 again.
 */
#include <gtest/gtest.h>

#include "platform/input/virtual_input.h"

namespace wl {
namespace {

TEST(VirtualInputTest, OwnerRegistersWritesAndUnregisters) {
  VirtualInput::Reset();
  // Only the two addresses matter: they tell the owners apart, and the values are not read here.
  int owner = 0, intruder = 0;
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
  VirtualInput::SetAxis("Horizontal", 0.5f);  // nobody owns it: ignored
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
  ASSERT_TRUE(VirtualInput::RegisterAxis("Horizontal", &owner));
  VirtualInput::SetAxis("Horizontal", 3.0f);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f);  // clamped
  EXPECT_FALSE(VirtualInput::RegisterAxis("Horizontal", &intruder));
  VirtualInput::UnregisterAxis("Horizontal", &intruder);  // not its axis: kept
  EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
  VirtualInput::UnregisterAxis("Horizontal", &owner);
  EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace wl
