// The glow of a sprinting body, as drawn: the player's own snake, opaque as it is unless the
// player makes it see-through, must show its sprint as plainly as the computer snakes do,
// whose see-through bodies let their glow shine through. The glow lies under the body, so
// what counts is how much it lights the floor just outside an opaque body.
#if WRENLOOP_HAS_SDL
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "desktop/desktop_player.h"
#include "match/game_manager.h"
#include "platform/backend/sdl/offscreen_renderer.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "population/population.h"
#include "scene/art/game_art.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

float Luma(Rgba c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Points beside the body's middle line, `outside` world units past its edge on both sides of
// pieces along it (0 and less: over the body), in pixels.
std::vector<Vector2> BesideTheBody(const Snake& snake, float outside) {
  std::vector<Vector2> points;
  const Camera* camera = Camera::main();
  const float radius = std::max(0.0f, 0.47f * snake.referenceScale + outside);  // the body's ball reaches 0.47
  for (size_t i = 4; i + 4 < snake.snakePieces.size(); i += 2) {
    const Vector3 at = snake.snakePieces[i]->transform()->position();
    Vector3 along =
        snake.snakePieces[i - 1]->transform()->position() - snake.snakePieces[i + 1]->transform()->position();
    along.y = 0.0f;
    if (along.magnitude() < 0.2f) continue;  // pieces still piled where the body grows
    along = along.normalized();
    const Vector3 across{-along.z, 0.0f, along.x};
    for (float side : radius > 0.0f ? std::vector<float>{-1.0f, 1.0f} : std::vector<float>{0.0f}) {
      const Vector3 p = camera->WorldToScreenPoint(at + across * (radius * side));
      points.push_back({p.x, static_cast<float>(Screen::height()) - p.y});
    }
  }
  return points;
}

float MedianLuma(const PixelImage& frame, const std::vector<Vector2>& points) {
  std::vector<float> values;
  for (Vector2 p : points) values.push_back(Luma(frame.Get(static_cast<int>(p.x), static_cast<int>(p.y))));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

void SetGlowShown(Snake& snake, float alpha) {
  for (Piece* piece : snake.snakePieces) piece->UpdateGlowAlpha(alpha);
}

// How much brighter the glow makes `points`, drawn now with and without it.
float GlowLift(OffscreenRenderer& shot, Snake& snake, const std::vector<Vector2>& points) {
  shot.Render();
  const PixelImage lit = shot.Capture();
  SetGlowShown(snake, 0.0f);
  shot.Render();
  const PixelImage dark = shot.Capture();
  SetGlowShown(snake, 1.0f);
  return MedianLuma(lit, points) - MedianLuma(dark, points);
}

TEST(SprintGlowTest, ThePlayersOpaqueBodyShowsItsSprintGlowPlainly) {
  OffscreenRenderer shot;
  ASSERT_TRUE(shot.Open(1280, 720, PaintGameArt));
  Scenario s(ReturningPlayer());
  DesktopPlayer p(s);
  ASSERT_TRUE(p.FramesUntil([&] { return s.objects().menuUI->activeInHierarchy(); }, 60 * 20));
  GameManager::instance->lastSnakePoints = 900;
  p.Click(s.objects().playButton->gameObject());
  Snake* player = s.objects().playerSnake;
  ASSERT_TRUE(p.FramesUntil([&] { return player->isLoaded && player->snakePieces.size() > 30; }, 600))
      << player->isLoaded << " " << player->snakePieces.size() << " " << player->points;

  // Held, the sprint key lights the glow of every piece, as for any snake.
  p.HoldKey(KeyCode::Space);
  p.Frames(30);
  ASSERT_TRUE(player->isGlowing);
  ASSERT_EQ(player->GlowAlpha, 1.0f);
  ASSERT_EQ(player->snakePieces[10]->spriteRenderer->color.a, 1.0f) << "the default look is opaque";

  const std::vector<Vector2> near = BesideTheBody(*player, 0.1f), farther = BesideTheBody(*player, 0.3f);
  ASSERT_GE(near.size(), 20u);
  const float playerNear = GlowLift(shot, *player, near), playerFarther = GlowLift(shot, *player, farther);
  EXPECT_GE(playerNear, 100.0f) << "right by the body";
  EXPECT_GE(playerFarther, 60.0f) << "a little farther out";

  // A see-through computer snake's glow, seen through its body, over the middle of it.
  Snake* bot = nullptr;
  size_t laidOut = 0;  // the most pieces along a body laid out, not piled up
  for (Snake* snake : Population::instance->allSnakes) {
    if (snake->isPlayer || !snake->isTransparent || !snake->isLoaded) continue;
    if (const size_t n = BesideTheBody(*snake, -1.0f).size(); n > laidOut) bot = snake, laidOut = n;
  }
  ASSERT_GE(laidOut, 10u);
  Transform* camera = Camera::main()->transform();
  const Vector3 over = bot->snakePieces[10]->transform()->position();
  camera->SetPosition({over.x, camera->position().y, over.z});
  SetGlowShown(*bot, 1.0f);
  const float botMiddle = GlowLift(shot, *bot, BesideTheBody(*bot, -1.0f));
  EXPECT_GE(playerNear, 0.8f * botMiddle) << "the player's shows as plainly as a see-through snake's";
}

}  // namespace
}  // namespace wl
#endif
