#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_test_scene.h"

namespace wl {
namespace {

using testing::UiTestScene;

TEST(SliderTest, PointerSetsTheValueAcrossTheTrackAndChangesAreReported) {
  UiTestScene ui;
  GameObject* o = ui.Element("slider", {960, 540}, {1000, 40});  // x from 460 to 1460
  auto* slider = ui.Add<Slider>(o);
  slider->minValue = 0;
  slider->maxValue = 10;
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  ui.Press({710, 540});
  EXPECT_NEAR(slider->value(), 2.5f, 1e-4);
  ui.MoveTo({2000, 540});  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  ui.MoveTo({2100, 540});  // still the end: no new change
  ui.Release({2100, 540});
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 10.0f}));
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  slider->SetValueWithoutNotify(7.0f);
  EXPECT_EQ(changes.size(), 3u);
  slider->SetValue(std::nanf(""));  // garbage from a damaged save goes to the minimum
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

class InputFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* o = ui.Element("name", {960, 540}, {600, 80});
    field = ui.Add<InputField>(o);
    GameObject* label = ui.Element("label", {0, 0}, {600, 80}, o);
    field->textComponent = ui.Add<Text>(label);
    field->characterLimit = 8;
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
  }
  void Type(const std::string& s) {
    ui.Frame([&] { Input::TextTyped(s); });
  }
  void Key(KeyCode k) {
    ui.Frame([&] {
      Input::KeyDown(k);
      Input::KeyUp(k);
    });
  }
  UiTestScene ui;
  InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndKeepsToTheLimitInWholeCharacters) {
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  ui.Click({960, 540});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(ui.events->wantsTextInput());
  Type("Zoë\tSn\x01");  // a tab and a control byte are dropped
  EXPECT_EQ(field->text(), "ZoëSn");
  Type("\xff\xfe");  // bytes that are no UTF-8
  Type("akeee!");    // cut at 8 characters (ë is one)
  EXPECT_EQ(field->text(), "ZoëSnake");
  EXPECT_EQ(InputField::CharacterCount(field->text()), 8);
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "ZoëSnak");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"ZoëSnak"}));
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditOnce) {
  ui.Click({960, 540});
  Type("Al");
  ui.Click({100, 100});  // nothing there: focus goes away
  ui.Click({100, 100});
  EXPECT_EQ(ended, (std::vector<std::string>{"Al"}));
  field->SetText("a much longer name");
  EXPECT_EQ(field->text(), "a much l");
  EXPECT_EQ(ended.size(), 1u);  // setting from code is not an edit
}

}  // namespace
}  // namespace wl
