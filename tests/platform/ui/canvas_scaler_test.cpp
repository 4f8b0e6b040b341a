/*
 * Checks the factor a canvas is scaled by, first as plain arithmetic on a scaler outside any
 * scene, then through elements laid out in windows of several shapes. Layout rectangles come in
 * canvas units, so the tests multiply them by the scale factor to compare with window pixels. The
 * last test covers an element's own scale, which acts on its whole subtree.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas_scaler.h"
#include "ui_test_scene.h"

namespace wl {
namespace {

TEST(CanvasScalerTest, ScaleFollowsWidthHeightOrTheirBlend) {
  // The ratios are taken against 1920 x 1080. Match 0 goes by width and 1 by height, so 1920 x 540
  // gives 1 or 0.5. In between, the blend is geometric: ratios 2 and 1 at 0.5 give about 1.414,
  // not the average 1.5.
  struct Case {
    float w, h, match, scale;
  } cases[] = {
      {1920, 1080, 0.5f, 1.0f}, {3840, 2160, 0.5f, 2.0f}, {1280, 720, 0.0f, 1280.0f / 1920.0f},
      {1920, 540, 0.0f, 1.0f},  {1920, 540, 1.0f, 0.5f},  {3840, 1080, 0.5f, 1.41421356f},  // sqrt(2 * 1)
      {0, 1080, 0.5f, 1.0f},  // a degenerate screen does not divide by zero
  };
  CanvasScaler scaler;
  for (const Case& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.w, c.h), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
  }
}

TEST(CanvasScalerTest, AnchoredLayoutHoldsAtAnyWindowSize) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{1024, 1024}}) {
    testing::UiTestScene ui(w, h);
    GameObject* corner = ui.Element("corner", {0, 0}, {200, 100});
    // Anchor and pivot both sit at the top right, so the offset of -20 is the gap between the
    // element's own corner and the canvas corner.
    corner->GetComponent<RectTransform>()->Set({1, 1}, {1, 1}, {-20, -20}, {200, 100});
    GameObject* full = ui.Element("full", {0, 0}, {0, 0});
    // 10 units on each side, hence the 20 taken off width and height below.
    full->GetComponent<RectTransform>()->Stretch(10);
    float s = ui.canvas->scaleFactor();
    Rect c = corner->GetComponent<RectTransform>()->canvasRect();
    // The top-right element keeps its 20-unit margin from the corner in screen pixels.
    EXPECT_NEAR(c.xMax() * s, w - 20 * s, 0.5f) << w << "x" << h;
    EXPECT_NEAR(c.yMax() * s, h - 20 * s, 0.5f);
    EXPECT_NEAR(c.width * s, 200 * s, 0.5f);
    Rect f = full->GetComponent<RectTransform>()->canvasRect();
    EXPECT_NEAR(f.width * s, w - 20 * s, 0.5f);
    EXPECT_NEAR(f.height * s, h - 20 * s, 0.5f);
  }
}

TEST(CanvasScalerTest, LocalScaleScalesAChildTreeAboutItsPivot) {
  testing::UiTestScene ui;
  GameObject* board = ui.Element("board", {960, 540}, {400, 200});
  GameObject* child = ui.Element("child", {100, 0}, {50, 50}, board);
  // Halves the board about its centre: 400 wide becomes 200 while the centre stays at 960. The
  // child's offset of 100 shrinks to 50 and its width of 50 to 25.
  board->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Rect b = board->GetComponent<RectTransform>()->canvasRect();
  EXPECT_NEAR(b.width, 200, 1e-3);
  EXPECT_NEAR(b.center().x, 960, 1e-3);
  Rect c = child->GetComponent<RectTransform>()->canvasRect();
  EXPECT_NEAR(c.center().x, 960 + 50, 1e-3);
  EXPECT_NEAR(c.width, 25, 1e-3);
}

}  // namespace
}  // namespace wl
