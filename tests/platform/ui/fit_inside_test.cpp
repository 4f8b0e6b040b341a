#include "platform/ui/fit_inside.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/game_object.h"
#include "ui_test_scene.h"

namespace wl {
namespace {

// A 1920 x 1080 layout on windows of several shapes: whole and centred on a wide one, shrunk to
// the width on a tall one, where it also takes its shift.
TEST(FitInsideTest, ALayoutShrinksWholeToFitTheWindowAndShiftsOnATallOne) {
  const struct {
    int width, height;
    bool narrow;
  } windows[] = {{1920, 1080, false}, {2560, 1080, false}, {1280, 1024, false}, {600, 1000, true}};
  for (const auto& w : windows) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    testing::UiTestScene ui(w.width, w.height);
    GameObject* frame = ui.Element("frame", {0, 0}, {1920, 1080});
    auto* rt = frame->GetComponent<RectTransform>();
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto* fit = ui.Add<FitInside>(frame);
    fit->narrowAspect = 1.2f;
    fit->narrowShift = {-300, 100};
    ui.Frame();
    const Rect room = ui.canvas->rect();
    const float k = std::min({1.0f, room.width / 1920.0f, room.height / 1080.0f});
    EXPECT_FLOAT_EQ(frame->transform()->localScale().x, k);
    EXPECT_FLOAT_EQ(frame->transform()->localScale().y, k);
    const Rect shown = rt->canvasRect();
    EXPECT_LE(shown.width, room.width + 0.01f);
    EXPECT_LE(shown.height, room.height + 0.01f);
    EXPECT_EQ(rt->anchoredPosition.x, w.narrow ? -300.0f * k : 0.0f);
  }
}

// A margin keeps that much room free on every side once the layout has to shrink.
TEST(FitInsideTest, AMarginIsKeptFreeAroundAShrunkLayout) {
  testing::UiTestScene ui(600, 1000);
  GameObject* card = ui.Element("card", {0, 0}, {1200, 600});
  card->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 600});
  ui.Add<FitInside>(card)->margin = 50.0f;
  ui.Frame();
  const Rect room = ui.canvas->rect();
  EXPECT_FLOAT_EQ(card->transform()->localScale().x, (room.width - 100.0f) / 1200.0f);
}

}  // namespace
}  // namespace wl
