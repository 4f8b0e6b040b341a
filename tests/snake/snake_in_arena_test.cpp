/*
 * Runs snakes inside the full game scene that Scenario builds, where the other snake tests use a
 * small world. Both tests step to the menu before starting the match. One follows the player's own
 * snake, the other walks every Snake found after thirty seconds of play.
 */
#include <gtest/gtest.h>

#include <set>

#include "look/lookn_feel_display.h"
#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprite_renderer.h"
#include "snake/color_template.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

// The real scene: the pool's snakes, the real templates and the look keeper.
TEST(SnakeInArenaTest, PlayersSnakeWearsTheKeptLookAndGrowsToItsLength) {
  ScenarioOptions options;
  // The preference is written before the scene is built, so it is already stored when the scene's
  // objects come up.
  options.beforeBuild = [](PreferenceStore&) { PlayerPrefs::SetFloat("PlayerTransparency", 0.25f); };
  Scenario s(options);
  ASSERT_TRUE(s.StepUntilMenu());
  const Color c1{1, 0, 0, 1}, c2{0, 1, 0, 1}, c3{0, 0, 1, 1};
  ColorTemplate* kept = s.objects().looknFeel->selectedColorTemplate;
  kept->colors[0] = c1;
  kept->colors[1] = c2;
  kept->colors[2] = c3;
  Snake* me = s.StartMatch();
  ASSERT_NE(me, nullptr);
  ASSERT_TRUE(s.StepUntil([&] { return me->isLoaded && me->snakePieces.size() == 3; }, 300));
  const Color rings[] = {c1, c2, c3};
  for (size_t i = 0; i < me->snakePieces.size(); ++i) {
    // A stored transparency of 0.25 leaves an alpha of 1 - 0.25 = 0.75. The colours repeat by
    // index, so piece 3 would be red again.
    EXPECT_EQ(me->snakePieces[i]->spriteRenderer->color, rings[i % 3].WithAlpha(0.75f)) << i;
  }
  EXPECT_EQ(me->snakeHead->spriteRenderer->color, c1);
}

TEST(SnakeInArenaTest, AfterHalfAMinuteOfPlayEveryBodyIsWholeAndOnTheGround) {
  Scenario s;
  ASSERT_TRUE(s.StepUntilMenu());
  s.StartMatch();
  s.StepSeconds(30);
  int living = 0;
  size_t templates = s.objects().colorTemplates.size();
  for (Snake* snake : s.scene().FindObjectsOfType<Snake>()) {
    if (!snake->isLoaded || snake->dieing) continue;
    ++living;
    EXPECT_LE(snake->snakePieces.size(), 300u);
    // The last template is kept from computer snakes: with 10 templates their highest index is 8.
    if (!snake->isPlayer) { EXPECT_LE(snake->colorTemplateNo, static_cast<int>(templates) - 2); }
    for (size_t i = 0; i < snake->snakePieces.size(); ++i) {
      Piece* p = snake->snakePieces[i];
      ASSERT_FALSE(p->gameObject()->destroyRequested());
      EXPECT_EQ(p->transform()->position().y, 0.0f);
      EXPECT_EQ(p->reference, i == 0 ? snake->snakeHead->transform() : snake->snakePieces[i - 1]->transform());
      EXPECT_TRUE(p->sc->enabled());
    }
  }
  // Without this count the loop could pass by skipping every snake.
  EXPECT_GT(living, 5);
}

}  // namespace
}  // namespace wl
