/*
 * Steps a built game scene frame by frame and checks what the game manager shows, stores and
 * resets when a match starts, ends, is replayed, continued or left for the menu. MatchFlowTest
 * waits for the menu first; its tests then start a match with Play, often end it with Die, and
 * call the button handlers directly. Emptying the arena is a routine spread over frames, so the
 * number of StepFrame calls between a handler and its checks matters. EmptyArenaTest repeats that
 * routine without computer snakes, and StartupTest seeds the preferences before the scene is
 * built, because the first frame already acts on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/is_manager.h"
#include "food/food.h"
#include "food/food_manager.h"
#include "match/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "population/population.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

// Null counts as off, so a check that something is on also proves that the object exists.
bool On(const GameObject* o) { return o != nullptr && o->activeSelf(); }

// A match in progress on a filled arena: the player's snake plays from the menu on.
class MatchFlowTest : public ::testing::Test {
 protected:
  // The scenario is a member and is therefore built before this runs, which is why the instances
  // can be read here. The menu gets 1200 frames, 20 s at 60 frames a second, to appear.
  void SetUp() override {
    ASSERT_NE(GameManager::instance, nullptr) << "the match objects are not in the game scene";
    gm = GameManager::instance;
    pool = SnakeManager::instance;
    population = Population::instance;
    ASSERT_TRUE(s.StepUntil([&] { return On(gm->mainMenuCanvas); }, 60 * 20));
  }

  // The start time is taken before the button call, so the 3 s of the home control count from the
  // call and not from the later frame in which the snake has loaded.
  void Play() {
    startedAt = Time::timeAsDouble();
    gm->OnPlayButton();
    ASSERT_TRUE(s.StepUntil([&] { return Snake::player != nullptr && Snake::player->isLoaded; }, 120));
  }
  // Kills the player's snake and waits for the game-over screen.
  void Die() {
    // The routine is called directly, so no collision has to be staged. The game-over screen comes
    // some frames later, hence the wait.
    Snake::player->DeathRoutine();
    ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 120));
  }
  void ExpectInMatch() {
    EXPECT_TRUE(On(gm->InGameCanvas));
    EXPECT_TRUE(On(gm->InGameJoystickCanvas));
    EXPECT_TRUE(On(gm->scoreboardCanvas));
    EXPECT_FALSE(On(gm->mainMenuCanvas));
    EXPECT_FALSE(On(gm->snakeLooknFellBoard));
    EXPECT_FALSE(On(gm->gameOverCanvas));
    EXPECT_TRUE(gm->isPlayerActive);
    EXPECT_TRUE(On(gm->playerSnake));
  }
  // The home control is hidden for the first 3 s of the match that started at `startedAt`.
  void ExpectHomeControlFromThreeSeconds(double startedAt) {
    // The elapsed time must still be short of the first sample, or the hidden state could no
    // longer be observed. For a start at 10.0 s the control is sampled at 12.95 s, still hidden,
    // and at 13.05 s, shown; the 0.05 s on each side is three frames, enough to absorb frame
    // rounding.
    ASSERT_LT(Time::timeAsDouble() - startedAt, 2.9);
    EXPECT_FALSE(On(gm->inGameJoystickHomeButton));
    s.StepUntil([&] { return Time::timeAsDouble() - startedAt >= 2.95; }, 400);
    EXPECT_FALSE(On(gm->inGameJoystickHomeButton));
    s.StepUntil([&] { return Time::timeAsDouble() - startedAt >= 3.05; }, 400);
    EXPECT_TRUE(On(gm->inGameJoystickHomeButton));
  }
  // Steps while the arena is torn down, checking that one snake in use leaves per frame.
  void ExpectOneSnakePerFrameUntilEmpty() {
    // Must be called right after the handler that starts the teardown, before any other step. At
    // least two snakes are required, since with one the limit of one per frame could not be
    // broken.
    size_t before = pool->usedSnakes.size();
    ASSERT_GT(before, 1u);
    s.StepFrame();  // the routine's first wait
    // The guard ends the loop after 100 frames, so a teardown that stalls fails the check below
    // instead of hanging the test.
    for (int guard = 0; guard < 100 && !pool->usedSnakes.empty(); ++guard) {
      before = pool->usedSnakes.size();
      s.StepFrame();
      // Both sizes are unsigned: if a snake joined during the teardown, 5 - 6 would wrap to a huge
      // number and fail here too. The check therefore also forbids new spawns while the arena
      // empties.
      EXPECT_LE(before - pool->usedSnakes.size(), 1u);
    }
    EXPECT_TRUE(pool->usedSnakes.empty());
  }

  // GoogleTest makes a new fixture object for each test, so no match state carries over from one
  // test to the next.
  Scenario s{ScenarioOptions::OneSnakeAFrame()};
  double startedAt = 0.0;  // scaled time at the last start of a match
  GameManager* gm = nullptr;
  SnakeManager* pool = nullptr;
  Population* population = nullptr;
};

TEST_F(MatchFlowTest, PlayShowsTheInGameScreensAndListsThePlayer) {
  Play();
  ExpectInMatch();
  EXPECT_EQ(Snake::player->points, 50);
  EXPECT_EQ(Snake::player->snakeName, "You");
  // Counting, where a search would do to find the player, also catches a double entry.
  EXPECT_EQ(std::count(population->allSnakes.begin(), population->allSnakes.end(), Snake::player), 1);
  s.StepFrame();
  // The label is compared with the current points, not with 50, because the points can change
  // while the match runs.
  EXPECT_EQ(gm->InGameLenghtText->text, std::to_string(Snake::player->points));
  ExpectHomeControlFromThreeSeconds(startedAt);
}

TEST_F(MatchFlowTest, TheSprintIndicatorFollowsTheSprintRequest) {
  Play();
  // Each request is given one frame to reach the indicator before it is read.
  gm->SnakeSpeedManager(true);
  s.StepFrame();
  EXPECT_TRUE(On(gm->Speed));
  EXPECT_TRUE(gm->speedCheck);
  gm->SnakeSpeedManager(false);
  s.StepFrame();
  EXPECT_FALSE(On(gm->Speed));
}

TEST_F(MatchFlowTest, DeathEndsTheRunWithTheGameOverScreen) {
  Play();
  s.StepSeconds(2.0f);
  // Set just before the death, so a game-over text of 777 can come from nothing but the points
  // held at that moment.
  Snake::player->points = 777;
  Die();
  EXPECT_FALSE(gm->isPlayerActive);
  EXPECT_FALSE(gm->dev_SpeedUp);
  EXPECT_FALSE(On(gm->InGameCanvas));
  EXPECT_FALSE(On(gm->InGameJoystickCanvas));
  EXPECT_FALSE(On(gm->scoreboardCanvas));
  EXPECT_FALSE(On(gm->playerSnake));
  // The 2 s stepped above plus the frames spent dying must exceed two seconds' worth of ticks.
  EXPECT_GT(gm->SurvivalTimeTicks, 2 * kTicksPerSecond);
  s.StepFrame();
  EXPECT_EQ(gm->GameOverLenghtText->text, "777");
  // Not signed in: no score goes out; the run's statistics wait for home or replay.
  EXPECT_FALSE(PlayerPrefs::HasKey("KEY_LAST_SCORE"));
  // A dead player is not listed again behind the game-over screen.
  s.StepSeconds(1.0f);
  // The second just stepped spans two of the half-second periods in which the population puts a
  // missing active player back on its list.
  EXPECT_EQ(std::count(population->allSnakes.begin(), population->allSnakes.end(), Snake::player), 0);
}

TEST_F(MatchFlowTest, ReplayStoresTheRunEmptiesTheArenaOneSnakePerFrameAndPlaysAgain) {
  Play();
  gm->PlayerKills = 3;
  gm->lastSnakePoints = 640;  // as after a contact with another snake
  // Differs from the 640 above, so the stored score tells which of the two was used: it must be
  // the points at death.
  Snake::player->points = 900;
  Die();
  gm->OnReplayButtonPressed();
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_LAST_SCORE"), 900);
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_LAST_KILLS"), 3);
  // A replay begins a new run: kills go back to 0 and the carried points to 50. Without the second
  // reset the next match would start with 640, as a rewarded continue does on purpose.
  EXPECT_EQ(gm->PlayerKills, 0);
  EXPECT_EQ(gm->lastSnakePoints, 50);
  EXPECT_TRUE(On(gm->loadingGUI));
  EXPECT_FALSE(On(gm->gameOverCanvas));
  ExpectOneSnakePerFrameUntilEmpty();
  s.StepFrame();
  // The new match starts in the frame after the last snake has left and not through Play, so the
  // start time has to be taken here by hand.
  startedAt = Time::timeAsDouble();
  EXPECT_FALSE(On(gm->loadingGUI));
  ExpectInMatch();
  ASSERT_TRUE(s.StepUntil([&] { return Snake::player->isLoaded; }, 60));
  EXPECT_EQ(Snake::player->points, 50);
  ExpectHomeControlFromThreeSeconds(startedAt);
  // The arena fills again behind the new match.
  ASSERT_TRUE(s.StepUntil([&] { return pool->usedSnakes.size() >= 5; }, 60 * 5));
}

TEST_F(MatchFlowTest, HomeStoresTheRunAndRebuildsTheMenuArena) {
  Play();
  Snake::player->points = 333;
  Die();
  gm->OnGameOverPlayButton();
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_LAST_SCORE"), 333);
  // The handler stores the score before it clears the points. In the opposite order 0 would be
  // stored in place of 333.
  EXPECT_EQ(Snake::player->points, 0);
  EXPECT_TRUE(On(gm->loadingGUI));
  EXPECT_FALSE(On(gm->gameOverCanvas));
  ExpectOneSnakePerFrameUntilEmpty();
  s.StepFrame();
  EXPECT_TRUE(On(gm->mainMenuCanvas));
  EXPECT_TRUE(On(gm->snakeLooknFellBoard));
  EXPECT_FALSE(On(gm->InGameCanvas));
  EXPECT_FALSE(gm->isPlayerActive);
  EXPECT_EQ(gm->lastSnakePoints, 50);
  EXPECT_TRUE(On(gm->loadingGUI));
  // The loading screen outlasts the menu's return by 0.5 s; the extra 0.05 s is a margin of three
  // frames.
  s.StepSeconds(0.55f);
  EXPECT_FALSE(On(gm->loadingGUI));
  EXPECT_EQ(FoodManager::instance->foodQuantity, 600);
  // The population comes back behind the menu.
  ASSERT_TRUE(s.StepUntil([&] { return pool->usedSnakes.size() >= 3; }, 60 * 5));
  // A second match from the rebuilt menu must look like a first one, which shows that nothing of
  // the old run is left behind.
  Play();
  ExpectInMatch();
  EXPECT_EQ(Snake::player->points, 50);
  ExpectHomeControlFromThreeSeconds(startedAt);
}

TEST_F(MatchFlowTest, TheInGameHomeControlLeavesARunningMatchAndClosesTheRun) {
  Play();
  // Past the 3 s during which the home control is hidden, as a player could not press it sooner.
  s.StepSeconds(3.5f);
  ASSERT_TRUE(On(gm->inGameJoystickHomeButton));
  Snake::player->points = 120;
  // The snake has not died here, so the handler itself has to end the run, hide the snake and
  // store the score. This is the same handler that the game-over screen uses.
  gm->OnGameOverPlayButton();
  EXPECT_FALSE(gm->isPlayerActive);
  EXPECT_FALSE(On(gm->playerSnake));
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_LAST_SCORE"), 120);
  // The survival time is stored as text and is parsed to a 64-bit number before it is compared
  // with 3 s of ticks.
  EXPECT_GT(std::stoll(PlayerPrefs::GetString("KEY_LAST_SURVIVAL_TIME")), 3 * kTicksPerSecond);
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->mainMenuCanvas); }, 120));
  s.StepSeconds(2.0f);
  EXPECT_EQ(std::count(population->allSnakes.begin(), population->allSnakes.end(), Snake::player), 0);
}

TEST_F(MatchFlowTest, ARewardedContinueKeepsTheRunAndThePointsOfTheLastContact) {
  Play();
  gm->PlayerKills = 2;
  s.StepSeconds(1.0f);
  gm->lastSnakePoints = 480;  // the points at the player's last contact with another snake
  // Above the 480 of the last contact, so the check after the continue shows which value the snake
  // resumes with: 480, not 510.
  Snake::player->points = 510;
  Die();
  // Noted at death and compared after the resume, so the time spent on the video and the teardown
  // must not count as survival.
  const int64_t survived = gm->SurvivalTimeTicks;
  gm->WatchRewardedVideo();
  EXPECT_FALSE(On(gm->gameOverCanvas));
  ISManager::instance->dummmyCall();
  ISManager::instance->dummmyCall();  // two grants before one frame: one continue
  // Requested while the grant is pending, so that the resume has a sprint to clear.
  gm->SnakeSpeedManager(true);
  s.StepFrame();  // the grant is acted on
  EXPECT_TRUE(On(gm->loadingOverlay));
  EXPECT_TRUE(On(gm->loadingGUI));
  s.StepFrame();  // at the latest one frame later the resume clears the flag and the sprint request
  // The default of -1 makes an absent key fail: the flag has to be stored as 0, not removed.
  EXPECT_EQ(PlayerPrefs::GetInt("WatchedAd", -1), 0);
  EXPECT_FALSE(gm->dev_SpeedUp);
  ExpectOneSnakePerFrameUntilEmpty();
  s.StepFrame();
  startedAt = Time::timeAsDouble();
  ExpectInMatch();
  EXPECT_FALSE(On(gm->loadingOverlay));
  ASSERT_TRUE(s.StepUntil([&] { return Snake::player->isLoaded; }, 60));
  EXPECT_EQ(Snake::player->points, 480);
  EXPECT_EQ(gm->PlayerKills, 2);
  EXPECT_EQ(gm->SurvivalTimeTicks, survived);
  EXPECT_FALSE(PlayerPrefs::HasKey("KEY_LAST_SCORE"));  // no run was closed
  EXPECT_EQ(std::count(population->allSnakes.begin(), population->allSnakes.end(), Snake::player), 1);
  ExpectHomeControlFromThreeSeconds(startedAt);
}

TEST_F(MatchFlowTest, AMatchEndingInItsFirstSecondsDoesNotShowTheNextMatchsHomeControlEarly) {
  Play();
  // Guards against the first match's timer running on. If that match starts at 0 s and the next at
  // 1 s, a leftover timer would show the control at 3 s, only 2 s into the new match.
  Die();  // well within the first 3 s
  gm->OnReplayButtonPressed();
  ASSERT_TRUE(s.StepUntil([&] { return gm->isPlayerActive; }, 120));
  // The wait notices the start after the frame that made it, so the start is put one frame back.
  // The 0.05 s margins of the check are wider than that frame.
  ExpectHomeControlFromThreeSeconds(Time::timeAsDouble() - Scenario::kFrameTime);
}

// Kill-all with no computer snake in use: done one frame after it starts.
class EmptyArenaTest : public ::testing::Test {
 protected:
  // The wave sizes and the population limit are all zero, so neither the waves nor the later
  // top-up can add a snake.
  static ScenarioOptions NoComputerSnakes() {
    ScenarioOptions o;
    o.tuning.populationSuperbig = o.tuning.populationReallybig = o.tuning.populationBig = 0;
    o.tuning.populationMedium = o.tuning.populationSmall = 0;
    o.tuning.maxPopulation = 0;
    return o;
  }
  void SetUp() override {
    ASSERT_NE(GameManager::instance, nullptr);
    gm = GameManager::instance;
    // A fixed time is stepped instead of waiting for the menu, whose appearance depends on how
    // many snakes are in play.
    s.StepSeconds(2.0f);
    ASSERT_TRUE(SnakeManager::instance->usedSnakes.empty());
    gm->OnPlayButton();
    s.StepSeconds(1.0f);
  }
  Scenario s{NoComputerSnakes()};
  GameManager* gm = nullptr;
};

// This variant leads back into a match, so the joystick canvas is expected and not the menu.
TEST_F(EmptyArenaTest, KillAllSnakesFinishesOneFrameAfterItStarts) {
  gm->KillAllSnakes();
  EXPECT_TRUE(On(gm->loadingGUI));
  s.StepFrame();
  EXPECT_FALSE(On(gm->loadingGUI));
  EXPECT_TRUE(On(gm->InGameJoystickCanvas));
  EXPECT_FALSE(On(gm->mainMenuCanvas));
}

TEST_F(EmptyArenaTest, KillAllSnakesGameOverFinishesOneFrameAfterItStarts) {
  Snake::player->DeathRoutine();
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 120));
  gm->OnGameOverPlayButton();
  // The handler only starts the routine; even with nothing to remove, the menu comes in the next
  // frame and not within the call.
  EXPECT_FALSE(On(gm->mainMenuCanvas));
  s.StepFrame();
  EXPECT_TRUE(On(gm->mainMenuCanvas));
  EXPECT_TRUE(On(gm->loadingGUI));  // hidden 0.5 s later
}

// Start-up decisions.
struct StartupCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  int watchedAd, firstTime, automatic;  // -1: key absent
  bool playsAtOnce;
  int automaticAfter;  // -1: still absent
};

class StartupTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupTest, StoredFlagsDecideWhetherAMatchStartsAtOnce) {
  const StartupCase c = GetParam();
  ScenarioOptions options;
  // A key marked -1 is not written at all, which keeps "absent" distinct from a stored 0. The case
  // is captured by value, so the callback does not depend on the local variable.
  options.beforeBuild = [c](PreferenceStore& store) {
    if (c.watchedAd >= 0) store.SetInt("WatchedAd", c.watchedAd);
    if (c.firstTime >= 0) store.SetInt("PlayerdFirstTime", c.firstTime);
    if (c.automatic >= 0) store.SetInt("AutomaticPlay", c.automatic);
  };
  Scenario s(options);
  ASSERT_NE(GameManager::instance, nullptr);
  GameManager* gm = GameManager::instance;
  s.StepFrame();
  EXPECT_EQ(gm->isPlayerActive, c.playsAtOnce);
  EXPECT_EQ(On(gm->InGameCanvas), c.playsAtOnce);
  // With 0 as the default this holds both for a flag that was never stored and for a pending
  // continue that has been used up.
  EXPECT_EQ(PlayerPrefs::GetInt("WatchedAd", 0), 0);
  if (c.automaticAfter < 0) {
    EXPECT_FALSE(PlayerPrefs::HasKey("AutomaticPlay"));
  } else {
    // Here the default is -1, so a missing key cannot pass for a stored value.
    EXPECT_EQ(PlayerPrefs::GetInt("AutomaticPlay", -1), c.automaticAfter);
  }
  EXPECT_EQ(gm->leaderboard.size(), 18u);
  if (c.playsAtOnce) {
    // Two starts in one frame still list the player once, and the player outlives the
    // population's own start-up.
    s.StepSeconds(3.0f);
    const auto& all = Population::instance->allSnakes;
    EXPECT_EQ(std::count(all.begin(), all.end(), Snake::player), 1);
  }
}

// Two starts are needed for automatic play: PlayerdFirstTime at 1 without AutomaticPlay starts
// nothing but leaves AutomaticPlay at 1, and with both at 1 the match begins at once.
// AutomaticPlay alone is not enough. A pending continue starts a match by itself and arms nothing.
INSTANTIATE_TEST_SUITE_P(Flags, StartupTest,
                         ::testing::Values(StartupCase{"fresh", -1, -1, -1, false, -1},
                                           StartupCase{"continue_pending", 1, -1, -1, true, -1},
                                           StartupCase{"first_time_arms", -1, 1, -1, false, 1},
                                           StartupCase{"armed_plays", -1, 1, 1, true, 1},
                                           StartupCase{"armed_without_first_time", -1, 0, 1, false, 1},
                                           StartupCase{"continue_and_armed", 1, 1, 1, true, 1}),
                         [](const ::testing::TestParamInfo<StartupCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ReplayGameTest, DisarmsAutomaticPlay) {
  ScenarioOptions options;
  options.beforeBuild = [](PreferenceStore& store) {
    // The same flags as the "armed_plays" case, so a match is already running when ReplayGame is
    // called.
    store.SetInt("PlayerdFirstTime", 1);
    store.SetInt("AutomaticPlay", 1);
  };
  Scenario s(options);
  ASSERT_NE(GameManager::instance, nullptr);
  s.StepFrame();
  EXPECT_EQ(PlayerPrefs::GetInt("VantorModeSelected", -1), 1);
  GameManager::instance->ReplayGame();
  EXPECT_EQ(PlayerPrefs::GetInt("AutomaticPlay", -1), 0);
  EXPECT_TRUE(GameManager::instance->isPlayerActive);
}

}  // namespace
}  // namespace wl
