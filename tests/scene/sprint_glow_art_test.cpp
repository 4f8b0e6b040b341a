// The sprint glow lies under a body in the body's own colour: clear under the middle of the
// body, so a see-through body is not filled with light, and brightest at its edge.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/game_manager.h"
#include "platform/render/sprite_renderer.h"
#include "scene/art/world_art.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "support/scenario.h"

namespace wl {
namespace {

TEST(SprintGlowArtTest, ClearUnderTheMiddleOfTheBodyAndBrightestAtItsEdge) {
  const std::vector<art::SpriteArt> world = art::MakeWorldArt();
  const auto glow =
      std::find_if(world.begin(), world.end(), [](const art::SpriteArt& a) { return a.name == "sprint_glow"; });
  ASSERT_NE(glow, world.end());
  const PixelImage& img = glow->image;
  const int c = img.width() / 2;
  const int bodyEdge = static_cast<int>(0.47f / 2.4f * static_cast<float>(img.width()));  // the ball's rim
  EXPECT_EQ(img.Get(c, c).a, 0) << "nothing under the body's middle";
  EXPECT_EQ(img.Get(c + bodyEdge / 2, c).a, 0);
  const int atEdge = img.Get(c + bodyEdge, c).a;
  EXPECT_GT(atEdge, 80);
  EXPECT_GT(atEdge, img.Get(c + bodyEdge + (c - bodyEdge) / 2, c).a) << "fading out beyond the body";
}

TEST(SprintGlowArtTest, EachPiecesGlowTakesItsBodysColourLightened) {
  Scenario s;
  ASSERT_TRUE(s.StepUntilMenu());
  GameManager::instance->lastSnakePoints = 400;
  Snake* player = s.StartMatch();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(s.StepUntil([&] { return player->isLoaded && player->snakePieces.size() > 5; }, 600));
  for (size_t i = 0; i < player->snakePieces.size(); ++i) {
    const Piece* piece = player->snakePieces[i];
    const Color body = piece->spriteRenderer->color, halo = piece->glow->color;
    SCOPED_TRACE(i);
    EXPECT_GE(halo.r, body.r);
    EXPECT_GE(halo.b, body.b);
    EXPECT_LT(halo.r, 1.0f) << "not white: the player's default body is green";
    EXPECT_GT(halo.g - halo.r, 0.05f) << "still green";
  }
}

}  // namespace
}  // namespace wl
