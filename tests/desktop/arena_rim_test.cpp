// The arena's rim as drawn at the match's zoom: a smooth line, not the stair-steps of a
// picture of the whole floor blown up many times.
#if WRENLOOP_HAS_SDL
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/desktop_player.h"
#include "match/camera_manager.h"
#include "platform/backend/sdl/offscreen_renderer.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "scene/art/game_art.h"
#include "support/scenario.h"

namespace wl {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Where, going down column x from the top, the red of the rim's line first reaches half its
// full strength over the floor outside: interpolated between the two pixels around it.
float RimEdge(const PixelImage& frame, int x, int fromY, int toY) {
  int strongest = 0;
  for (int y = fromY; y < toY; ++y) strongest = std::max<int>(strongest, frame.Get(x, y).r);
  const float half = 0.5f * (static_cast<float>(frame.Get(x, fromY).r) + static_cast<float>(strongest));
  for (int y = fromY + 1; y < toY; ++y) {
    const float above = frame.Get(x, y - 1).r, here = frame.Get(x, y).r;
    if (here >= half) return static_cast<float>(y - 1) + (half - above) / std::max(1.0f, here - above);
  }
  return -1.0f;
}

TEST(ArenaRimTest, TheRimLineRunsSmoothlyAcrossTheMatchView) {
  Screen::SetSize(kWidth, kHeight);
  OffscreenRenderer shot;
  ASSERT_TRUE(shot.Open(kWidth, kHeight, PaintGameArt));
  Scenario s(ReturningPlayer());
  ASSERT_TRUE(s.StepUntilMenu());
  ASSERT_NE(s.StartMatch(), nullptr);
  s.StepFrames(2);
  // The view held over the top of the rim, a little inside, at the match's own zoom.
  Camera* camera = s.objects().mainCamera;
  camera->GetComponent<CameraManager>()->SetEnabled(false);
  const float rim = s.tuning().spawnCircleLenght;
  camera->transform()->SetPosition({0.0f, camera->transform()->position().y, rim - 4.0f});
  camera->orthographicSize = s.tuning().cameraOrthographicSize;
  s.StepFrame();
  shot.Render();
  const PixelImage frame = shot.Capture();

  // The line crosses the middle of the view, bending down a little towards the sides.
  std::vector<float> edges;
  for (int x = 380; x < 900; ++x) {
    const float edge = RimEdge(frame, x, 60, 340);
    ASSERT_GE(edge, 0.0f) << "no rim line in column " << x;
    edges.push_back(edge);
  }
  float worstStep = 0.0f;
  for (size_t i = 1; i < edges.size(); ++i) worstStep = std::max(worstStep, std::fabs(edges[i] - edges[i - 1]));
  EXPECT_LE(worstStep, 0.75f) << "the line's edge moves in steps, not smoothly from column to column";
  Screen::SetSize(1920, 1080);
}

}  // namespace
}  // namespace wl
#endif
