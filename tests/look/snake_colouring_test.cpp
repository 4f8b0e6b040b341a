#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "look/lookn_feel_display.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprite_renderer.h"
#include "snake/color_template.h"
#include "snake/mask_manager.h"
#include "snake/mask_script.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "support/snake_world.h"

namespace wl {
namespace {

// The alpha of 0.8 is neither 1 nor the 0.6 expected on the body, so a head that took on the
// body's transparency would be noticed.
const Color kC1{0.9f, 0.1f, 0.1f, 0.8f};
const Color kC2{0.1f, 0.9f, 0.1f, 1.0f};
const Color kC3{0.1f, 0.1f, 0.9f, 1.0f};
// Three colours here and two in kJade, so the wrap-around of piece colours falls at a different
// index in each template.
const std::vector<Color> kEmber = {{1, 0.4f, 0.3f, 1}, {1, 0.6f, 0.3f, 1}, {1, 0.8f, 0.4f, 1}};
const std::vector<Color> kJade = {{0.1f, 0.8f, 0.6f, 1}, {0.1f, 0.7f, 0.5f, 1}};

Color Rgb(Color c, float alpha) { return c.WithAlpha(alpha); }

TEST(SnakeColouringTest, PlayerBodyRepeatsTheRingColoursAtThePlayersTransparency) {
  SnakeWorld w(SnakeWorldOptions().Templates({kEmber, kJade}).PlayerColors({kC1, kC2, kC3}));
  PlayerPrefs::SetFloat("PlayerTransparency", 0.4f);
  Snake* me = w.SpawnPlayer({0, 0, 0}, 150);
  w.StepUntilGrown(me);
  ASSERT_EQ(me->snakePieces.size(), 8u);
  const Color rings[] = {kC1, kC2, kC3};
  // Transparency is the complement of alpha: a stored 0.4 gives 1 - 0.4 = 0.6. The colours repeat
  // every three pieces, so pieces 0, 3 and 6 wear kC1.
  for (size_t i = 0; i < me->snakePieces.size(); ++i) {
    EXPECT_EQ(me->snakePieces[i]->spriteRenderer->color, Rgb(rings[i % 3], 0.6f)) << "piece " << i;
  }
  EXPECT_EQ(me->snakeHead->spriteRenderer->color, kC1);  // its own alpha, not see-through
  EXPECT_EQ(me->GetColorTemplate(), w.preview->selectedColorTemplate);
}

TEST(SnakeColouringTest, DamagedStoredTransparencyIsClampedAndReported) {
  SnakeWorld w(SnakeWorldOptions().PlayerColors({kC1, kC2, kC3}));
  PlayerPrefs::SetFloat("PlayerTransparency", 3.0f);
  Snake* me = w.SpawnPlayer({0, 0, 0}, 60);
  w.StepUntilGrown(me);
  // The stored 3.0 counts as 1, the top of the range, which leaves an alpha of 0 rather than -2.
  for (Piece* p : me->snakePieces) EXPECT_EQ(p->spriteRenderer->color.a, 0.0f);
  bool reported = false;
  // Only the preference's key is looked for, so the wording of the report may change freely.
  for (const std::string& line : w.log) reported = reported || line.find("PlayerTransparency") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST(SnakeColouringTest, ComputerSnakesAreOpaqueOrSeeThrough) {
  SnakeWorld w(SnakeWorldOptions().Templates({kEmber, kJade}));
  Snake* clear = w.SpawnComputer({-10, 0, 0}, 100);
  Snake* ghost = w.SpawnComputer({10, 0, 0}, 100);
  // Switched on after the spawn but before the snake is stepped to full size, so the pieces have
  // to follow the flag as it stands while the snake grows.
  ghost->isTransparent = true;
  w.StepUntilGrown(clear);
  w.StepUntilGrown(ghost);
  for (Piece* p : clear->snakePieces) EXPECT_EQ(p->spriteRenderer->color.a, 1.0f);
  for (Piece* p : ghost->snakePieces) EXPECT_EQ(p->spriteRenderer->color.a, 0.15f);
  // The head keeps its template's alpha either way.
  EXPECT_EQ(ghost->snakeHead->spriteRenderer->color.a, 1.0f);
  // Pieces wear entry (index mod length) of the snake's template.
  const std::vector<Color>& colors = ghost->GetColorTemplate()->colors;
  for (size_t i = 0; i < ghost->snakePieces.size(); ++i) {
    EXPECT_EQ(ghost->snakePieces[i]->spriteRenderer->color, Rgb(colors[i % colors.size()], 0.15f)) << i;
    // Sorting orders start at 1 and rise by one towards the tail: piece 0 has 1, piece 4 has 5.
    EXPECT_EQ(ghost->snakePieces[i]->spriteRenderer->sortingOrder, static_cast<int>(i) + 1) << i;
  }
}

TEST(SnakeColouringTest, ComputerSnakesNeverDrawTheLastTemplate) {
  // All ten templates look alike because only the drawn number matters. Valid indices are 0 to 9,
  // and 9 must never appear.
  std::vector<std::vector<Color>> ten(10, kJade);
  SnakeWorld w(SnakeWorldOptions().Templates(ten));
  std::set<int> drawn;
  std::vector<Snake*> snakes;
  w.scene.Build([&] {
    for (int i = 0; i < 300; ++i) snakes.push_back(w.scene.CreateGameObject("bare")->AddComponent<Snake>());
  });
  // No frame is stepped first: the number must already be drawn when Build returns.
  for (Snake* s : snakes) drawn.insert(s->colorTemplateNo);
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(SnakeColouringTest, PlayersSnakeIsCreatedWithTemplateSeven) {
  SnakeWorld w(SnakeWorldOptions().Templates({kEmber, kJade}));
  Snake* me = w.SpawnPlayer({0, 0, 0}, 60);
  w.StepUntilGrown(me);
  // Seven lies beyond the two templates of this world, and it still has to survive the drawing.
  // GetColorTemplate on a computer snake behaves differently: there an out-of-range number is
  // reset to 0.
  EXPECT_EQ(me->colorTemplateNo, 7);
  // Without a look preview it is drawn in the first template, its number left alone.
  EXPECT_EQ(me->snakeHead->spriteRenderer->color, kEmber[0]);
}

TEST(SnakeColouringTest, ApplySnakeColorRecoloursHeadAndPiecesFromTheSecond) {
  SnakeWorld w(SnakeWorldOptions().Templates({kEmber, kJade, kEmber}));
  Snake* s = w.SpawnComputer({0, 0, 0}, 100);
  w.StepUntilGrown(s);
  int now = s->colorTemplateNo;
  // The last of the three templates is never drawn, so the current number is 0 or 1 and this picks
  // the other one. Those two differ in colour, which makes the change visible.
  int other = now == 0 ? 1 : 0;
  // The same number changes nothing, not even a head coloured by hand.
  s->snakeHead->spriteRenderer->color = Color::black();
  s->ApplySnakeColor(now);
  EXPECT_EQ(s->snakeHead->spriteRenderer->color, Color::black());

  Color firstBefore = s->snakePieces[0]->spriteRenderer->color;
  s->ApplySnakeColor(other);
  EXPECT_EQ(s->colorTemplateNo, other);
  const std::vector<Color>& colors = w.templates[static_cast<size_t>(other)]->colors;
  EXPECT_EQ(s->snakeHead->spriteRenderer->color, colors[0]);
  EXPECT_EQ(s->snakePieces[0]->spriteRenderer->color, firstBefore);
  // Piece 0 is left out because it keeps its former colour. With kJade, piece 1 takes colors[1]
  // and piece 2 wraps back to colors[0].
  for (size_t i = 1; i < s->snakePieces.size(); ++i) {
    EXPECT_EQ(s->snakePieces[i]->spriteRenderer->color, colors[i % colors.size()]) << i;
  }
}

TEST(SnakeColouringTest, TemplateNumberOutOfRangeFallsBackToTheFirst) {
  SnakeWorld w(SnakeWorldOptions().Templates({kEmber, kJade, kEmber, kJade, kEmber}));
  Snake* s = w.SpawnComputer({0, 0, 0}, 60);
  // The valid indices are 0 to 4. Asking for the template also writes the corrected number back to
  // the snake.
  s->colorTemplateNo = 12;
  EXPECT_EQ(s->GetColorTemplate(), w.templates[0]);
  EXPECT_EQ(s->colorTemplateNo, 0);
}

TEST(SnakeColouringTest, WithoutAnyTemplateASnakeMakesItsOwn) {
  SnakeWorld w;
  Snake* s = w.SpawnComputer({0, 0, 0}, 60);
  w.StepUntilGrown(s);
  // The snake adds a template to its own list instead of leaving it empty, and that template
  // paints everything white.
  ASSERT_EQ(s->colorTemplates.size(), 1u);
  EXPECT_EQ(s->snakeHead->spriteRenderer->color, Color::white());
  for (Piece* p : s->snakePieces) EXPECT_EQ(p->spriteRenderer->color, Color::white());
  // The player without a look preview is drawn the same way rather than not at all.
  Snake* me = w.SpawnPlayer({20, 0, 0}, 60);
  w.StepUntilGrown(me);
  EXPECT_EQ(me->snakeHead->spriteRenderer->color, Color::white());
}

TEST(SnakeColouringTest, ComputerSnakeGetsARandomMaskHalfASecondAfterItComesIn) {
  SnakeWorld w(SnakeWorldOptions().Templates({kEmber, kJade}).Masks(73));
  Snake* masked = w.SpawnComputer({-10, 0, 0}, 60);
  Snake* plain = w.SpawnComputer({10, 0, 0}, 60);
  plain->hasNoMask = true;
  // The two steps bracket the half second: nothing is worn at 0.45 s, and a mask is on by 0.55 s.
  // A curMaskNo of -1 means no mask.
  w.StepSeconds(0.45f);
  EXPECT_EQ(masked->curMaskNo, -1);
  w.StepSeconds(0.1f);
  EXPECT_GE(masked->curMaskNo, 0);
  EXPECT_LT(masked->curMaskNo, 73);
  EXPECT_EQ(plain->curMaskNo, -1);
  EXPECT_TRUE(plain->GetComponent<MaskScript>()->Eyes->activeSelf());
}

TEST(SnakeColouringTest, PlayerWearsTheStoredMask) {
  SnakeWorld w(SnakeWorldOptions().Masks(73));
  PlayerPrefs::SetInt("PlayerMask", 5);
  Snake* me = w.SpawnPlayer({0, 0, 0}, 60);
  // Read straight after the spawn, without the half-second wait that a computer snake's mask
  // needs.
  EXPECT_EQ(me->curMaskNo, 5);
  MaskScript* masks = me->GetComponent<MaskScript>();
  EXPECT_TRUE(masks->Mask->activeSelf());
  EXPECT_EQ(masks->Mask->GetComponent<SpriteRenderer>()->sprite, "mask_5");
}

TEST(SnakeColouringTest, ASnakeTakenBackBeforeItsLookIsSetDoesNotSetItLater) {
  SnakeWorld w(SnakeWorldOptions().Templates({kEmber, kJade}).Masks(73));
  Snake* s = w.SpawnComputer({0, 0, 0}, 60);
  w.StepSeconds(0.2f);
  s->gameObject()->SetActive(false);  // back to the pool within the 0.5 s
  // Counted after the deactivation, so only lines logged later can fail the test. The following
  // second runs well past the moment the look was due.
  size_t errors = w.log.size();
  w.StepSeconds(1.0f);
  EXPECT_EQ(s->curMaskNo, -1);
  EXPECT_EQ(w.log.size(), errors);  // nothing tried to start on the inactive snake
}

}  // namespace
}  // namespace wl
