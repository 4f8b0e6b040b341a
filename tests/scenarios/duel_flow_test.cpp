// The duel played headless on the real scene: its set-up, the two counters, the three ways a
// duel is decided, and the ways out of it, each checked against the lists the pool and the
// population keep and against the normal match that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "desktop/desktop_player.h"
#include "food/food.h"
#include "match/camera_manager.h"
#include "match/duel_mode_controller.h"
#include "match/duel_ready_countdown.h"
#include "match/game_manager.h"
#include "match/timer_countdown.h"
#include "match/update_ui_image_over_sprite.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "population/population.h"
#include "scenarios/duel_support.h"
#include "snake/snake.h"
#include "snake/snake_head.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

using duel::Bots;
using duel::On;

// Changes the length of the duel clock and leaves the other options at their defaults. The clock
// ends once its count falls below 1, so 4 seconds here means about 3 seconds of play.
ScenarioOptions WithDuelSeconds(float seconds) {
  ScenarioOptions options;
  options.tuning.duelSeconds = seconds;
  return options;
}

// Runs the full scenario to the menu before each test and keeps pointers to the objects that share
// a duel's state: the game manager with its screens, the snake pool, the population's scoreboard
// list and the duel controller. Tests start a duel through the button or StartAndRun, step frames,
// and then check that these agree with each other.
class DuelFlowTest : public ::testing::Test {
 protected:
  // A player who accepted the terms at an earlier start: no consent window over the game.
  explicit DuelFlowTest(ScenarioOptions options = {}) : s(ReturningPlayer(std::move(options))) {}

  void SetUp() override {
    gm = GameManager::instance;
    pool = SnakeManager::instance;
    population = Population::instance;
    controller = s.objects().match.duel.controller;
    ASSERT_TRUE(s.StepUntilMenu());
    // Taken at the menu, before a duel exists. Later tests compare addresses with this set to tell
    // the pool's own snakes from bots made for a duel, and expect the same 35 back in the idle
    // list.
    pooled = duel::PooledSnakes();
    ASSERT_EQ(pooled.size(), 35u);
  }

  void StartAndRun() { ASSERT_TRUE(duel::StartAndRun(s)); }
  // Steps until the clock's next frame ends it.
  void StepUntilLastClockFrame() {
    TimerCountdown* timer = s.objects().match.duel.timer;
    // The clock ends when its count drops below 1, not at 0, so this stops while one more frame
    // would take it there. The limit of 70 seconds of frames leaves room for the full 60-second
    // clock.
    ASSERT_TRUE(s.StepUntil([&] { return timer->count - Scenario::kFrameTime < 1.0f; }, 60 * 70));
    // No scoreboard refresh in the next few steps: the leader's name stays what it was.
    population->updateScoreFrequency = 1;
  }
  // Won and lost share one canvas and differ by the image on it, so both images are checked. The
  // default of -1 tells a PlayerWon that was never written from a stored 0.
  void ExpectWonScreen() {
    EXPECT_TRUE(On(gm->gameOverDuelCanvas));
    EXPECT_TRUE(On(gm->duelWonImage));
    EXPECT_FALSE(On(gm->gameOverImage));
    EXPECT_FALSE(On(gm->duelTimer)) << "the clock stops";
    EXPECT_FALSE(On(gm->InGameJoystickCanvas));
    EXPECT_FALSE(On(gm->scoreboardCanvas_Duel)) << "the result card takes over from it";
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerWon", -1), 1);
  }
  // The counterpart for a loss: same canvas, other image, the player's snake switched off and
  // PlayerWon stored as 0, which the default of -1 keeps apart from a missing key.
  void ExpectLostScreen() {
    EXPECT_TRUE(On(gm->gameOverDuelCanvas));
    EXPECT_FALSE(On(gm->duelWonImage));
    EXPECT_TRUE(On(gm->gameOverImage));
    EXPECT_FALSE(On(gm->duelTimer)) << "the clock stops";
    EXPECT_FALSE(On(gm->playerSnake));
    EXPECT_FALSE(On(gm->scoreboardCanvas_Duel)) << "the result card takes over from it";
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerWon", -1), 0);
  }
  // A gtest ASSERT cannot be used in a function that returns a value, so a missing outcome is
  // recorded as a failure and a default one is returned instead of reading an empty optional.
  DuelOutcome Outcome() const {
    EXPECT_TRUE(controller->lastOutcome().has_value());
    return controller->lastOutcome().value_or(DuelOutcome{});
  }

  Scenario s;
  GameManager* gm = nullptr;
  SnakeManager* pool = nullptr;
  Population* population = nullptr;
  DuelModeController* controller = nullptr;
  std::set<const GameObject*> pooled;
};

// Sets the screen size for one test and puts the headless default back afterwards.
struct ScreenSizeScope {
  ScreenSizeScope(int width, int height) { Screen::SetSize(width, height); }
  // The screen size is static and would carry over into the next test. Restoring it in a
  // destructor also covers a test that returns early from a failed ASSERT.
  ~ScreenSizeScope() { Screen::SetSize(1920, 1080); }
};

TEST_F(DuelFlowTest, SetUpClearsTheArenaFixesTheCameraAndPutsFourFrozenSnakesAtTheViewsCorners) {
  // A window of another shape than the one the population started with: the corners are
  // those of the duel camera's view now.
  ScreenSizeScope size(1280, 1024);
  const double pressedAt = Time::timeAsDouble();
  s.objects().duelButton->onClick.Invoke();
  // No frame has been stepped since the click, so these states must be set within the click
  // itself. The scoreboard list empties at once, while the snakes return to the pool over the
  // following frames.
  EXPECT_TRUE(gm->isDuelModeOn);
  EXPECT_TRUE(On(s.objects().match.duel.lookingForPlayersPanel));
  EXPECT_FALSE(On(gm->mainMenuCanvas)) << "its controls must not answer under the panel";
  EXPECT_FALSE(On(gm->snakeLooknFellBoard));
  EXPECT_TRUE(population->allSnakes.empty());
  Camera* cam = s.objects().mainCamera;
  EXPECT_FALSE(s.objects().match.cameraManager->enabled());
  s.StepSeconds(1.0f);
  EXPECT_EQ(cam->transform()->position(), (Vector3{0.0f, 50.0f, 0.0f}));
  EXPECT_EQ(cam->orthographicSize, 50.0f);
  EXPECT_TRUE(pool->usedSnakes.empty()) << "the match's snakes went back to the pool, one a frame";
  int pellets = 0;
  // Each pellet is projected to pixels and must lie inside the 1280 by 1024 window, which shows
  // that the food was laid out for the duel camera's view and not for the earlier window shape.
  for (const Food* food : s.scene().FindObjectsOfType<Food>()) {
    const Vector3 onScreen = cam->WorldToScreenPoint(food->transform()->position());
    EXPECT_GE(onScreen.x, 0.0f);
    EXPECT_LE(onScreen.x, 1280.0f);
    EXPECT_GE(onScreen.y, 0.0f);
    EXPECT_LE(onScreen.y, 1024.0f);
    ++pellets;
  }
  EXPECT_EQ(pellets, 60);

  ASSERT_TRUE(s.StepUntil([&] { return pool->usedSnakes.size() == 3; }, 60));
  // The bots come 1.5 seconds after the click. The tolerance is one and a half frames at 60 frames
  // a second.
  EXPECT_NEAR(Time::timeAsDouble() - pressedAt, 1.5, 1.5 / 60.0);
  ASSERT_TRUE(On(gm->playerSnake));
  const Vector3 o = gm->duelScreenOffsetPosition;
  const float w = 1280.0f, h = 1024.0f;
  // Lower right, upper right and upper left, in the order the bots are listed. The offset is
  // mirrored per corner: x is subtracted on the right side and z at the top. The player takes the
  // remaining lower left corner, where the offset is added as it is.
  const std::vector<Vector3> corners = {cam->ScreenToWorldPoint({w, 0, 0}) + Vector3{-o.x, 0, o.z},
                                        cam->ScreenToWorldPoint({w, h, 0}) + Vector3{-o.x, 0, -o.z},
                                        cam->ScreenToWorldPoint({0, h, 0}) + Vector3{o.x, 0, -o.z}};
  const std::vector<Snake*> bots = Bots();
  for (size_t i = 0; i < bots.size(); ++i) {
    const Vector3 at = bots[i]->transform()->position();
    EXPECT_NEAR(at.x, corners[i].x, 1e-3f) << "bot " << i;
    EXPECT_NEAR(at.z, corners[i].z, 1e-3f) << "bot " << i;
    EXPECT_FALSE(bots[i]->isLoaded);
    EXPECT_TRUE(bots[i]->isDuelOn);
    // A count of exactly 1 catches a bot that is missing from the scoreboard list as well as one
    // that was entered twice.
    EXPECT_EQ(std::count(population->allSnakes.begin(), population->allSnakes.end(), bots[i]), 1);
    EXPECT_EQ(pooled.count(bots[i]->gameObject()), 0u) << "duel bots are made new, not taken from the pool";
  }
  const Vector3 playerAt = gm->playerSnake->transform()->position();
  const Vector3 lowerLeft = cam->ScreenToWorldPoint({0, 0, 0}) + o;
  EXPECT_NEAR(playerAt.x, lowerLeft.x, 1e-3f);
  EXPECT_NEAR(playerAt.z, lowerLeft.z, 1e-3f);
  EXPECT_EQ(population->allSnakes.size(), 4u);
  // Half a second passes without the player moving at all, so the position is compared exactly,
  // not within a tolerance.
  s.StepSeconds(0.5f);
  EXPECT_FALSE(Snake::player->isLoaded) << "frozen until the countdown ends";
  EXPECT_EQ(Snake::player->transform()->position(), playerAt);
  duel::ExpectListsConsistent(s, "set up");
}

TEST_F(DuelFlowTest, TheReadyCountdownShowsThreeTwoOneForHalfOneAndHalfASecondThenTheDuelRuns) {
  const double pressedAt = Time::timeAsDouble();
  s.objects().duelButton->onClick.Invoke();
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->duelReadyCount); }, 60 * 5));
  // The search for players may end anywhere between 3 and 4 seconds after the click. Only the
  // upper bound gets the frame tolerance.
  EXPECT_GE(Time::timeAsDouble() - pressedAt, 3.0);
  EXPECT_LE(Time::timeAsDouble() - pressedAt, 4.0 + 1.5 / 60.0);
  EXPECT_TRUE(On(gm->scoreboardCanvas_Duel));
  EXPECT_TRUE(On(gm->InGameJoystickCanvas));
  EXPECT_FALSE(On(s.objects().match.duel.lookingForPlayersPanel));
  EXPECT_FALSE(On(gm->inGameJoystickHomeButton));
  const Text* label = s.objects().match.duel.readyCountdown->countdownText;
  std::map<std::string, int> framesShown;
  int frames = 0;
  // The limit of 600 frames ends the loop if the countdown never closes. The second check inside
  // leaves out the frame in which it closes, so its last label is not counted once too often.
  while (On(gm->duelReadyCount) && frames < 600) {
    s.StepFrame();
    ++frames;
    if (On(gm->duelReadyCount)) {
      ++framesShown[label->text];
      for (const Snake* bot : Bots()) EXPECT_FALSE(bot->isLoaded);
    }
  }
  // The frame counts fit a count that falls from 3 to 1 with the label rounded to the nearest
  // whole number: 3.0 to 2.5 shows 3 for half a second, 2.5 to 1.5 shows 2 for a second, and 1.5
  // to 1.0 shows 1 for half a second.
  EXPECT_NEAR(framesShown["3"], 30, 2);
  EXPECT_NEAR(framesShown["2"], 60, 2);
  EXPECT_NEAR(framesShown["1"], 30, 2);
  // Reading the map with [] has already created the keys 3, 2 and 1 if they were absent, so a size
  // of 3 means that no other label, such as 0, was ever shown.
  EXPECT_EQ(framesShown.size(), 3u);
  EXPECT_NEAR(frames / 60.0, 2.0, 2.0 / 60.0) << "a counter of 3 ends after 2 seconds";
  EXPECT_TRUE(Snake::player->isLoaded);
  for (const Snake* bot : Bots()) EXPECT_TRUE(bot->isLoaded);
  EXPECT_TRUE(On(gm->duelTimer));
  EXPECT_TRUE(pool->isDuelOn);
  s.StepFrame();
  EXPECT_EQ(s.objects().match.duel.timer->timerText->text, "60");
}

TEST_F(DuelFlowTest, TheClockEndsFiftyNineSecondsAfterItStartsAndTheNextFrameDecides) {
  StartAndRun();
  const double startedAt = Time::timeAsDouble();
  bool timeOutSeen = false;
  ASSERT_TRUE(s.StepUntil(
      [&] {
        timeOutSeen = timeOutSeen || gm->isDuelTimerOver;
        return !On(gm->duelTimer);
      },
      60 * 61));
  // A count from 60 that ends below 1 lasts 59 seconds, and the outcome's own duration further
  // down must agree with that.
  EXPECT_NEAR(Time::timeAsDouble() - startedAt, 59.0, 2.0 / 60.0);
  // The clock raises isDuelTimerOver when it ends, and the controller acts on it a frame later,
  // clearing the flag and showing the result.
  s.StepFrame();
  EXPECT_FALSE(gm->isDuelTimerOver) << "the decision consumed it";
  EXPECT_TRUE(On(gm->gameOverDuelCanvas));
  EXPECT_TRUE(Outcome().timeOut);
  EXPECT_NEAR(Outcome().seconds, 59.0f, 0.05f);
}

TEST_F(DuelFlowTest, ThePlayersDeathLosesAtOnceAndNoTimeOutDecisionFollows) {
  StartAndRun();
  s.StepSeconds(2.0f);
  ASSERT_FALSE(Snake::player->snakePieces.empty());
  gm->lastSnakePoints = 71;  // as the fatal contact leaves it
  Snake::player->DeathRoutine();
  // Checked without stepping a frame: the loss is decided inside DeathRoutine. By then the snake's
  // own points are 0, so the outcome's 71 has to come from lastSnakePoints.
  ExpectLostScreen();
  EXPECT_EQ(Snake::player->points, 0);
  EXPECT_TRUE(pool->isPlayerDead);
  EXPECT_TRUE(Snake::player->snakePieces.empty()) << "its pieces went with it";
  EXPECT_EQ(Outcome().result, DuelOutcome::Result::Lost);
  EXPECT_EQ(Outcome().points, 71);
  EXPECT_FALSE(Outcome().timeOut);
  duel::ExpectListsConsistent(s, "player died");
  // Past the time the clock would have run out: nothing more is decided.
  const size_t botsLeft = pool->usedSnakes.size();
  // With 2 seconds already played, another 60 goes well past the clock's 59. A clock still running
  // would raise the flag or add a second result to the controller's counters.
  s.StepSeconds(60.0f);
  EXPECT_FALSE(gm->isDuelTimerOver);
  EXPECT_EQ(controller->duelsLost, 1);
  EXPECT_EQ(controller->duelsWon + controller->duelsTieWon, 0);
  // The bots may go on killing each other during that minute, so their number may fall but must
  // not grow.
  EXPECT_LE(pool->usedSnakes.size(), botsLeft);
  ExpectLostScreen();
  duel::ExpectListsConsistent(s, "a minute after the player died");
}

TEST_F(DuelFlowTest, TheLastBotsDeathWinsAtThePoolsNextStepAndStopsTheClock) {
  StartAndRun();
  s.StepSeconds(1.0f);
  for (Snake* bot : Bots()) bot->DeathRoutine();
  // Dying takes some frames, so the test waits until the last bot has left the used list. The pool
  // notices the empty list in its next step, which is why the win screen is not up yet.
  ASSERT_TRUE(s.StepUntil([&] { return pool->usedSnakes.empty(); }, 60));
  EXPECT_FALSE(On(gm->gameOverDuelCanvas)) << "shown at the pool's next step, not in the frame of the removal";
  s.StepFrame();
  ExpectWonScreen();
  EXPECT_FALSE(pool->isDuelOn);
  // A second report of the win leaves the duel off: the flag is set, not flipped.
  pool->PlayerWonDuel();
  EXPECT_FALSE(pool->isDuelOn);
  EXPECT_TRUE(On(gm->playerSnake)) << "the winner's snake lives on behind the won screen";
  EXPECT_EQ(Outcome().result, DuelOutcome::Result::Won);
  EXPECT_FALSE(Outcome().timeOut);
  EXPECT_EQ(Outcome().points, Snake::player->points);
  // The dead bots stay on the duel board with 0 points; they went back to the pool and out of it.
  EXPECT_EQ(population->allSnakes.size(), 4u);
  // Longer than the rest of the clock, so a time-out that still followed the win would show up as
  // a raised flag or a second counted win.
  s.StepSeconds(60.0f);
  EXPECT_FALSE(gm->isDuelTimerOver);
  EXPECT_EQ(controller->duelsWon, 1);
  EXPECT_EQ(pool->notUsedSnakes.size(), 35u) << "the bots returned to the idle list are dropped again";
  duel::ExpectListsConsistent(s, "won by outliving");
}

// The time-out decision. Points are set in the clock's last frame, so the scoreboard's leader
// name is still the one of its last refresh.
struct DecisionCase {
  // Also used as the suffix of the generated test name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<int32_t> botPoints;  // the three bots, in list order
  std::vector<bool> dying;         // a bot whose death has begun
  // Gives two bots the same name, which shows that the surviving bot is found by its points and
  // not by looking up a name.
  bool sharedName;                 // bots 0 and 2 share one name
  DuelOutcome::Result result;
  // An index into the list of bots. It is read only in the branch for a loss, so the -1 of the
  // other cases is never used as an index.
  int survivor;  // the one bot left in the arena on a loss, else -1
};

class DuelDecisionTest : public DuelFlowTest, public ::testing::WithParamInterface<DecisionCase> {
 protected:
  DuelDecisionTest() : DuelFlowTest(WithDuelSeconds(4.0f)) {}
};

TEST_P(DuelDecisionTest, TheTimeOutDecidesOnPointsAndOnALossOnlyTheLeadingBotStays) {
  const DecisionCase c = GetParam();
  StartAndRun();
  StepUntilLastClockFrame();
  const std::vector<Snake*> bots = Bots();
  ASSERT_EQ(bots.size(), 3u);
  // The player has 200 points in each case, so the bots' points alone settle the result. They are
  // set in the clock's last frame to leave no time for play to change them.
  Snake::player->points = 200;
  for (size_t i = 0; i < 3; ++i) bots[i]->points = c.botPoints[i];
  if (c.sharedName) bots[2]->snakeName = bots[0]->snakeName;
  // A stale leader: the player's own name, which no bot bears.
  population->topperName = Snake::player->snakeName;
  // Nobody eats in the last frames: the points stay as set.
  for (Food* food : s.scene().FindObjectsOfType<Food>()) food->transform()->SetPosition({0.0f, 0.0f, 5000.0f});
  // The deaths come after the points are set, because a dying bot's points drop to 0. In the other
  // order the assignment would hand the points back to it.
  for (size_t i = 0; i < 3; ++i) {
    if (c.dying[i]) bots[i]->DeathRoutine();
  }
  // Three frames are enough: the clock ends in one of them and the controller decides in the next.
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverDuelCanvas); }, 3));
  EXPECT_EQ(Outcome().result, c.result);
  EXPECT_TRUE(Outcome().timeOut);
  EXPECT_EQ(Outcome().points, 200);
  // Set after a win too. The bots are gone by then, and an empty used list would otherwise look to
  // the pool like another win by outliving them.
  EXPECT_TRUE(pool->isPlayerDead) << "no later win check";
  if (c.result == DuelOutcome::Result::Lost) {
    ExpectLostScreen();
    ASSERT_EQ(pool->usedSnakes.size(), 1u);
    EXPECT_EQ(pool->usedSnakes[0], bots[static_cast<size_t>(c.survivor)]->gameObject());
    // The two results leave this flag in different states: it stays on after a loss, with the
    // leading bot still in the arena, and goes off after a win.
    EXPECT_TRUE(pool->isDuelOn);
  } else {
    ExpectWonScreen();
    EXPECT_TRUE(pool->usedSnakes.empty()) << "the bots are discarded";
    EXPECT_FALSE(pool->isDuelOn);
  }
  // The scoreboard and the lists go on with no destroyed bot in them.
  s.StepSeconds(1.0f);
  duel::ExpectListsConsistent(s, "decided");
  const std::vector<Snake*>& all = population->allSnakes;
  // One entry remains once the bots have been discarded, as after a win. A loss adds the leading
  // bot that stayed.
  EXPECT_EQ(static_cast<int>(all.size()), 1 + (c.result == DuelOutcome::Result::Lost ? 1 : 0));

  // Home: the winner goes too, and the next normal match is whole.
  gm->OnGameOverPlayButton();
  s.StepFrame();
  duel::ExpectListsConsistent(s, "left");
  duel::ExpectNormalMatchWhole(s, pooled, c.name);
}

// Against the player's 200 points, a bot on 200 makes a tie, which counts as won, and 199 is a
// plain win. With 300, 500, 300 bot 1 stays even though the other two share a name. With 500, 120,
// 500 the first of the two leaders, bot 0, stays. In the last case the dying bot's 900 counts as
// 0, so the best rival has 150 and the player wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuelDecisionTest,
    ::testing::Values(
        DecisionCase{"TieWins", {200, 150, 120}, {false, false, false}, false, DuelOutcome::Result::TieWon, -1},
        DecisionCase{"PlayerAhead", {199, 50, 0}, {false, false, false}, false, DuelOutcome::Result::Won, -1},
        DecisionCase{"BotAheadOthersShareAName",
                     {300, 500, 300},
                     {false, false, false},
                     true,
                     DuelOutcome::Result::Lost,
                     1},
        DecisionCase{"FirstOfTwoLeadersInListOrder",
                     {500, 120, 500},
                     {false, false, false},
                     false,
                     DuelOutcome::Result::Lost,
                     0},
        DecisionCase{"ADyingBotHasNoPoints",
                     {900, 100, 150},
                     {true, false, false},
                     false,
                     DuelOutcome::Result::Won,
                     -1}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

// A short clock for plain TEST_F tests, since the parameterized fixture above can be used only
// with TEST_P.
class ShortDuelTest : public DuelFlowTest {
 protected:
  ShortDuelTest() : DuelFlowTest(WithDuelSeconds(4.0f)) {}
};

TEST_F(ShortDuelTest, ADeathInTheFrameTheClockRunsOutLosesAndTheTimeOutFindsNothingToDecide) {
  StartAndRun();
  // Stops in the single frame between the clock running out and the controller's decision, so that
  // the death below falls exactly into that gap.
  ASSERT_TRUE(s.StepUntil([&] { return gm->isDuelTimerOver; }, 60 * 5));
  ASSERT_FALSE(On(gm->gameOverDuelCanvas)) << "the decision waits for the controller's next frame";
  Snake::player->DeathRoutine();
  ExpectLostScreen();
  // The controller still clears the flag in this frame but must leave the result alone. A time-out
  // decision would have removed bots, so three in use shows that none was made.
  s.StepFrame();
  EXPECT_FALSE(gm->isDuelTimerOver);
  EXPECT_EQ(pool->usedSnakes.size(), 3u) << "no bot was taken out by a decision";
  EXPECT_EQ(Outcome().result, DuelOutcome::Result::Lost);
  EXPECT_FALSE(Outcome().timeOut);
  EXPECT_EQ(controller->duelsLost, 1);
}

TEST_F(DuelFlowTest, ASlowFrameRateSetUpWaitsForEverySnakeOfTheMatchBeforeItMakesTheBots) {
  // Snakes go back to the pool one per frame, so twelve of them at a quarter of a second per frame
  // take about 3 seconds, twice the 1.5-second wait.
  ASSERT_TRUE(s.StepUntil([&] { return pool->usedSnakes.size() >= 12; }, 60 * 10));
  s.objects().duelButton->onClick.Invoke();
  // Four frames a second: the pool's one-a-frame return outlasts the 1.5 s wait.
  int frames = 0;
  for (; frames < 40 && !On(gm->playerSnake); ++frames) {
    // The clock and the scene are advanced by hand because StepFrame uses the scenario's fixed
    // frame time. Both need the same quarter of a second to stay in step.
    s.clock().AdvanceSeconds(0.25f);
    s.scene().Frame(0.25f);
  }
  EXPECT_GT(frames * 0.25f, 2.5f) << "the snakes were placed only after the pool was done";
  ASSERT_EQ(pool->usedSnakes.size(), 3u);
  // Comparing addresses with the set taken at the menu shows that the three snakes in use are new
  // bots and not match snakes that had yet to be returned.
  for (const GameObject* o : pool->usedSnakes) EXPECT_EQ(pooled.count(o), 0u) << "only the bots are in use";
  EXPECT_EQ(pool->notUsedSnakes.size(), 35u);
  for (const GameObject* o : pooled) EXPECT_FALSE(o->activeSelf()) << o->name << " was left in the arena";
  duel::ExpectListsConsistent(s, "slow set-up");
  ASSERT_TRUE(s.StepUntil([&] { return pool->isDuelOn; }, 60 * 6));
  EXPECT_TRUE(Snake::player->isLoaded);
}

TEST_F(DuelFlowTest, LeavingForTheMenuStoresNothingAndTheDuelsCountersStayOutOfTheNextRun) {
  StartAndRun();
  Snake::player->points = 100000;  // leads the board: the crown, and its time first, start
  ASSERT_TRUE(s.StepUntil([&] { return gm->_isTopOneTrackingEnabled; }, 30));
  // Set by hand so that the counter is known not to be 0 before the duel is left. The resets
  // checked below would otherwise prove nothing.
  gm->PlayerKills = 3;
  s.StepSeconds(2.0f);
  Snake::player->DeathRoutine();
  ExpectLostScreen();
  gm->OnGameOverPlayButton();
  EXPECT_TRUE(On(gm->loadingGUI));
  EXPECT_FALSE(On(gm->gameOverDuelCanvas));
  EXPECT_FALSE(On(gm->duelModeObject));
  EXPECT_FALSE(gm->isDuelModeOn);
  // Checked for presence rather than value, since a stored 0 would also mean that the duel had
  // been saved.
  EXPECT_FALSE(PlayerPrefs::HasKey("KEY_LAST_SCORE")) << "a duel left for the menu stores no statistics";
  EXPECT_FALSE(gm->isPlayerActive);
  EXPECT_FALSE(gm->_isTopOneTrackingEnabled);
  EXPECT_EQ(gm->PlayerKills, 0);
  EXPECT_EQ(gm->SurvivalTimeTicks, 0);
  EXPECT_EQ(gm->TopOneTimeTicks, 0);
  duel::ExpectNormalMatchWhole(s, pooled, "left for the menu");

  // The next run closes with its own counters only.
  s.StepSeconds(1.0f);
  Snake::player->DeathRoutine();
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 120));
  gm->OnGameOverPlayButton();
  // A kill count of 3 here would be the duel's leaking into the normal run. The defaults of -1 and
  // ? tell a stored zero from a result that was never saved.
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_LAST_KILLS", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("KEY_LAST_TOP", "?"), "0");
}

TEST_F(DuelFlowTest, ReplayStoresTheDuelRunAndSetsUpAnotherDuel) {
  StartAndRun();
  gm->PlayerKills = 2;
  s.StepSeconds(3.0f);
  for (Snake* bot : Bots()) bot->DeathRoutine();
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverDuelCanvas); }, 60));
  // Read before the replay button, because replaying stores the run and sets up the next duel in
  // the same call.
  const int32_t points = Snake::player->points;
  gm->OnReplayButtonPressed();
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_LAST_SCORE", -1), points) << "the duel run is stored as the last run";
  EXPECT_EQ(PlayerPrefs::GetInt("KEY_LAST_KILLS", -1), 2);
  // The duel ran for 3 seconds and the bots had at most one more to disappear, so a stored time of
  // at least 5 seconds means that time before the countdown ended is counted as well.
  EXPECT_GE(std::stoll(PlayerPrefs::GetString("KEY_LAST_SURVIVAL_TIME", "0")), 5 * kTicksPerSecond);
  EXPECT_EQ(gm->lastSnakePoints, 0) << "HandleStats' 50, then the duel's end";
  EXPECT_TRUE(gm->isDuelModeOn);
  EXPECT_TRUE(On(gm->duelModeObject));
  EXPECT_TRUE(On(s.objects().match.duel.lookingForPlayersPanel));
  EXPECT_FALSE(On(gm->gameOverDuelCanvas));
  EXPECT_FALSE(On(gm->duelWonImage));
  EXPECT_FALSE(On(gm->mainMenuCanvas));
  EXPECT_TRUE(controller->inProgress());
  // Eight seconds cover the whole set-up: up to 4 until the countdown appears and 2 more until it
  // ends.
  ASSERT_TRUE(s.StepUntil([&] { return pool->isDuelOn; }, 60 * 8));
  // Exactly three bots in use and four scoreboard entries show that nothing from the first duel
  // was carried into the second.
  EXPECT_EQ(pool->usedSnakes.size(), 3u);
  EXPECT_EQ(population->allSnakes.size(), 4u);
  EXPECT_EQ(s.objects().mainCamera->orthographicSize, 50.0f);
  duel::ExpectListsConsistent(s, "second duel");

  Snake::player->DeathRoutine();
  gm->OnGameOverPlayButton();
  duel::ExpectNormalMatchWhole(s, pooled, "replayed, then home");
}

TEST_F(DuelFlowTest, TheMarkerSitsOverThePlayersHeadOnScreen) {
  StartAndRun();
  Snake* player = Snake::player;
  // Steering diagonally keeps the head moving on both axes, so a marker that was placed once and
  // then left behind would be caught.
  s.Steer(1.0f, 1.0f);
  const std::vector<UpdateUIImageOverSprite*>& markers = s.objects().match.duel.markers;
  ASSERT_EQ(markers.size(), 2u);
  const UpdateUIImageOverSprite* shown = nullptr;
  for (const UpdateUIImageOverSprite* m : markers) {
    // The scene has two markers, and the one to test is whichever is active while the duel runs.
    if (m->isActiveAndEnabled()) shown = m;
  }
  ASSERT_NE(shown, nullptr) << "the clock's marker shows while the duel runs";
  EXPECT_TRUE(shown->isDuelModeOn);
  for (int i = 0; i < 3; ++i) {
    s.StepSeconds(1.0f);
    // The head goes from world to screen and the marker from canvas to screen, so both are
    // compared in screen pixels whatever scale the canvas has. Three samples a second apart must
    // each agree within half a pixel.
    const Vector3 head = s.objects().mainCamera->WorldToScreenPoint(player->snakeHead->transform()->position());
    const RectTransform* rect = shown->uiTransform;
    const Vector2 at = rect->canvas()->CanvasToScreen(rect->canvasRect().center());
    EXPECT_NEAR(at.x, head.x, 0.5f);
    EXPECT_NEAR(at.y, head.y, 0.5f);
  }
}

}  // namespace
}  // namespace wl
