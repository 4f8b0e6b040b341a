// The statistics panel and the leaderboard after runs: both count the snake's length as the
// game-over card shows it. The leaderboard lists the length at every game over; the panel keeps
// the length each run ended with, a run ending when its game over is left (or the program quits
// on it), a continue carrying it on. Each screen says which it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/services_config.h"
#include "desktop/desktop_player.h"
#include "match/game_manager.h"
#include "match/player_stats_manager.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/local_game_services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progress/player_stats_panel.h"
#include "snake/snake.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool On(const GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

class StatsLeaderboardTest : public ::testing::Test {
 protected:
  StatsLeaderboardTest() { GameServices::Install(&services); }
  ~StatsLeaderboardTest() override { GameServices::Install(nullptr); }
  void SetUp() override {
    gm = GameManager::instance;
    ASSERT_TRUE(s.StepUntilMenu());
    s.StepFrames(2);  // the menu signs in
    ASSERT_TRUE(services.IsSignedIn());
  }
  // A match from `points`, ended by a death: the game-over card's length.
  int32_t PlayAndDie(int32_t points) {
    gm->lastSnakePoints = points;
    gm->OnPlayButton();
    EXPECT_TRUE(s.StepUntil([] { return Snake::player->isLoaded; }, 600));
    return Die();
  }
  int32_t Die() {
    s.StepSeconds(0.5f);
    Snake::player->DeathRoutine();
    EXPECT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 600));
    s.StepFrame();
    cards.push_back(std::stoi(gm->GameOverLenghtText->text));
    return cards.back();
  }
  void Home() {
    gm->OnGameOverPlayButton();
    ASSERT_TRUE(s.StepUntil([&] { return On(gm->mainMenuCanvas) && !On(gm->loadingGUI); }, 600));
  }
  std::vector<int64_t> Board() const {
    std::vector<int64_t> scores;
    const auto found = services.profile().boards.find(gm->leaderboard);
    if (found == services.profile().boards.end()) return scores;
    for (const GameServices::ScoreEntry& e : found->second) scores.push_back(e.score);
    return scores;
  }
  int32_t StoredBest() const { return PlayerPrefs::GetInt(PlayerStatsManager::KEY_BEST_SCORE, -1); }
  int32_t StoredLast() const { return PlayerPrefs::GetInt(PlayerStatsManager::KEY_LAST_SCORE, -1); }
  std::string Shown(const char* label) {
    const GameObject* o = s.scene().Find(label);
    const Text* text = o != nullptr ? o->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text : std::string("no label ") + label;
  }

  LocalGameServices services{LocalServicesConfig("")};
  Scenario s{ReturningPlayer()};
  GameManager* gm = nullptr;
  std::vector<int32_t> cards;  // every game-over card's length, in order
};

TEST_F(StatsLeaderboardTest, AfterRunsTheBestAndLastLengthsAreTheLeaderboardsAndTheCardsAndNamedSo) {
  for (const int32_t start : {300, 520, 410}) {
    PlayAndDie(start);
    Home();
  }
  const std::vector<int64_t> board = Board();
  ASSERT_EQ(board.size(), 3u);
  EXPECT_EQ(board.front(), *std::max_element(cards.begin(), cards.end()));
  EXPECT_EQ(StoredBest(), board.front()) << "the statistics' best is the leaderboard's top";
  EXPECT_EQ(StoredLast(), cards.back()) << "the last run's is its game-over card's";
  s.objects().menu.statsButton->onClick.Invoke();
  s.StepFrame();
  EXPECT_EQ(Shown("LengthBest"), std::to_string(board.front()));
  EXPECT_EQ(Shown("LengthCaption"), "Final length");
  s.objects().match.statsPanel->gameObject()->SetActive(false);
  s.objects().leaderboardButton->onClick.Invoke();
  s.StepFrames(2);
  EXPECT_EQ(Shown("Score0"), std::to_string(board.front())) << "the leaderboard's top row";
  EXPECT_EQ(Shown("ScoreHead"), "LENGTH AT GAME OVER");
}

TEST_F(StatsLeaderboardTest, AContinuedRunPostsEachGameOverButCountsOnceWithTheLengthItEndedWith) {
  const int32_t first = PlayAndDie(640);
  gm->lastSnakePoints = 200;  // the length at the snake's last contact, which a continue brings back
  s.scene().Find("ContinueButton")->GetComponent<Button>()->onClick.Invoke();
  ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive; }, 60 * 10)) << "the rewarded continue";
  ASSERT_TRUE(s.StepUntil([] { return Snake::player->isLoaded; }, 600));
  const int32_t second = Die();
  Home();
  const std::vector<int64_t> board = Board();
  EXPECT_NE(std::find(board.begin(), board.end(), first), board.end()) << "every game over is posted";
  EXPECT_NE(std::find(board.begin(), board.end(), second), board.end());
  EXPECT_LT(second, first);
  EXPECT_EQ(StoredLast(), second) << "one run, ended with the second card's length";
  EXPECT_EQ(StoredBest(), second);
}

TEST_F(StatsLeaderboardTest, QuittingOnTheGameOverCardStillCountsTheRunTheLeaderboardGot) {
  PlayAndDie(300);
  Home();
  const int32_t length = PlayAndDie(700);
  ASSERT_EQ(Board().front(), length);
  s.scene().Quit();  // the window closed on the card
  EXPECT_EQ(StoredLast(), length);
  EXPECT_EQ(StoredBest(), length) << "the leaderboard's top and the statistics' best part";
  EXPECT_FALSE(gm->isPlayerActive);
}

}  // namespace
}  // namespace wl
