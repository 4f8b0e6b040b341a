/*
 * Records each phase change of the match flow as "from > to" text while a scene is played, then
 * compares the whole list with the expected walk. The fixture subscribes to the match's events in
 * its constructor, the tests drive the game through its handlers, and moves that MatchFlow does
 * not expect are collected separately. Checking the list as well as the current phase reveals
 * phases that are entered and left within a single call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/is_manager.h"
#include "match/game_manager.h"
#include "match/match.h"
#include "match/match_flow.h"
#include "platform/core/game_object.h"
#include "scenarios/duel_support.h"
#include "snake/snake.h"
#include "snake/snake_events.h"
#include "snake/snake_manager.h"
#include "support/scenario.h"

namespace wl {
namespace {

bool On(const GameObject* o) { return o != nullptr && o->activeSelf(); }

// The whole game scene, with every move of its match's flow recorded.
class MatchFlowPhasesTest : public ::testing::Test {
 protected:
  // Subscribing here, before a test steps its first frame, is what lets the list begin with
  // "loading > menu".
  MatchFlowPhasesTest() {
    gm = GameManager::instance;
    phases = gm->match().terms.events.Subscribe<MatchPhaseChanged>([this](const MatchPhaseChanged& e) {
      moves.push_back(std::string(MatchFlow::Name(e.from)) + " > " + std::string(MatchFlow::Name(e.to)));
      if (!MatchFlow::Expected(e.from, e.to)) unexpected.push_back(moves.back());
    });
  }
  MatchPhase Phase() { return gm->match().flow.phase(); }
  void Die() {
    Snake::player->DeathRoutine();
    ASSERT_TRUE(s.StepUntil([&] { return On(gm->gameOverCanvas); }, 120));
  }

  Scenario s;
  GameManager* gm = nullptr;
  // Declared after the scene and so destroyed before it, while the event bus it belongs to still
  // exists.
  EventBus::Subscription phases;
  std::vector<std::string> moves;
  std::vector<std::string> unexpected;
};

TEST_F(MatchFlowPhasesTest, AGameWalksLoadingMenuPlayGameOverContinueAndHomeAlongTheGraph) {
  EXPECT_EQ(Phase(), MatchPhase::Loading);
  ASSERT_TRUE(s.StepUntilMenu());
  EXPECT_EQ(Phase(), MatchPhase::Menu) << "the pool's readiness brings the menu";

  s.StartMatch();
  EXPECT_EQ(Phase(), MatchPhase::Playing);
  s.StepSeconds(1.0f);
  Die();
  EXPECT_EQ(Phase(), MatchPhase::GameOver);

  gm->WatchRewardedVideo();
  // The phase changes when the video is requested; the match resumes only after the grant that
  // follows.
  EXPECT_EQ(Phase(), MatchPhase::Continue);
  ISManager::instance->dummmyCall();
  ASSERT_TRUE(s.StepUntil([&] { return Snake::player != nullptr && Snake::player->isLoaded; }, 600));
  EXPECT_EQ(Phase(), MatchPhase::Playing) << "the continue plays on";

  Die();
  gm->OnGameOverPlayButton();
  ASSERT_TRUE(s.StepUntil([&] { return On(gm->mainMenuCanvas); }, 600));
  EXPECT_EQ(Phase(), MatchPhase::Menu);

  // A continue passes through the menu phase on its way back to playing, while going home moves
  // there straight from game over.
  EXPECT_EQ(moves,
            (std::vector<std::string>{"loading > menu", "menu > playing", "playing > game over", "game over > continue",
                                      "continue > menu", "menu > playing", "playing > game over", "game over > menu"}));
  // GoogleTest builds the message only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(unexpected.empty()) << unexpected.front();
}

TEST_F(MatchFlowPhasesTest, ADuelWalksSetUpPlayAndOverAndARestartSetsUpAgain) {
  ASSERT_TRUE(s.StepUntilMenu());
  ASSERT_TRUE(duel::StartAndRun(s));
  EXPECT_EQ(Phase(), MatchPhase::DuelPlaying);
  EXPECT_TRUE(gm->match().flow.inDuel());
  Snake::player->DeathRoutine();
  EXPECT_EQ(Phase(), MatchPhase::DuelOver) << "the player's death loses the duel at once";
  gm->OnReplayButtonPressed();
  EXPECT_EQ(Phase(), MatchPhase::DuelSetUp);
  // The restart goes through the menu phase inside the button call, which the phase check above
  // cannot show.
  EXPECT_EQ(moves, (std::vector<std::string>{"loading > menu", "menu > duel set-up", "duel set-up > duel playing",
                                             "duel playing > duel over", "duel over > menu", "menu > duel set-up"}));
  EXPECT_TRUE(unexpected.empty()) << unexpected.front();
}

}  // namespace
}  // namespace wl
