// The arena camera on a tall screen: the player's head reads at a phone's size, and the view
// still reaches as far across as the head needs to see what comes.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "support/scenario.h"

namespace wl {
namespace {

struct ViewCase {
  int width, height;
  float headPixelsAtLeast;  // a head of scale 1 across, in pixels
  float unitsAcrossAtLeast;
};

class ArenaViewTest : public ::testing::TestWithParam<ViewCase> {
 protected:
  void SetUp() override { Screen::SetSize(GetParam().width, GetParam().height); }
  void TearDown() override { Screen::SetSize(1920, 1080); }
};

TEST_P(ArenaViewTest, TheHeadReadsAndTheViewReachesAcross) {
  Scenario s;
  const Camera* camera = s.objects().mainCamera;
  ASSERT_NE(camera, nullptr);
  const float ppu = camera->pixelsPerUnit();
  EXPECT_GE(s.tuning().headSize * ppu, GetParam().headPixelsAtLeast);
  EXPECT_GE(static_cast<float>(GetParam().width) / ppu, GetParam().unitsAcrossAtLeast);
}

// A 390 x 844 CSS px phone at ratio 3 and a small tall window: heads of 18 CSS px and more.
INSTANTIATE_TEST_SUITE_P(Screens, ArenaViewTest,
                         ::testing::Values(ViewCase{1170, 2532, 54.0f, 19.0f}, ViewCase{600, 1000, 30.0f, 19.0f},
                                           ViewCase{1280, 720, 27.0f, 46.0f}, ViewCase{2560, 1080, 41.0f, 46.0f}));

}  // namespace
}  // namespace wl
