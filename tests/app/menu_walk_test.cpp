// The scripted walk through every screen, headless, on a first launch (the consent window
// comes over the menu and is accepted): every step is done in order, and at the end nothing
// is left on screen that should have closed.
#include "app/menu_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services_config.h"
#include "platform/input/input.h"
#include "platform/services/game_services.h"
#include "platform/services/local_game_services.h"
#include "support/scenario.h"

namespace wl {
namespace {

// Input and GameServices are reached through static calls, so what this test sets up there
// outlasts it. The checks after the loop are EXPECTs, which let the test run on after a failure,
// so the two resets at the end are still reached.
TEST(MenuWalkTest, EveryScreenOpensAndClosesAsAPlayerWalksThroughThem) {
  Input::Reset();
  // Declared ahead of the scenario, so it is destroyed after it. GameServices is handed only a
  // pointer to this local, which has to be cleared before the function returns.
  LocalGameServices services(LocalServicesConfig(""));
  GameServices::Install(&services);
  ScenarioOptions options;
  // The walk has to sit through a duel until it is won or lost, so its length is set here: 8 s is
  // 480 frames at 60 a second.
  options.tuning.duelSeconds = 8.0f;
  Scenario s(options);
  MenuWalk walk(s.scene(), s.objects());
  // The bound is 20 * 60 * 60 = 72000 frames, twenty minutes of play at 60 frames a second. A walk
  // that gets stuck therefore ends the loop and is reported below instead of hanging the test.
  for (int frame = 0; frame < 20 * 60 * 60 && !walk.finished(); ++frame) {
    Input::BeginFrame();
    // The walk acts after the input frame has begun and before the scene steps, so what it does is
    // in place when that same frame runs.
    walk.BeforeFrame();
    s.StepFrame();
  }
  EXPECT_TRUE(walk.passed()) << walk.failure();
  const std::vector<std::string> expected = {"menu",
                                             "looks",
                                             "the ad closed",
                                             "masks",
                                             "every mask",
                                             "colours",
                                             "the ad closed",
                                             "back",
                                             "gear",
                                             "settings",
                                             "settings: controls",
                                             "settings: more",
                                             "settings: sound",
                                             "settings closed",
                                             "gear closed",
                                             "leaderboard",
                                             "leaderboard closed",
                                             "achievements",
                                             "achievements closed",
                                             "statistics",
                                             "statistics closed",
                                             "duel",
                                             "duel won or lost",
                                             "home from the duel",
                                             "play",
                                             "game over",
                                             "the ad closed",
                                             "continue",
                                             "continued",
                                             "home"};
  // The whole list is compared, so a step that is missing, extra or out of order fails. Repeats
  // count too: "the ad closed" must come three times, after the looks, the colours and the game
  // over.
  EXPECT_EQ(walk.done(), expected);
  Input::Reset();
  GameServices::Install(nullptr);
}

}  // namespace
}  // namespace wl
