// The menu and its screens at every window shape the game supports, from a tall 600 x 1000 to
// a wide 2560 x 1080: every control lies whole inside the window and none lies over another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/desktop_player.h"
#include "match/game_manager.h"
#include "menus/keyboard_navigation.h"
#include "menus/main_menu_gui.h"
#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/scenario.h"

namespace wl {
namespace {

// A null object counts as not shown, so the result of a lookup by name can be passed straight in.
// An object that is active itself but sits under an inactive parent is not shown either.
bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

// Edges in screen pixels with y growing upwards, so bottom is the smaller number.
struct ScreenBox {
  float left, bottom, right, top;
};

// Maps two opposite corners of the control's canvas rectangle to the screen, and sorts them so
// that left <= right and bottom <= top hold for the comparisons below. The control must have a
// RectTransform on a canvas; neither is checked here, so callers make sure the object exists
// first.
ScreenBox BoxOf(const GameObject* control) {
  const RectTransform* rect = control->GetComponent<RectTransform>();
  const Canvas* canvas = rect->canvas();
  const Rect r = rect->canvasRect();
  const Vector2 a = canvas->CanvasToScreen({r.x, r.y});
  const Vector2 b = canvas->CanvasToScreen({r.x + r.width, r.y + r.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Boxes overlap only if they do so on both axes, and by more than half a pixel, so neighbours that
// share an edge or differ by rounding pass. With a.right at 100, a b.left of 99.6 is still clear,
// while 99 overlaps if the other edges do too.
bool Overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.left < b.right - 0.5f && b.left < a.right - 0.5f && a.bottom < b.top - 0.5f && b.bottom < a.top - 0.5f;
}

// The controls of a screen's keyboard walk that are shown now.
std::vector<GameObject*> ShownControls(const GameObject* screen) {
  std::vector<GameObject*> out;
  for (const KeyboardNavigation::Item& item : screen->GetComponent<KeyboardNavigation>()->items) {
    // Drops entries without a control as well as hidden ones, so the list has to be gathered again
    // after a tab or panel changes what is shown.
    if (On(item.control)) out.push_back(item.control);
  }
  return out;
}

// Checks each control against the window, with half a pixel of slack, and then against the other
// controls. The checks don't stop at a failure, so one run names every control that is out of
// place. An empty list passes without checking anything.
void ExpectLaidOut(const std::vector<GameObject*>& controls, int width, int height) {
  for (size_t i = 0; i < controls.size(); ++i) {
    const ScreenBox b = BoxOf(controls[i]);
    EXPECT_GE(b.left, -0.5f) << controls[i]->name;
    EXPECT_GE(b.bottom, -0.5f) << controls[i]->name;
    EXPECT_LE(b.right, width + 0.5f) << controls[i]->name;
    EXPECT_LE(b.top, height + 0.5f) << controls[i]->name;
    // Starting behind i compares each pair once and no control with itself: five controls give ten
    // pairs.
    for (size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(Overlap(b, BoxOf(controls[j]))) << controls[i]->name << " over " << controls[j]->name;
    }
  }
}

// A window size in pixels, the parameter each layout test is run with.
struct Shape {
  int width, height;
};

// Sets the window's size before the test body builds its scenario, so the game is laid out for
// that shape from the start. The size outlives the scenario, which is why it is put back
// afterwards for the tests that follow.
class MenuLayoutTest : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override { Screen::SetSize(GetParam().width, GetParam().height); }
  void TearDown() override { Screen::SetSize(1920, 1080); }
};

TEST_P(MenuLayoutTest, EveryControlIsInsideTheWindowAndClearOfTheOthers) {
  const Shape shape = GetParam();
  Scenario s(ReturningPlayer());
  DesktopPlayer p(s);
  ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
  p.Frames(3);
  {
    SCOPED_TRACE("the menu");
    std::vector<GameObject*> menu = ShownControls(s.objects().menuUI);
    // Guards the layout check below, which a nearly empty list would pass too easily.
    EXPECT_GE(menu.size(), 10u);
    ExpectLaidOut(menu, shape.width, shape.height);
  }
  p.Click(s.objects().menu.gearButton->gameObject());
  // Gives the panel time to finish rising; boxes measured on the way up would not be the ones it
  // rests in.
  p.Frames(70);
  {
    SCOPED_TRACE("the menu with the gear's panel risen");
    std::vector<GameObject*> panel = {s.objects().menu.gearButton->gameObject(),
                                      s.objects().menu.settingsButton->gameObject(),
                                      s.objects().menu.rateButton->gameObject(),
                                      s.objects().menu.shareButton->gameObject(),
                                      s.objects().menu.newGameButton->gameObject()};
    ExpectLaidOut(panel, shape.width, shape.height);
  }
  GameObject* settings = GameManager::instance->settingsCanvas;
  // Calls the handler directly instead of clicking, so opening the settings does not depend on
  // where the button is drawn.
  s.objects().mainMenu->OnSettingsButtonClicked();
  for (Button* tab : {s.objects().settings.soundTab, s.objects().settings.controlsTab, s.objects().settings.moreTab}) {
    tab->onClick.Invoke();
    p.Frames(2);
    SCOPED_TRACE(tab->gameObject()->name);
    // Gathered anew for each tab, since every tab changes which controls are shown.
    ExpectLaidOut(ShownControls(settings), shape.width, shape.height);
  }
}

// Each of `covers` lies over none of `controls`.
void ExpectClear(const std::vector<GameObject*>& covers, const std::vector<GameObject*>& controls) {
  // Covers are not compared with each other or with the window. An object in both lists would
  // overlap itself and fail, so callers take such objects out first.
  for (const GameObject* cover : covers) {
    for (const GameObject* control : controls) {
      EXPECT_FALSE(Overlap(BoxOf(cover), BoxOf(control))) << cover->name << " over " << control->name;
    }
  }
}

// Works on its own copy of the list, so the caller's stays whole, and keeps the order of what
// remains.
std::vector<GameObject*> Without(std::vector<GameObject*> all, const std::vector<GameObject*>& left) {
  std::erase_if(all, [&](GameObject* o) { return std::find(left.begin(), left.end(), o) != left.end(); });
  return all;
}

// A label's type as drawn, in screen pixels.
float DrawnPixels(const Text* label) {
  const RectTransform* rect = label->GetComponent<RectTransform>();
  // The font size goes through the label's scale within its canvas and then the canvas's scale to
  // the screen: size 20 at 0.75 and a factor of 2.2 is drawn at 33 pixels.
  return static_cast<float>(label->fontSize) * rect->canvasScale().y * rect->canvas()->scaleFactor();
}

// The look board, the gear's panel and what share says lie over no control of the menu; while
// the panel is up the controls hint under it is away.
TEST_P(MenuLayoutTest, TheBoardThePanelAndTheNoticeCoverNoMenuControl) {
  Scenario s(ReturningPlayer());
  DesktopPlayer p(s);
  ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
  p.Frames(3);
  const MenuControls& m = s.objects().menu;
  // Taken before the gear is clicked, so it holds the controls shown while the panel is down.
  const std::vector<GameObject*> menu = ShownControls(s.objects().menuUI);
  GameObject* board = s.scene().Find("LooknFeelBoard");
  ASSERT_TRUE(On(board));
  ExpectClear({board}, menu);
  GameObject* hint = s.scene().Find("Controls");
  EXPECT_TRUE(On(hint));

  p.Click(m.gearButton->gameObject());
  p.Frames(70);
  const std::vector<GameObject*> panel = {m.gearButton->gameObject(), m.settingsButton->gameObject(),
                                          m.rateButton->gameObject(), m.shareButton->gameObject(),
                                          m.newGameButton->gameObject()};
  EXPECT_FALSE(On(hint)) << "the panel lies where the hint was";
  // The gear and the panel's own buttons are left out, as the panel may lie over these; everything
  // else on the menu has to stay clear of it.
  ExpectClear({s.scene().Find("GearPanelContent")}, Without(ShownControls(s.objects().menuUI), panel));
  p.Click(m.shareButton->gameObject());
  GameObject* notice = s.scene().Find("ShareNoticeBox");
  ASSERT_TRUE(On(notice));
  // Nothing is left out here: the panel is still up, and the notice must not hide its buttons
  // either.
  ExpectClear({notice}, ShownControls(s.objects().menuUI));
  // A second click on the gear lowers the panel again, and the wait is as long as for the rise.
  p.Click(m.gearButton->gameObject());
  p.Frames(70);
  EXPECT_TRUE(On(hint)) << "back once the panel is down";
}

// The look screens at every shape: their controls inside the window and apart, the board over
// none of them, the way back clear of the banner, and the hints in a type a phone reads.
TEST_P(MenuLayoutTest, TheLookScreensKeepTheirControlsApartAndTheirHintsReadable) {
  const Shape shape = GetParam();
  Scenario s(ReturningPlayer());
  DesktopPlayer p(s);
  ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
  GameObject* board = s.scene().Find("LooknFeelBoard");
  GameObject* banner = s.scene().Find("Banner");
  // Of the shapes listed at the end, only 1170 x 2532 is this tall, so the type size is checked
  // for that one alone.
  const bool phone = shape.height > 2000;
  p.Click(s.objects().looks.masksButton->gameObject());
  p.Frames(30);
  ASSERT_TRUE(On(s.objects().looks.maskCanvas));
  for (const char* tab : {"AnimalsButton", "EveryMaskButton"}) {
    SCOPED_TRACE(tab);
    ASSERT_NE(s.scene().Find(tab), nullptr);
    s.scene().Find(tab)->GetComponent<Button>()->onClick.Invoke();
    p.Frames(30);
    // The icons scroll inside their view, which stands for them.
    std::vector<GameObject*> controls = ShownControls(s.objects().looks.maskCanvas);
    // Icons scrolled out of the view can have boxes outside the window or under other controls
    // without being seen there, so they would fail the layout check for no reason.
    std::erase_if(controls, [](GameObject* o) { return o->name == "MaskIconButton"; });
    if (GameObject* row = s.scene().Find("MaskScroll"); On(row)) controls.push_back(row);
    ExpectLaidOut(controls, shape.width, shape.height);
    ExpectClear({board}, controls);
    // The banner counts only while it is shown; hidden or absent, it has no place to keep clear
    // of.
    if (On(banner)) ExpectClear({banner}, controls);
  }
  if (phone) { EXPECT_GE(DrawnPixels(s.scene().Find("MaskKeys")->GetComponent<Text>()), 33.0f) << "11 px at ratio 3"; }
  p.Click(s.scene().Find("ToColoursButton"));
  p.Frames(30);
  ASSERT_TRUE(On(s.objects().looks.skinsCanvas));
  {
    SCOPED_TRACE("colours");
    const std::vector<GameObject*> controls = ShownControls(s.objects().looks.skinsCanvas);
    ExpectLaidOut(controls, shape.width, shape.height);
    // The title is no stop of the keyboard walk, so it is checked here as a cover beside the
    // board.
    ExpectClear({board, s.scene().Find("SkinsCanvasTitle")}, controls);
    if (On(banner)) ExpectClear({banner}, controls);
    if (phone) { EXPECT_GE(DrawnPixels(s.scene().Find("ColourKeys")->GetComponent<Text>()), 33.0f); }
  }
}

// The settings' keys hint keeps a gap above the close button (it touched it on a phone).
TEST_P(MenuLayoutTest, TheSettingsHintStandsClearOfClose) {
  Scenario s(ReturningPlayer());
  DesktopPlayer p(s);
  ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
  s.objects().mainMenu->OnSettingsButtonClicked();
  p.Frames(3);
  const ScreenBox hint = BoxOf(s.scene().Find("SettingsKeys"));
  const ScreenBox close = BoxOf(s.objects().settings.closeButton->gameObject());
  // Ten of the card's own units, however far the card is shrunk to fit.
  const RectTransform* hintRect = s.scene().Find("SettingsKeys")->GetComponent<RectTransform>();
  const float pixelsPerUnit = hintRect->canvasScale().y * hintRect->canvas()->scaleFactor();
  // The hint is above the button, so the gap runs from the button's top to the hint's bottom. With
  // a card scale of 0.5 and a canvas factor of 1.2 a unit is 0.6 pixels, and the gap must be at
  // least 6.
  EXPECT_GE(hint.bottom - close.top, 10.0f * pixelsPerUnit);
}

// A phone's notch and home bar: the banner, the gear, the way back from a look screen and the
// match's corners keep inside what the insets leave.
TEST(SafeAreaLayoutTest, TheEdgesOfEveryScreenKeepInsideTheInsets) {
  constexpr int kWidth = 1170, kHeight = 2532;
  constexpr SafeInsets kInsets{141, 30, 102, 30};
  Screen::SetSize(kWidth, kHeight);
  // Set before the scenario is built, like the window's size, so every screen is laid out with the
  // insets in force.
  Screen::ForceSafeInsets(kInsets);
  auto expectInside = [&](const GameObject* o) {
    // A failure here leaves only the lambda, not the test: a missing object is reported, never
    // measured, and the remaining objects are still checked.
    ASSERT_TRUE(On(o));
    const ScreenBox b = BoxOf(o);
    EXPECT_GE(b.left, kInsets.left - 0.5f) << o->name;
    EXPECT_LE(b.right, kWidth - kInsets.right + 0.5f) << o->name;
    EXPECT_GE(b.bottom, kInsets.bottom - 0.5f) << o->name;
    EXPECT_LE(b.top, kHeight - kInsets.top + 0.5f) << o->name;
  };
  {
    // The inner block ends the scenario before the insets and the size are put back, so the game
    // is never laid out again halfway through the reset.
    Scenario s(ReturningPlayer());
    DesktopPlayer p(s);
    ASSERT_TRUE(p.FramesUntil([&] { return On(s.objects().menuUI); }, 60 * 20));
    p.Frames(3);
    for (GameObject* control : ShownControls(s.objects().menuUI)) expectInside(control);
    expectInside(s.scene().Find("Banner"));
    p.Click(s.objects().looks.masksButton->gameObject());
    p.Frames(3);
    expectInside(s.scene().Find("MaskBack"));
    // Goes back to the menu, so the match starts from there and not from behind a look screen.
    p.Click(s.scene().Find("MaskBack"));
    p.Frames(3);
    ASSERT_NE(s.StartMatch(), nullptr);
    p.Frames(3);
    expectInside(s.scene().Find("PointsPanel"));
    expectInside(s.scene().Find("ScoreboardCanvasPanel"));
  }
  // This test has no fixture to clean up after it, so it clears the forced insets and restores the
  // usual size itself.
  Screen::ForceSafeInsets(std::nullopt);
  Screen::SetSize(1920, 1080);
}

// Each of the four parameterised tests runs once per shape, 24 runs in all. A new shape added here
// is covered by all of them.
INSTANTIATE_TEST_SUITE_P(Windows, MenuLayoutTest,
                         ::testing::Values(Shape{600, 1000}, Shape{1000, 1000}, Shape{1280, 720}, Shape{1920, 1080},
                                           Shape{2560, 1080}, Shape{1170, 2532}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           // Names a run after its shape, such as 600x1000. GoogleTest wants these
                           // names unique and without punctuation, so the same shape can't be
                           // listed twice.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace wl
