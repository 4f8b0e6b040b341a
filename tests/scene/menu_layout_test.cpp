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
#include "support/scenario.h"

namespace wl {
namespace {

// Asks for activeInHierarchy, so a control that is active itself but sits under a hidden parent
// counts as not shown.
bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

struct ScreenBox {
  float left, bottom, right, top;
};

// Maps two opposite corners of the control's canvas rectangle to the screen. The min and max keep
// left below right and bottom below top whichever way the mapping runs. The control must have a
// RectTransform with a canvas, as neither is checked.
ScreenBox BoxOf(const GameObject* control) {
  const RectTransform* rect = control->GetComponent<RectTransform>();
  const Canvas* canvas = rect->canvas();
  const Rect r = rect->canvasRect();
  const Vector2 a = canvas->CanvasToScreen({r.x, r.y});
  const Vector2 b = canvas->CanvasToScreen({r.x + r.width, r.y + r.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Boxes overlap only if they cross on both axes by more than half a pixel, so neighbours sharing
// an edge pass. With a.right at 100, a b.left of 99.5 is still clear, while 99 crosses on that
// axis.
bool Overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.left < b.right - 0.5f && b.left < a.right - 0.5f && a.bottom < b.top - 0.5f && b.bottom < a.top - 0.5f;
}

// The controls of a screen's keyboard walk that are shown now.
std::vector<GameObject*> ShownControls(const GameObject* screen) {
  std::vector<GameObject*> out;
  for (const KeyboardNavigation::Item& item : screen->GetComponent<KeyboardNavigation>()->items) {
    if (On(item.control)) out.push_back(item.control);
  }
  return out;
}

// Width and height must be the window's own, in the units BoxOf returns, with half a pixel of
// slack at each edge. An empty list passes without checking anything.
void ExpectLaidOut(const std::vector<GameObject*>& controls, int width, int height) {
  for (size_t i = 0; i < controls.size(); ++i) {
    const ScreenBox b = BoxOf(controls[i]);
    EXPECT_GE(b.left, -0.5f) << controls[i]->name;
    EXPECT_GE(b.bottom, -0.5f) << controls[i]->name;
    EXPECT_LE(b.right, width + 0.5f) << controls[i]->name;
    EXPECT_LE(b.top, height + 0.5f) << controls[i]->name;
    // Starting after i compares each pair once and never a control with itself: ten controls make
    // 45 pairs.
    for (size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(Overlap(b, BoxOf(controls[j]))) << controls[i]->name << " over " << controls[j]->name;
    }
  }
}

struct Shape {
  int width, height;
};

class MenuLayoutTest : public ::testing::TestWithParam<Shape> {
 protected:
  // Runs before the test body, so the window already has its shape when the scenario is built. The
  // size is static state that outlives the test, which is why TearDown puts 1920 x 1080 back.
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
    // Keeps the layout check from passing on a menu that shows few or no controls.
    EXPECT_GE(menu.size(), 10u);
    ExpectLaidOut(menu, shape.width, shape.height);
  }
  p.Click(s.objects().menu.gearButton->gameObject());
  // The panel needs frames to rise, and the boxes are read only after that.
  p.Frames(70);
  {
    SCOPED_TRACE("the menu with the gear's panel risen");
    // Named one by one, so these five are measured whether or not they are shown, and only against
    // each other, not the rest of the menu.
    std::vector<GameObject*> panel = {s.objects().menu.gearButton->gameObject(),
                                      s.objects().menu.settingsButton->gameObject(),
                                      s.objects().menu.rateButton->gameObject(),
                                      s.objects().menu.shareButton->gameObject(),
                                      s.objects().menu.newGameButton->gameObject()};
    ExpectLaidOut(panel, shape.width, shape.height);
  }
  GameObject* settings = GameManager::instance->settingsCanvas;
  s.objects().mainMenu->OnSettingsButtonClicked();
  for (Button* tab : {s.objects().settings.soundTab, s.objects().settings.controlsTab, s.objects().settings.moreTab}) {
    tab->onClick.Invoke();
    p.Frames(2);
    SCOPED_TRACE(tab->gameObject()->name);
    // The shown controls are gathered again for each tab, since the list holds only what is active
    // at that moment.
    ExpectLaidOut(ShownControls(settings), shape.width, shape.height);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuLayoutTest,
                         ::testing::Values(Shape{600, 1000}, Shape{1000, 1000}, Shape{1280, 720}, Shape{1920, 1080},
                                           Shape{2560, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           // Becomes the end of the test's name, such as 600x1000. GoogleTest
                           // allows only letters, digits and underscores there, so the sizes are
                           // joined by a plain x.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace wl
