/*
 * Ranks bare snakes with hand-set points and reads the outcome from the text rows, the crowns and
 * the leader's name. The fixture supplies a population with three ordinary rows and one duel row,
 * a game manager and a manual clock; Add enters the snakes, then UpdateScoreBoard or FixedUpdate
 * ranks them. Ranking goes by name, and outside the duel it needs six snakes, so the tests fill up
 * the field with low scorers. The leader's name is kept from one refresh to the next, so the order
 * of the refreshes within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "match/game_manager.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "population/population.h"
#include "snake/snake.h"

namespace wl {
namespace {

// Snakes that are never activated: only their name, points and crown take part in ranking.
class ScoreboardTest : public ::testing::Test {
 protected:
  ScoreboardTest() {
    Clock::Install(&clock);
    scene.Build([&] {
      gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
      population = scene.CreateGameObject("Population")->AddComponent<Population>();
      for (int i = 0; i < 3; ++i) {
        population->nameText.push_back(scene.CreateGameObject("Name")->AddComponent<Text>());
        population->scoreText.push_back(scene.CreateGameObject("Score")->AddComponent<Text>());
      }
      // A single duel row is enough to tell the duel's columns from the ordinary ones.
      population->nameTextDuel.push_back(scene.CreateGameObject("DuelName")->AddComponent<Text>());
      population->scoreTextDuel.push_back(scene.CreateGameObject("DuelScore")->AddComponent<Text>());
    });
  }
  // Snake::player and the installed clock are global and would outlast the fixture. This body runs
  // before the members are destroyed, so neither is left pointing at an object that is gone.
  ~ScoreboardTest() override {
    Snake::player = nullptr;
    Clock::Install(nullptr);
  }

  // The root is switched off before the snake component goes on, so the snake is never activated.
  // The crown starts hidden, so that a visible one must come from the ranking or from the test
  // itself. AddSnake comes last, when points and crown are in place. The scene owns the returned
  // snake.
  Snake* Add(const std::string& name, int points, bool isPlayer = false) {
    GameObject* root = scene.CreateGameObject(name);
    root->SetActive(false);
    Snake* s = root->AddComponent<Snake>();
    s->points = points;
    s->isPlayer = isPlayer;
    s->crownObject = scene.CreateGameObject("Crown", root->transform());
    s->crownObject->SetActive(false);
    population->AddSnake(s, name);
    return s;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (Text* t : population->nameText) out.push_back(t->text);
    return out;
  }
  std::vector<std::string> Scores() const {
    std::vector<std::string> out;
    for (Text* t : population->scoreText) out.push_back(t->text);
    return out;
  }
  static bool Crowned(const Snake* s) { return s->crownObject->activeSelf(); }

  ManualClock clock{1'000'000'000};
  Scene scene;
  GameManager* gm = nullptr;
  Population* population = nullptr;
};

TEST_F(ScoreboardTest, OutsideTheDuelNothingIsShownBeforeSixSnakes) {
  // This snake and the four below make five, one short of the six needed.
  Snake* leader = Add("a", 500);
  for (int i = 0; i < 4; ++i) Add("b" + std::to_string(i), 10 + i);
  population->UpdateScoreBoard();
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "", ""}));
  EXPECT_FALSE(Crowned(leader));
  EXPECT_EQ(population->topperName, "none");

  // The sixth snake opens the board. The rows go to 500, 20 and then 13, the best of the fillers'
  // 10 to 13.
  Add("c", 20);
  population->UpdateScoreBoard();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "b3"}));
  EXPECT_EQ(Scores(), (std::vector<std::string>{"500", "20", "13"}));
  EXPECT_TRUE(Crowned(leader));
  EXPECT_EQ(population->topperName, "a");
}

TEST_F(ScoreboardTest, TheDuelRanksAnyNumberOfSnakesInItsOwnColumns) {
  gm->isDuelModeOn = true;
  Snake* bot = Add("bot", 70);
  Add("You", 40);
  population->UpdateScoreBoard();
  EXPECT_EQ(population->nameTextDuel[0]->text, "bot");
  EXPECT_EQ(population->scoreTextDuel[0]->text, "70");
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "", ""}));
  EXPECT_TRUE(Crowned(bot));
}

TEST_F(ScoreboardTest, DuplicateNamesAreRankedOnceAndCrownedTogether) {
  Snake* first = Add("viper", 900);
  Snake* second = Add("viper", 30000);  // a later snake of that name is left out of the ranking
  for (int i = 0; i < 4; ++i) Add("s" + std::to_string(i), 100 + i);
  population->UpdateScoreBoard();
  EXPECT_EQ(Names(), (std::vector<std::string>{"viper", "s3", "s2"}));
  EXPECT_EQ(Scores(), (std::vector<std::string>{"900", "103", "102"}));
  // The crown is matched by name, so the second viper wears one too, although its 30000 points
  // counted for nothing.
  EXPECT_TRUE(Crowned(first));
  EXPECT_TRUE(Crowned(second));
}

TEST_F(ScoreboardTest, PointsArePlainIntegersWithoutSeparators) {
  Add("big", 25000);
  Add("huge", 1234567);
  // The fillers get -3, -2, -1 and 0, so the third row goes to s3, whose zero must be printed and
  // not left blank.
  for (int i = 0; i < 4; ++i) Add("s" + std::to_string(i), -3 + i);
  population->UpdateScoreBoard();
  EXPECT_EQ(Scores(), (std::vector<std::string>{"1234567", "25000", "0"}));
}

TEST_F(ScoreboardTest, FewerNamesThanRowsFillsTheTopRowsAndEmptiesTheRest) {
  // Left over from the last match: a snake that has gone, shown above everyone.
  population->nameText[2]->text = "gone";
  population->scoreText[2]->text = "9000";
  // The points run from 0 to 500 in turn under two names. The first "even" has 0 and the first
  // "odd" 100; the later ones, up to 500, are left out as duplicates. Two ranked names remain for
  // three rows.
  for (int i = 0; i < 6; ++i) Add(i % 2 == 0 ? "even" : "odd", 100 * i);
  population->UpdateScoreBoard();
  EXPECT_EQ(Names(), (std::vector<std::string>{"odd", "even", ""}));
  EXPECT_EQ(Scores(), (std::vector<std::string>{"100", "0", ""}));
  EXPECT_EQ(population->topperName, "odd");
}

TEST_F(ScoreboardTest, ThePlacesOfTheLastRefreshAreKeptForTheRowsNotShown) {
  Snake* you = Add("You", 150, true);
  for (int i = 0; i < 5; ++i) Add("s" + std::to_string(i), 100 * i);  // 0 .. 400
  Add("s4", 10000);                                                   // a second "s4": ranked once, as the first one
  population->UpdateScoreBoard();
  int32_t points = 0;
  EXPECT_EQ(population->RankOf("You", &points), 4);  // under 400, 300 and 200
  EXPECT_EQ(points, 150);
  EXPECT_EQ(population->RankOf("s4"), 1);
  // Places count from 1, so 0 is free to mean that the name is not in the ranking.
  EXPECT_EQ(population->RankOf("nobody"), 0);
  you->points = 100000;  // until the next refresh the ranking stands as the board shows it
  EXPECT_EQ(population->RankOf("You"), 4);
  population->UpdateScoreBoard();
  EXPECT_EQ(population->RankOf("You"), 1);
}

TEST_F(ScoreboardTest, NoRowsMeansNoLeaderIsComputed) {
  population->nameText.clear();
  population->scoreText.clear();
  Snake* leader = Add("a", 500);
  // With these there are six snakes, so it is the lack of rows and not the lack of snakes that
  // stops the ranking.
  for (int i = 0; i < 5; ++i) Add("b" + std::to_string(i), i);
  population->UpdateScoreBoard();
  EXPECT_EQ(population->topperName, "none");
  EXPECT_FALSE(Crowned(leader));
}

TEST_F(ScoreboardTest, TheCrownMovesOnlyOnAChangeOfLeader) {
  Snake* a = Add("a", 500);
  Snake* b = Add("b", 400);
  for (int i = 0; i < 4; ++i) Add("s" + std::to_string(i), i);
  population->UpdateScoreBoard();
  ASSERT_TRUE(Crowned(a));

  // Someone outside took the crown off; with the same leader the refresh leaves crowns alone.
  a->crownObject->SetActive(false);
  b->crownObject->SetActive(true);
  population->UpdateScoreBoard();
  EXPECT_FALSE(Crowned(a));
  EXPECT_TRUE(Crowned(b));

  b->points = 600;
  population->UpdateScoreBoard();
  EXPECT_EQ(population->topperName, "b");
  EXPECT_EQ(population->lastTopperName, "b");  // both names agree after a crowning
  EXPECT_TRUE(Crowned(b));
  EXPECT_FALSE(Crowned(a));
}

TEST_F(ScoreboardTest, TheBoardRefreshesEveryTenthPhysicsStepWhileSnakesPlay) {
  population->FixedUpdate();  // no snakes: the counter stands still
  EXPECT_EQ(population->updateScoreFrequency, 0);
  Snake* a = Add("a", 10);
  for (int i = 0; i < 5; ++i) Add("s" + std::to_string(i), i);
  population->FixedUpdate();  // step 0 refreshes
  EXPECT_EQ(Names()[0], "a");
  // From now on this snake belongs at the bottom, yet steps 1 to 9 leave the old board standing.
  // Step 10 refreshes it and puts s4, with 4 points, on top.
  a->points = -100;
  for (int i = 1; i < 10; ++i) population->FixedUpdate();
  EXPECT_EQ(Names()[0], "a");
  population->FixedUpdate();  // step 10
  EXPECT_EQ(Names()[0], "s4");
  // Steps 0 to 10 are eleven counted calls; the first call, made without snakes, is not among
  // them.
  EXPECT_EQ(population->updateScoreFrequency, 11);
}

TEST_F(ScoreboardTest, TimeFirstIsCountedFromThePlayersCrown) {
  Snake* you = Add("You", 100, true);
  Snake* rival = Add("rival", 200);
  for (int i = 0; i < 4; ++i) Add("s" + std::to_string(i), i);
  population->UpdateScoreBoard();  // the rival leads: the player's clock does not run
  EXPECT_FALSE(gm->_isTopOneTrackingEnabled);

  you->points = 300;
  population->UpdateScoreBoard();
  EXPECT_TRUE(gm->_isTopOneTrackingEnabled);
  clock.AdvanceSeconds(12.0);
  // Losing the lead ends the count and books the time since the crowning. Only the manual clock
  // has moved, so the span is exactly 12 seconds.
  rival->points = 400;
  population->UpdateScoreBoard();
  EXPECT_FALSE(gm->_isTopOneTrackingEnabled);
  EXPECT_EQ(gm->TopOneTimeTicks, 12 * kTicksPerSecond);
}

}  // namespace
}  // namespace wl
