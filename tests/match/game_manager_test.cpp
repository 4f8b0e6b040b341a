/*
 * Drives GameManager through whole runs in a Scenario: from the menu into play, through death to
 * the game-over screen, and on to a replay or home. A fake services backend records sign-ins and
 * scores. The fixture waits for the main menu and then resets the sign-in state, so each test
 * begins signed out. Other tests call GameManager's button handlers and DestroySnake directly and
 * look at the canvases, the population, the pool and the stored preferences that result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_services.h"
#include "platform/ui/image.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool On(const GameObject* o) { return o != nullptr && o->activeSelf(); }

// A platform that answers at once and remembers what it was asked.
class FakeServices : public GameServices::Backend {
 public:
  bool signedIn = false;
  int signIns = 0;
  std::vector<int64_t> scores;
  std::vector<std::string> boards;
  bool IsSignedIn() const override { return signedIn; }
  void SignIn(GameServices::Completion done) override {
    ++signIns;
    // Set before the completion runs, so a callback that asks IsSignedIn already gets true.
    signedIn = true;
    done(true);
  }
  void ReportScore(int64_t score, const std::string& id, GameServices::Completion done) override {
    scores.push_back(score);
    boards.push_back(id);
    done(true);
  }
  void ReportAchievementProgress(const std::string&, double, GameServices::Completion done) override { done(false); }
  void ShowAchievements() override {}
  void ShowLeaderboard() override {}
};

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Scenario member is already constructed here, but the stepping to the menu comes after
    // this line, so a sign-in made during those frames reaches the fake.
    GameServices::Install(&services);
    ASSERT_NE(GameManager::instance, nullptr);
    gm = GameManager::instance;
    ASSERT_TRUE(s.StepUntil([&] { return On(gm->mainMenuCanvas); }, 60 * 20));
    // The start-up sign-in has been and gone: each test starts signed out, with no sign-in counted.
    services.signedIn = false;
    services.signIns = 0;
  }
  // Runs before the fixture's members are destroyed, so GameServices does not keep a pointer to a
  // dead backend.
  void TearDown() override { GameServices::Install(nullptr); }

  // Starts a match, gives the player a score and kills it, returning once the game-over screen
  // shows. A failed ASSERT leaves only this helper, and the calling test carries on.
  void PlayAndDieWith(int32_t points) {
    gm->OnPlayButton();
    ASSERT_TRUE(s.StepUntil([&] { return Snake::player->isLoaded; }, 120));
    Snake::player->points = points;
    Snake::player->DeathRoutine();
    ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 120));
  }
  void Replay() {
    gm->OnReplayButtonPressed();
    ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive; }, 200));
  }

  // Declared before the Scenario so that it is destroyed after it, since members are destroyed in
  // reverse order.
  FakeServices services;
  Scenario s;
  GameManager* gm = nullptr;
};

TEST_F(GameManagerTest, AGameOverWhileSignedOutSignsInAndOnlyTheNextSendsItsOwnScore) {
  PlayAndDieWith(640);
  EXPECT_EQ(services.signIns, 1);
  // The sign-in succeeds at once, but the 640 that prompted it is not sent afterwards. The second
  // run then sends 820 alone and needs no further sign-in.
  EXPECT_TRUE(services.scores.empty());
  Replay();
  Snake::player->points = 820;
  Snake::player->DeathRoutine();
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 120));
  EXPECT_EQ(services.scores, (std::vector<int64_t>{820}));
  EXPECT_EQ(services.boards, (std::vector<std::string>{gm->leaderboard}));
  EXPECT_EQ(services.signIns, 1);
}

TEST_F(GameManagerTest, DestroySnakeOutsideTheDuelTakesTheSnakeOutOfThePopulationAndBackToThePool) {
  gm->DestroySnake(nullptr);  // nothing to do
  Population* population = Population::instance;
  SnakeManager* pool = SnakeManager::instance;
  ASSERT_FALSE(population->allSnakes.empty());
  Snake* snake = population->allSnakes.front();
  // Taken before the call, because the check is that the pool's idle list grows by exactly one.
  const size_t idle = pool->notUsedSnakes.size();
  gm->DestroySnake(snake);
  EXPECT_EQ(std::count(population->allSnakes.begin(), population->allSnakes.end(), snake), 0);
  EXPECT_EQ(pool->notUsedSnakes.size(), idle + 1);
  EXPECT_FALSE(snake->gameObject()->activeSelf());
}

TEST_F(GameManagerTest, DestroySnakeInTheDuelZeroesThePointsAndKeepsTheSnakeListed) {
  Population* population = Population::instance;
  Snake* snake = population->allSnakes.front();
  snake->points = 900;
  // The flag is on only around the call, so the rest of the scene never runs in duel mode.
  gm->isDuelModeOn = true;
  gm->DestroySnake(snake);
  gm->isDuelModeOn = false;
  EXPECT_EQ(snake->points, 0);
  EXPECT_EQ(std::count(population->allSnakes.begin(), population->allSnakes.end(), snake), 1);
  EXPECT_FALSE(snake->gameObject()->activeSelf());
}

TEST_F(GameManagerTest, DyingWhileCrownedAddsTheCrownedStretchToTheRun) {
  gm->OnPlayButton();
  ASSERT_TRUE(s.StepUntil([&] { return Snake::player->isLoaded; }, 120));
  Snake::player->points = 100000;  // leads at the next refresh
  ASSERT_TRUE(s.StepUntil([&] { return gm->_isTopOneTrackingEnabled; }, 30));
  // Read from the scenario's own clock when tracking starts, to give an independent measure of the
  // crowned time. The tolerance of 0.05 s leaves room for a few frames between the events and
  // these readings.
  const int64_t crowned = s.clock().NowTicks();
  s.StepSeconds(4.0f);
  Snake::player->DeathRoutine();
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 120));
  EXPECT_FALSE(gm->_isTopOneTrackingEnabled);
  EXPECT_NEAR(static_cast<double>(gm->TopOneTimeTicks), static_cast<double>(s.clock().NowTicks() - crowned),
              0.05 * kTicksPerSecond);
  // The game-over screen does not count: the dead player is crowned by nobody's list.
  s.StepSeconds(2.0f);
  EXPECT_FALSE(gm->_isTopOneTrackingEnabled);
  gm->OnReplayButtonPressed();
  // The time is stored as a decimal string of ticks. Leaving the game-over screen writes it and
  // then sets the running total to zero for the next run.
  EXPECT_GT(std::stoll(PlayerPrefs::GetString("KEY_LAST_TOP")), 4 * kTicksPerSecond);
  EXPECT_EQ(gm->TopOneTimeTicks, 0);
}

TEST_F(GameManagerTest, ARunThatNeverWoreTheCrownStoresZeroTimeFirst) {
  PlayAndDieWith(60);
  gm->OnGameOverPlayButton();
  // The default "missing" tells a stored zero apart from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetString("KEY_LAST_TOP", "missing"), "0");
}

TEST_F(GameManagerTest, LookScreensMoveTheLookBoardAndSwitchItsBackground) {
  auto* background = gm->snakeLooknFellBoard->GetComponent<Image>();
  ASSERT_NE(background, nullptr) << "the board's backdrop";
  // Distinctive values, so that the board can only match them by having been moved and scaled for
  // the look screens.
  gm->snakeLooknFeel_SkinsPos = {300, 40, 0};
  gm->snakeLooknFeel_SkinsScale = {1.4f, 1.4f, 1.0f};
  gm->OnSkinsClick();
  EXPECT_FALSE(On(gm->mainMenuCanvas));
  EXPECT_TRUE(On(gm->maskCanvas));
  EXPECT_TRUE(On(gm->skinsCanvas));
  EXPECT_FALSE(background->enabled());
  EXPECT_EQ(gm->snakeLooknFellBoard->transform()->localScale(), (Vector3{1.4f, 1.4f, 1.0f}));
  EXPECT_EQ(gm->snakeLooknFellBoard->transform()->localPosition(), (Vector3{300, 40, 0}));
  // The mask canvas serves both look screens: it stays on while only the skins canvas is switched
  // off.
  gm->onMaskClick();
  EXPECT_FALSE(On(gm->skinsCanvas));
  EXPECT_TRUE(On(gm->maskCanvas));
  gm->GoToHome();
  EXPECT_TRUE(On(gm->mainMenuCanvas));
  EXPECT_FALSE(On(gm->maskCanvas));
  EXPECT_TRUE(background->enabled());
  EXPECT_EQ(gm->snakeLooknFellBoard->transform()->localScale(), gm->snakeLooknFeel_DefaultScale);
}

TEST_F(GameManagerTest, TheReviewDialogWalksItsPanelsAndHidesTheThanksAfterThreeSeconds) {
  gm->DB1->SetActive(true);
  gm->OnReviewNo();
  EXPECT_FALSE(On(gm->DB1));
  EXPECT_TRUE(On(gm->DB3));
  gm->OnReviewSend();
  EXPECT_FALSE(On(gm->DB3));
  EXPECT_TRUE(On(gm->DB4));
  // 2.9 s and then 0.2 s more bracket the three-second limit from both sides.
  s.StepSeconds(2.9f);
  EXPECT_TRUE(On(gm->DB4));
  s.StepSeconds(0.2f);
  EXPECT_FALSE(On(gm->DB4));
  // Both answers start from the first panel, so it is shown again to try the other branch: yes
  // leads to DB2, where no led to DB3.
  gm->DB1->SetActive(true);
  gm->OnReviewYes();
  EXPECT_TRUE(On(gm->DB2));
  gm->OnGiveReview();
  EXPECT_FALSE(On(gm->DB2));
}

}  // namespace
}  // namespace wl
