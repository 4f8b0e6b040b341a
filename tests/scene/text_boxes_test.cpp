// Where a long name can go: every text of the scoreboard, the player's own row, the game-over
// card and the points panel is one line, which the front end cuts to its box by measured
// width with an ellipsis, and each box keeps inside its panel and off its neighbours', so a
// name of twenty W or "antonio demaciado" ends in "…" instead of running over the scores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "population/population.h"
#include "population/scoreboard_highlight.h"
#include "scene/run_card.h"
#include "support/scenario.h"

namespace wl {
namespace {

Rect Box(const Text* t) { return t->rectTransform()->canvasRect(); }

bool Inside(const Rect& inner, const Rect& outer) { return Rect::Intersect(inner, outer) == inner; }

bool Apart(const Rect& a, const Rect& b) {
  const Rect o = Rect::Intersect(a, b);
  return o.width <= 0.0f || o.height <= 0.0f;
}

// The panel a cell is laid out on: its parent's rect.
Rect PanelOf(const Text* t) { return t->rectTransform()->parentRect()->canvasRect(); }

TEST(TextBoxesTest, BoardRowsAreOneLineEachAndANameEndsWhereItsScoreBegins) {
  Scenario s;
  const Population* population = s.objects().match.population;
  ASSERT_FALSE(population->nameText.empty());
  for (size_t i = 0; i < population->nameText.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const Text* name = population->nameText[i];
    const Text* score = population->scoreText[i];
    EXPECT_FALSE(name->wrap);
    EXPECT_FALSE(score->wrap);
    EXPECT_TRUE(Apart(Box(name), Box(score)));
    EXPECT_TRUE(Inside(Box(name), PanelOf(name)));
    EXPECT_TRUE(Inside(Box(score), PanelOf(score)));
  }
  const ScoreboardHighlight* highlight = GameManager::instance->scoreboardCanvas->GetComponent<ScoreboardHighlight>();
  ASSERT_NE(highlight, nullptr);
  for (const Text* t : {highlight->ownPlace, highlight->ownName, highlight->ownScore}) {
    EXPECT_FALSE(t->wrap) << t->gameObject()->name;
    EXPECT_TRUE(Inside(Box(t), PanelOf(t))) << t->gameObject()->name;
  }
  EXPECT_TRUE(Apart(Box(highlight->ownName), Box(highlight->ownScore)));
  EXPECT_TRUE(Apart(Box(highlight->ownPlace), Box(highlight->ownName)));
}

TEST(TextBoxesTest, TheCardsLinesAreOneLineEachInsideTheCardAndApart) {
  Scenario s;
  GameManager* gm = GameManager::instance;
  const RunCard* card = s.objects().match.matchCanvas->GetComponent<RunCard>();
  ASSERT_NE(card, nullptr);
  const std::vector<const Text*> values = {card->rank, card->kills, card->survival, card->timeFirst};
  std::vector<const Text*> lines = values;
  lines.push_back(card->cause);
  lines.push_back(gm->GameOverLenghtText);
  const Rect cardRect = card->cause->rectTransform()->parentRect()->canvasRect();
  for (const Text* t : lines) {
    EXPECT_FALSE(t->wrap) << t->gameObject()->name;
    EXPECT_TRUE(Inside(Box(t), cardRect)) << t->gameObject()->name;
  }
  for (size_t i = 0; i + 1 < values.size(); ++i) EXPECT_TRUE(Apart(Box(values[i]), Box(values[i + 1])));
  EXPECT_FALSE(gm->InGameLenghtText->wrap);
  EXPECT_TRUE(Inside(Box(gm->InGameLenghtText), PanelOf(gm->InGameLenghtText)));
}

}  // namespace
}  // namespace wl
