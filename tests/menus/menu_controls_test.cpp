// The small behaviours the screens are made of: the back key, the keyboard focus, the menu's
// name field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/back_key.h"
#include "menus/keyboard_navigation.h"
#include "menus/main_menu_gui.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_scene.h"

namespace wl {
namespace {

using testing::UiTestScene;

// Makes a 200 by 100 button that adds to the caller's counter. The counter is captured by
// reference, so it must stay alive for as long as the button can be clicked.
Button* CountingButton(UiTestScene& ui, const std::string& name, Vector2 at, int& clicks) {
  Button* b = ui.Add<Button>(ui.Element(name, at, {200, 100}));
  b->onClick.AddListener([&clicks] { ++clicks; });
  return b;
}

TEST(BackKeyTest, OneBackRequestPressesOneShownInteractableButton) {
  UiTestScene ui;
  int first = 0, second = 0, hidden = 0, disabled = 0;
  Button* a = CountingButton(ui, "A", {300, 300}, first);
  Button* b = CountingButton(ui, "B", {600, 300}, second);
  Button* h = CountingButton(ui, "Hidden", {900, 300}, hidden);
  Button* d = CountingButton(ui, "Disabled", {1200, 300}, disabled);
  // All four buttons listen for the back request. Hiding one and disabling another leaves two that
  // could answer it.
  for (Button* c : {a, b, h, d}) ui.Add<BackKey>(c->gameObject());
  h->gameObject()->SetActive(false);
  d->SetInteractable(false);

  ui.Frame([] { Input::KeyDown(KeyCode::Escape); });
  // The sum is checked, not the single counters, so the test does not fix which of the two
  // eligible buttons answers.
  EXPECT_EQ(first + second, 1) << "one request, one button";
  ui.Frame([] { Input::KeyUp(KeyCode::Escape); });
  EXPECT_EQ(first + second, 1) << "held or released, Escape is one request";
  ui.Frame([] { Input::GamepadButtonDown(GamepadButton::East); });
  EXPECT_EQ(first + second, 2) << "the gamepad's East button asks too";
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(disabled, 0);
}

// Sets up three buttons in a row at x = 400, 800 and 1200, each with a ring that shows when it has
// the focus, and one KeyboardNavigation listing them in that order.
class KeyboardNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      // Each ring first, so it lies under its button.
      rings.push_back(ui.Element("Ring" + std::to_string(i), {400.0f + 400.0f * i, 500}, {220, 120}));
      buttons.push_back(CountingButton(ui, "B" + std::to_string(i), {400.0f + 400.0f * i, 500}, clicks[i]));
    }
    GameObject* screen = ui.Element("Screen", {960, 540}, {10, 10});
    nav = ui.Add<KeyboardNavigation>(screen);
    for (int i = 0; i < 3; ++i) nav->items.push_back({buttons[i]->gameObject(), rings[i]});
    // Starting at the middle button shows that the setting is honoured, since index 0 could also
    // be a mere default.
    nav->firstSelected = 1;
    // The items and the first selection were filled in after the component was added, so the
    // screen is hidden and shown again to make them take effect.
    screen->SetActive(false);
    screen->SetActive(true);  // shown: the first selection takes the focus
  }
  // Presses and releases in separate frames, so that calling it again counts as a new press and
  // not as a key still held.
  void Key(KeyCode key) {
    ui.Frame([key] { Input::KeyDown(key); });
    ui.Frame([key] { Input::KeyUp(key); });
  }
  std::vector<bool> RingsShown() const {
    std::vector<bool> out;
    for (GameObject* r : rings) out.push_back(r->activeSelf());
    return out;
  }

  UiTestScene ui;
  int clicks[3] = {0, 0, 0};
  std::vector<Button*> buttons;
  std::vector<GameObject*> rings;
  KeyboardNavigation* nav = nullptr;
};

TEST_F(KeyboardNavigationTest, KeysWalkTheShownControlsAndEnterPressesTheFocusedOne) {
  EXPECT_EQ(nav->selected(), 1);
  EXPECT_EQ(RingsShown(), (std::vector<bool>{false, true, false}));
  Key(KeyCode::RightArrow);
  EXPECT_EQ(nav->selected(), 2);
  // Tab goes forward like the arrow: from the last index, 2, it wraps to 0. With button 1 hidden,
  // D then steps from 0 straight to 2.
  Key(KeyCode::Tab);
  EXPECT_EQ(nav->selected(), 0) << "wraps round";
  buttons[1]->gameObject()->SetActive(false);
  Key(KeyCode::D);
  EXPECT_EQ(nav->selected(), 2) << "skips a hidden control";
  Key(KeyCode::Return);
  EXPECT_EQ(clicks[2], 1);
  EXPECT_EQ(clicks[0] + clicks[1], 0);
  ui.Frame([] { Input::GamepadButtonDown(GamepadButton::South); });
  EXPECT_EQ(clicks[2], 2) << "the gamepad presses too";
}

TEST_F(KeyboardNavigationTest, HoveringAButtonWithTheMouseFocusesIt) {
  // The centre of the first button; the focus begins on the second, so it has to move.
  ui.MoveTo({400, 500});
  ui.Frame();
  EXPECT_EQ(nav->selected(), 0);
  EXPECT_EQ(RingsShown(), (std::vector<bool>{true, false, false}));
}

TEST_F(KeyboardNavigationTest, AMouseRestingOnAButtonLeavesTheFocusToTheKeys) {
  ui.MoveTo({400, 500});
  ui.Frame();
  ASSERT_EQ(nav->selected(), 0);
  Key(KeyCode::RightArrow);
  // Extra frames with the pointer still over button 0 give hovering a chance to take the focus
  // back, which it must not do.
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(nav->selected(), 1) << "the pointer did not move: it takes nothing back";
  Key(KeyCode::Return);
  EXPECT_EQ(clicks[1], 1);
  EXPECT_EQ(clicks[0], 0);
  ui.MoveTo({1200, 500});
  ui.Frame();
  EXPECT_EQ(nav->selected(), 2) << "coming onto another button focuses it";
}

TEST(KeyboardNavigationFieldTest, KeysTypeIntoAFocusedFieldAndTheEndingEnterOnlyEndsIt) {
  UiTestScene ui;
  GameObject* fieldObject = ui.Element("Field", {960, 700}, {600, 90});
  auto* field = ui.Add<InputField>(fieldObject);
  GameObject* label = ui.Element("Label", {960, 700}, {600, 90});
  field->textComponent = ui.Add<Text>(label);
  int plays = 0;
  Button* play = CountingButton(ui, "Play", {960, 400}, plays);
  GameObject* screen = ui.Element("Screen", {960, 540}, {10, 10});
  auto* nav = ui.Add<KeyboardNavigation>(screen);  // made after its controls, as the screens do
  // No rings are given, so a null ring has to be accepted. The field comes first, which makes it
  // the control that Enter acts on after the screen is shown.
  nav->items = {{fieldObject, nullptr}, {play->gameObject(), nullptr}};
  screen->SetActive(false);
  screen->SetActive(true);

  ui.Frame([] { Input::KeyDown(KeyCode::Return); });  // on the field: starts typing
  ui.Frame([] { Input::KeyUp(KeyCode::Return); });
  ASSERT_TRUE(field->isFocused());
  ui.Frame([] {
    // A real keyboard delivers both the key and its text, so both are sent in one frame. Only the
    // text may have an effect while the field is being edited.
    Input::KeyDown(KeyCode::D);  // a letter that also moves the focus
    Input::TextTyped("d");
  });
  ui.Frame([] { Input::KeyUp(KeyCode::D); });
  EXPECT_EQ(field->text(), "d");
  EXPECT_EQ(nav->selected(), 0) << "typing does not move the focus";
  // One Enter ends the edit and moves the focus to the play button. Neither that press nor its
  // release may click the button; it takes the fresh press further down to do so.
  ui.Frame([] { Input::KeyDown(KeyCode::Return); });
  ui.Frame([] { Input::KeyUp(KeyCode::Return); });
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(plays, 0) << "the Enter that ended the edit pressed nothing else";
  EXPECT_EQ(nav->selected(), 1) << "the focus moved on to play";
  ui.Frame([] { Input::KeyDown(KeyCode::Return); });
  EXPECT_EQ(plays, 1);
}

TEST(MainMenuGUITest, TheStoredNameFillsTheFieldAndOnlyANonEmptyNameIsStored) {
  PreferenceStore prefs;
  // The preferences are pointed at a local store for this test. The inner scope destroys the scene
  // while that store is still in use, and the store is detached at the end, before it goes out of
  // scope.
  PlayerPrefs::Use(&prefs);
  PlayerPrefs::SetString("PlayerName", "Bo");
  {
    UiTestScene ui;
    auto* field = ui.Add<InputField>(ui.Element("Field", {960, 540}, {600, 90}));
    auto* menu = ui.Add<MainMenuGUI>(ui.Element("Menu", {960, 540}, {10, 10}));
    menu->nameField = field;
    // The first frame is what copies the stored name into the field.
    ui.Frame();
    EXPECT_EQ(field->text(), "Bo");
    field->onEndEdit.Invoke("");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName", ""), "Bo") << "an empty name keeps the stored one";
    field->onEndEdit.Invoke(" Zed ");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName", ""), "Zed") << "trimmed";
  }
  PlayerPrefs::Use(nullptr);
}

}  // namespace
}  // namespace wl
