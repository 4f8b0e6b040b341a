// Screens a new player found hard to read: the name field while typing, two busy lines at
// once after a continue, and the line on the game-over card that tells who ended the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/run_card.h"
#include "scene/ui_kit.h"
#include "support/scenario.h"

namespace wl {
namespace {

double Luminance(Color c) {
  auto channel = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

GameObject* Child(GameObject* root, const std::string& name) {
  for (Transform* t : root->transform()->children()) {
    if (t->gameObject()->name == name) return t->gameObject();
    if (GameObject* deeper = Child(t->gameObject(), name)) return deeper;
  }
  return nullptr;
}

TEST(ScreenMendsTest, TheNameFieldIsOpaqueAndItsTextReadsInEveryState) {
  Scenario s;
  ASSERT_TRUE(s.StepUntilMenu());
  InputField* field = s.objects().nameField;
  const Image* face = field->GetComponent<Image>();
  ASSERT_NE(face, nullptr);
  // Opaque: the white focus ring under it cannot show through and lighten it.
  EXPECT_EQ(face->color.a, 1.0f);
  field->ActivateInputField();
  s.StepFrame();
  ASSERT_TRUE(field->isFocused());
  EXPECT_GE(Contrast(field->textComponent->color, face->color), 7.0);
  EXPECT_GE(Contrast(ui::kMuted, face->color), 4.5) << "the placeholder";
}

TEST(ScreenMendsTest, AContinueShowsOneBusyLineAtATime) {
  Scenario s;
  ASSERT_TRUE(s.StepUntilMenu());
  GameManager* gm = GameManager::instance;
  gm->loadingGUI->SetActive(true);
  s.StepFrame();
  EXPECT_TRUE(Child(gm->loadingGUI, "LoadingGUIText")->activeSelf());
  gm->loadingOverlay->SetActive(true);
  s.StepFrame();
  EXPECT_FALSE(Child(gm->loadingGUI, "LoadingGUIText")->activeSelf());
  EXPECT_FALSE(Child(gm->loadingGUI, "LoadingGUISpinner")->activeSelf());
  EXPECT_TRUE(Child(gm->loadingOverlay, "LoadingOverlayText")->activeInHierarchy());
  gm->loadingOverlay->SetActive(false);
  s.StepFrame();
  EXPECT_TRUE(Child(gm->loadingGUI, "LoadingGUIText")->activeSelf());
}

TEST(ScreenMendsTest, TheCardSaysWhoEndedTheRun) {
  EXPECT_EQ(RunCard::CauseLine("viper", true), "eaten by viper");
  EXPECT_EQ(RunCard::CauseLine("viper", false), "hit viper's body");
  EXPECT_EQ(RunCard::CauseLine("", false), "");
}

// A layout edge that lands a rounding error past the window's edge is still on it.
void ExpectOnTheWindow(const Rect& shown, const Rect& room, const std::string& what) {
  constexpr float kSlack = 0.01f;
  EXPECT_GE(shown.xMin(), room.xMin() - kSlack) << what << " runs off the window's left side";
  EXPECT_GE(shown.yMin(), room.yMin() - kSlack) << what << " runs off the window's bottom";
  EXPECT_LE(shown.xMax(), room.xMax() + kSlack) << what << " runs off the window's right side";
  EXPECT_LE(shown.yMax(), room.yMax() + kSlack) << what << " runs off the window's top";
}

// On a phone held upright every dialog shrinks to the window, so its buttons stay in reach.
TEST(ScreenMendsTest, EveryDialogFitsAPortraitWindow) {
  Screen::SetSize(600, 1000);
  {
    Scenario s;
    ASSERT_TRUE(s.StepUntilMenu());
    for (const char* name :
         {"LeaderboardCard", "AchievementsCard", "InterstitialCard", "RewardedCard", "ConsentCard"}) {
      SCOPED_TRACE(name);
      GameObject* card = nullptr;
      for (RectTransform* rt : s.scene().FindObjectsOfType<RectTransform>(true)) {
        if (rt->gameObject()->name == name) card = rt->gameObject();
      }
      ASSERT_NE(card, nullptr);
      for (Transform* t = card->transform(); t != nullptr; t = t->parent()) t->gameObject()->SetActive(true);
      s.StepFrame();
      const RectTransform* rt = card->GetComponent<RectTransform>();
      const Rect room = rt->canvas()->rect();
      const Rect shown = rt->canvasRect();
      ExpectOnTheWindow(shown, room, name);
    }
  }
  Screen::SetSize(1920, 1080);
}

// Every control of the menu lies on the window, whatever its shape from a phone held upright
// to a wide monitor: the side columns shrink with the layout and go under the card on a tall
// window instead of running off its sides.
TEST(ScreenMendsTest, EveryMenuControlIsOnTheWindowAtEveryShape) {
  const struct { int width, height; } shapes[] = {{600, 1000}, {720, 1280}, {1280, 720}, {1920, 1080}, {2560, 1080}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Screen::SetSize(shape.width, shape.height);
    Scenario s;
    ASSERT_TRUE(s.StepUntilMenu());
    s.StepFrame();
    const GameSceneObjects& o = s.objects();
    const Button* controls[] = {o.playButton,        o.duelButton,        o.looks.coloursButton,
                                o.looks.masksButton, o.leaderboardButton, o.achievementsButton};
    for (const Button* control : controls) {
      ASSERT_NE(control, nullptr);
      const RectTransform* rt = control->GetComponent<RectTransform>();
      const Rect room = rt->canvas()->rect();
      ExpectOnTheWindow(rt->canvasRect(), room, control->gameObject()->name);
    }
  }
  Screen::SetSize(1920, 1080);
}

}  // namespace
}  // namespace wl
