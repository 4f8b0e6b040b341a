/*
 * Checks which of four touch controls is switched on for the stored mode and hand. The fixture
 * points the preferences at a store of its own and builds the screen switched off; a test writes
 * preferences, calls Show to activate the screen anew, and reads which objects are on. The choice
 * is made on activation, so a preference written afterwards needs another Show.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "controls/arrow_controller.h"
#include "controls/joy_stick_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/joystick.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/image.h"

namespace wl {
namespace {

class JoyStickManagerTest : public ::testing::Test {
 protected:
  JoyStickManagerTest() {
    // The store is declared before the scene and so outlives it, and the destructor detaches it
    // before it goes.
    PlayerPrefs::Use(&store);
    VirtualInput::Reset();
    scene.Build([&] {
      GameObject* screen = scene.CreateGameObject("JoystickScreen");
      // Off until Show, so the manager first activates with its controls assigned.
      screen->SetActive(false);
      manager = screen->AddComponent<JoyStickManager>();
      manager->leftJoyStick = Stick("LeftJoyStick", screen);
      manager->rightJoyStick = Stick("RightJoyStick", screen);
      manager->leftArrowController =
          scene.CreateGameObject("LeftArrow", screen->transform())->AddComponent<ArrowController>();
      manager->rightArrowController =
          scene.CreateGameObject("RightArrow", screen->transform())->AddComponent<ArrowController>();
      manager->arrowImage = scene.CreateGameObject("ArrowImage", screen->transform())->AddComponent<Image>();
    });
  }
  ~JoyStickManagerTest() override {
    VirtualInput::Reset();
    PlayerPrefs::Use(nullptr);
  }

  Joystick* Stick(const std::string& name, GameObject* parent) {
    GameObject* o = scene.CreateGameObject(name, parent->transform());
    GameObject* knob = scene.CreateGameObject(name + "Knob", o->transform());
    // The knob is the stick's first child and starts off, so finding it on later shows that
    // activation turned it on.
    knob->SetActive(false);
    return o->AddComponent<Joystick>();
  }
  void Show() {
    // Switched off first, since activating an object that is already active would not run the
    // activation again.
    manager->gameObject()->SetActive(false);
    manager->gameObject()->SetActive(true);
  }
  // Reads the object's own flag, whatever the state of its parents.
  static bool On(Component* c) { return c->gameObject()->activeSelf(); }

  PreferenceStore store;
  Scene scene;
  JoyStickManager* manager = nullptr;
};

TEST_F(JoyStickManagerTest, TheStoredModeAndHandPickTheOneControl) {
  struct Case {
    std::optional<int> mode, hand;
    bool left, right, leftArrow, rightArrow;
  };
  // In these rows mode 0 picks an arrow, while a missing mode, 1 and 7 pick a joystick. A hand
  // that is missing or 0 picks the left objects, 1 and 2 the right.
  const Case cases[] = {
      {std::nullopt, std::nullopt, true, false, false, false},  // nothing stored: fixed joystick, objects named left
      {1, 0, true, false, false, false},
      {1, 1, false, true, false, false},  // the left-hand setting uses the objects named right
      {7, 2, false, true, false, false},
      {0, std::nullopt, false, false, true, false},
      {0, 1, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode.value_or(-99)) + " hand " + std::to_string(c.hand.value_or(-99)));
    // Assigned in place, so the pointer given to PlayerPrefs stays good while the last row's keys
    // are dropped. The manager is kept between rows, so each Show must also switch off the control
    // picked before.
    store = PreferenceStore();
    if (c.mode) PlayerPrefs::SetInt("PREFS_JOYSTICK_CONTROL_MODE", *c.mode);
    if (c.hand) PlayerPrefs::SetInt("PREFS_JOYSTICK_CONTROL_HAND", *c.hand);
    Show();
    EXPECT_EQ(On(manager->leftJoyStick), c.left);
    EXPECT_EQ(On(manager->rightJoyStick), c.right);
    EXPECT_EQ(On(manager->leftArrowController), c.leftArrow);
    EXPECT_EQ(On(manager->rightArrowController), c.rightArrow);
    const bool fixed = c.left || c.right;
    EXPECT_EQ(On(manager->arrowImage), !fixed);
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
    if (fixed) {
      Joystick* selected = c.left ? manager->leftJoyStick : manager->rightJoyStick;
      EXPECT_EQ(manager->selectedJoyStick, selected);
      EXPECT_FALSE(selected->snapToFinger);
      EXPECT_FALSE(selected->moveBaseWithFinger);
      EXPECT_FALSE(selected->hideOnRelease);
      EXPECT_TRUE(selected->transform()->GetChild(0)->gameObject()->activeSelf());
    }
  }
}

TEST_F(JoyStickManagerTest, ASettingsChangeTakesEffectAtTheNextActivation) {
  Show();
  ASSERT_TRUE(On(manager->leftJoyStick));
  PlayerPrefs::SetInt("PREFS_JOYSTICK_CONTROL_MODE", 0);
  // The screen has stayed active since Show, so the earlier choice still stands.
  EXPECT_TRUE(On(manager->leftJoyStick));
  Show();
  EXPECT_FALSE(On(manager->leftJoyStick));
  EXPECT_TRUE(On(manager->leftArrowController));
}

}  // namespace
}  // namespace wl
