// The cue that the arena's edge is steering the player's head back: the rim lights up by the
// head and a hint shows, steadily while the player keeps pressing outwards, and both go once
// the head is well inside again. Computer snakes turning back at the rim give no cue.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "population/edge_cue.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/scenario.h"

namespace wl {
namespace {

float Ground(Vector3 v) { return std::hypot(v.x, v.z); }

// A match whose player starts `beyond` world units past the rim, on the +X side.
Snake* StartAtRim(Scenario& s, float beyond) {
  EXPECT_TRUE(s.StepUntilMenu());
  const float rim = s.tuning().spawnCircleLenght;
  for (Transform* point : s.objects().playerSpawnPoints) point->SetPosition({rim + beyond, 0.0f, 0.0f});
  Snake* player = s.StartMatch();
  EXPECT_TRUE(s.StepUntil([&] { return player->isLoaded; }, 120));
  return player;
}

bool CueShown(const EdgeCue* cue) {
  bool anyGlow = false;
  for (const SpriteRenderer* r : cue->glow) anyGlow = anyGlow || r->gameObject()->activeInHierarchy();
  return anyGlow && cue->hint->activeInHierarchy();
}

TEST(EdgeCueTest, TheRimLightsByTheHeadAndTheHintShowsWhileTheEdgeTurnsThePlayerBack) {
  Scenario s;
  Snake* player = StartAtRim(s, s.tuning().playerCircleOffset + 3.0f);
  EdgeCue* cue = s.objects().match.edgeCue;
  s.StepFrames(20);
  ASSERT_TRUE(player->snakeHead->turnedByEdge);
  EXPECT_FLOAT_EQ(cue->strength(), 1.0f);
  ASSERT_TRUE(CueShown(cue));

  // The lit pieces lie on the rim, the brightest where the head crosses it.
  const float rim = s.tuning().spawnCircleLenght;
  const Vector3 head = player->snakeHead->transform()->position();
  const Vector3 crossing = Vector3{head.x, 0.0f, head.z} * (rim / Ground(head));
  const SpriteRenderer* brightest = nullptr;
  for (const SpriteRenderer* r : cue->glow) {
    EXPECT_NEAR(Ground(r->transform()->position()), rim, 1e-3f);
    if (brightest == nullptr || r->color.a > brightest->color.a) brightest = r;
  }
  EXPECT_LT(Ground(brightest->transform()->position() - crossing), s.tuning().edgeCueSpacing * 0.5f);
}

TEST(EdgeCueTest, TheCueHoldsWhileThePlayerPressesOutwardsAndGoesOnceTheHeadIsWellInside) {
  Scenario s;
  Snake* player = StartAtRim(s, s.tuning().playerCircleOffset + 1.0f);
  EdgeCue* cue = s.objects().match.edgeCue;
  s.Steer(1.0f, 0.0f);  // outwards
  ASSERT_TRUE(s.StepUntil([&] { return CueShown(cue); }, 60));
  int turnsBack = 0, framesHidden = 0;
  bool wasTurned = true;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    s.StepFrame();
    const bool turned = player->snakeHead->turnedByEdge;
    if (turned && !wasTurned) ++turnsBack;
    wasTurned = turned;
    if (!CueShown(cue)) ++framesHidden;
  }
  ASSERT_GE(turnsBack, 2) << "the head should have run along the rim, turned back again and again";
  EXPECT_EQ(framesHidden, 0);

  s.Steer(-1.0f, 0.0f);  // back towards the middle
  const float rim = s.tuning().spawnCircleLenght;
  ASSERT_TRUE(s.StepUntil([&] { return Ground(player->snakeHead->transform()->position()) < rim - 10.0f; }, 60 * 20));
  EXPECT_FALSE(CueShown(cue));
  EXPECT_EQ(cue->strength(), 0.0f);
}

TEST(EdgeCueTest, ComputerSnakesTurningBackAtTheRimGiveNoCue) {
  Scenario s;
  ASSERT_TRUE(s.StepUntilMenu());
  auto aBotTurnedBack = [] {
    for (Snake* snake : Population::instance->allSnakes) {
      if (snake->snakeHead->turnedByEdge) return true;
    }
    return false;
  };
  ASSERT_TRUE(s.StepUntil(aBotTurnedBack, 60 * 60));
  s.StepFrames(10);
  EXPECT_FALSE(CueShown(s.objects().match.edgeCue));
}

}  // namespace
}  // namespace wl
