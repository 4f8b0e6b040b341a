// The match's scoreboard on a tall screen: three rows, a shorter panel and the player's own
// row right under it, which also gives the player's place while the player ranks in a row
// the short board leaves out.
#include "population/compact_scoreboard.h"

#include <gtest/gtest.h>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "population/population.h"
#include "population/scoreboard_highlight.h"
#include "snake/snake.h"
#include "support/scenario.h"

namespace wl {
namespace {

struct BoardCase {
  int width, height;
  int rowsShown;
};

class CompactScoreboardTest : public ::testing::TestWithParam<BoardCase> {
 protected:
  void SetUp() override { Screen::SetSize(GetParam().width, GetParam().height); }
  void TearDown() override { Screen::SetSize(1920, 1080); }
};

int RowsShown(const Population& population) {
  int n = 0;
  for (const Text* name : population.nameText) n += name->gameObject()->activeInHierarchy() ? 1 : 0;
  return n;
}

TEST_P(CompactScoreboardTest, ATallScreenShowsTheFirstRowsAndThePlayersPlaceUnderThem) {
  Scenario s;
  ASSERT_TRUE(s.StepUntilMenu());
  s.StepSeconds(4.0f);  // the biggest snakes are in
  Snake* player = s.StartMatch();
  ASSERT_NE(player, nullptr);
  GameObject* board = GameManager::instance->scoreboardCanvas;
  auto* highlight = board->GetComponent<ScoreboardHighlight>();
  const auto* compact = board->GetComponent<CompactScoreboard>();
  ASSERT_NE(compact, nullptr);
  // Fourth: behind the 25000, 6000 and 6000 of the first waves, ahead of the 4000s.
  player->points = 4500;
  s.StepSeconds(1.0f);
  ASSERT_EQ(ScoreboardHighlight::PlayerPlace(), 4);
  EXPECT_EQ(RowsShown(*Population::instance), GetParam().rowsShown);
  EXPECT_EQ(compact->compact(), GetParam().rowsShown < s.tuning().scoreboardRows);
  const bool onTheBoard = GetParam().rowsShown >= 4;
  EXPECT_EQ(highlight->ownRow->activeSelf(), !onTheBoard) << "the player's place shows once, on the board or under it";
  if (!onTheBoard) {
    EXPECT_EQ(highlight->ownPlace->text, "4");
    const Rect panel = compact->panel->canvasRect(), own = compact->ownRow->canvasRect();
    EXPECT_GT(panel.y, own.y + own.height) << "the own row lies under the panel";
    EXPECT_LT(panel.y - (own.y + own.height), 30.0f) << "right under it";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CompactScoreboardTest,
                         ::testing::Values(BoardCase{1170, 2532, 3}, BoardCase{600, 1000, 3}, BoardCase{1280, 720, 8},
                                           BoardCase{2560, 1080, 8}, BoardCase{1024, 1024, 8}));

}  // namespace
}  // namespace wl
