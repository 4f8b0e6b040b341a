// Layouts that go by a text's width: the measure a front end installs (or the even estimate
// without one), a label's width in its canvas's units, the fit that keeps a text's end, and
// the text field that shows the end of a long text while it is typed, caret in view.
#include "platform/ui/text_measure.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"
#include "ui_test_scene.h"

namespace wl {
namespace {

float TenPerCharacter(std::string_view s) { return 10.0f * static_cast<float>(InputField::CharacterCount(s)); }

TEST(TextMeasureTest, WithoutAFrontEndEveryCharacterIsTheEstimateWideAndAnInstalledMeasureWins) {
  EXPECT_FLOAT_EQ(TextPixelWidth("Zo\xc3\xab", 20, false), 3 * kEstimatedAdvance * 20);
  int owner = 0, other = 0;
  InstallTextMeasure(&owner, [](std::string_view s, int pixels, bool bold) {
    return static_cast<float>(s.size() * static_cast<size_t>(pixels)) + (bold ? 1.0f : 0.0f);
  });
  EXPECT_FLOAT_EQ(TextPixelWidth("abc", 10, true), 31.0f);
  UninstallTextMeasure(&other);  // not the installed one: nothing changes
  EXPECT_FLOAT_EQ(TextPixelWidth("abc", 10, false), 30.0f);
  UninstallTextMeasure(&owner);
  EXPECT_FLOAT_EQ(TextPixelWidth("abc", 10, false), 3 * kEstimatedAdvance * 10);
}

TEST(TextMeasureTest, ALabelsWidthIsInItsCanvasUnitsAtTheSizeItIsDrawn) {
  testing::UiTestScene ui(960, 540);  // half the reference size: half a pixel per canvas unit
  GameObject* o = ui.Element("Label", {100, 100}, {300, 40});
  Text* label = nullptr;
  ui.scene.Build([&] { label = o->AddComponent<Text>(); });
  label->fontSize = 40;
  EXPECT_EQ(LabelFontPixels(*label), 20);
  EXPECT_FLOAT_EQ(LabelTextWidth(*label, "abcd"), 4 * kEstimatedAdvance * 20 * 2);
}

TEST(TextMeasureTest, TheEndOfAWideTextFollowsAnEllipsis) {
  const struct {
    std::string text;
    float width;
    std::string shown;
  } cases[] = {
      {"Ada", 30, "Ada"},
      {"Adalinda", 50, "\u2026inda"},
      {"Ada Lovelace", 60, "\u2026elace"},
      {"Ada Lovelace", 90, "\u2026Lovelace"},  // the space after the cut goes
      {"Adalinda", 10, "\u2026"},
      {"Adalinda", 9, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
    EXPECT_EQ(FitTextEndToWidth(c.text, c.width, TenPerCharacter), c.shown);
  }
}

TEST(TextMeasureTest, WhileTypingALongNameTheFieldShowsItsEndWithTheCaret) {
  testing::UiTestScene ui;
  GameObject* o = ui.Element("Field", {400, 400}, {200, 60});
  InputField* field = nullptr;
  Text* text = nullptr;
  ui.scene.Build([&] {
    GameObject* label = ui.scene.CreateGameObject("FieldText", o->transform());
    label->AddComponent<RectTransform>()->Stretch();
    text = label->AddComponent<Text>();
    text->fontSize = 20;  // 12 units a character
    text->wrap = false;
    field = o->AddComponent<InputField>();
    field->textComponent = text;
  });
  const float room = text->rectTransform()->rect().width;
  for (const std::string& name : {std::string(20, 'W'), std::string("antonio demaciado")}) {
    SCOPED_TRACE(name);
    field->SetText("");
    field->ActivateInputField();
    Input::BeginFrame();
    Input::TextTyped(name);
    ui.scene.Frame(1.0f / 60.0f);
    ASSERT_EQ(field->text(), name);
    std::string shown = text->text;
    EXPECT_LE(LabelTextWidth(*text, shown), room);
    if (!shown.empty() && shown.back() == '|') shown.pop_back();
    ASSERT_TRUE(shown.starts_with(kEllipsis)) << shown;
    EXPECT_TRUE(name.ends_with(shown.substr(kEllipsis.size()))) << shown;
    EXPECT_GE(shown.size(), kEllipsis.size() + 10) << "as much of the end as fits";
    // Once the edit ends the field shows the name from its start (the front end cuts its end).
    field->DeactivateInputField();
    EXPECT_EQ(text->text, name);
  }
}

}  // namespace
}  // namespace wl
