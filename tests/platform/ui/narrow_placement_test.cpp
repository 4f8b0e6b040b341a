#include "platform/ui/narrow_placement.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "ui_test_scene.h"

namespace wl {
namespace {

// An element placed for a wide window takes its tall place, size and scale only on a window
// narrower than the aspect, and its own again when the window turns back.
TEST(NarrowPlacementTest, ATallWindowMovesTheElementAndAWideOneGivesItsOwnPlaceBack) {
  testing::UiTestScene ui(1920, 1080);
  GameObject* row = ui.Element("row", {300, 200}, {1000, 120});
  RectTransform* rt = row->GetComponent<RectTransform>();
  auto* place = ui.Add<NarrowPlacement>(row);
  place->narrowScale = 0.5f;
  place->Set({40, 700}, {500, 240});
  const struct {
    int width, height;
    bool tall;
  } windows[] = {{1920, 1080, false}, {600, 1000, true}, {1170, 2532, true}, {1000, 1000, false}, {2560, 1080, false}};
  for (const auto& w : windows) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    Screen::SetSize(w.width, w.height);
    ui.Frame();
    EXPECT_EQ(rt->anchoredPosition, w.tall ? Vector2(40, 700) : Vector2(300, 200));
    EXPECT_EQ(rt->sizeDelta, w.tall ? Vector2(500, 240) : Vector2(1000, 120));
    EXPECT_FLOAT_EQ(row->transform()->localScale().x, w.tall ? 0.5f : 1.0f);
  }
}

// The safe area is the canvas less the screen's insets, turned into canvas units; forced
// insets win over the platform's until they are let go.
TEST(SafeAreaTest, ItKeepsTheInsetsFreeInCanvasUnitsAndForcedInsetsWin) {
  testing::UiTestScene ui(1170, 2532);
  GameObject* area = ui.Element("area", {0, 0}, {10, 10});
  ui.Add<SafeArea>(area);
  Screen::SetSafeInsets({141, 0, 102, 0});
  ui.Frame();
  const float k = ui.canvas->scaleFactor();
  const Rect room = ui.canvas->rect();
  const Rect safe = area->GetComponent<RectTransform>()->canvasRect();
  EXPECT_NEAR(safe.x, 0.0f, 0.01f);
  EXPECT_NEAR(safe.width, room.width, 0.01f);
  EXPECT_NEAR(safe.y, 102.0f / k, 0.01f) << "clear of the home bar";
  EXPECT_NEAR(safe.y + safe.height, room.height - 141.0f / k, 0.01f) << "clear of the notch";

  Screen::ForceSafeInsets(SafeInsets{0, 60, 0, 90});
  ui.Frame();
  const Rect forced = area->GetComponent<RectTransform>()->canvasRect();
  EXPECT_NEAR(forced.x, 90.0f / k, 0.01f);
  EXPECT_NEAR(forced.x + forced.width, room.width - 60.0f / k, 0.01f);
  EXPECT_NEAR(forced.height, room.height, 0.01f);
  Screen::ForceSafeInsets(std::nullopt);
  EXPECT_EQ(Screen::safeInsets(), (SafeInsets{141, 0, 102, 0}));
  Screen::SetSafeInsets({});
}

}  // namespace
}  // namespace wl
