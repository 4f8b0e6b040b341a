#pragma once
// A whole game scene, headless, for tests: the real BuildGameScene with a seeded random
// source, an in-memory preference store and a manual clock, stepped at a fixed 1/60 s.
//
//   Scenario s;                      // seed 1, default tuning
//   s.StepSeconds(3.0f);             // the pool loads, the food field is laid out
//   s.Steer(1.0f, 0.0f);             // the player's joystick, full right
//   s.StepUntil([&] { return ...; }, 600);
//
// Every Scenario starts clean: it installs its own store, clock and random seed, forgets the
// steering axes, and undoes all of it when it goes. All of that is the constructing thread's,
// so Scenarios on different threads play side by side; each is built, stepped and destroyed
// on one thread.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/prefs/preference_store.h"
#include "scene/game_scene.h"
#include "scene/tuning.h"
#include "support/frame_stepper.h"

namespace wl {

class Snake;

struct ScenarioOptions {
  uint64_t seed = 1;
  Tuning tuning{};
  // The pool and the arena's clearing without a frame budget: a snake a frame, the rule the
  // start-up and teardown timelines are measured against. (The harness's clock stands still
  // within a frame, so with the scene's budget the whole pool comes in the first frame.)
  static ScenarioOptions OneSnakeAFrame() {
    ScenarioOptions o;
    o.tuning.poolFrameBudgetSeconds = 0.0f;
    return o;
  }
  // Runs after the store, clock and seed are installed and before the scene is built, to
  // seed stored preferences or change the tuning a test needs.
  std::function<void(PreferenceStore&)> beforeBuild;
  // MatchBuild{.screens = false}: the match alone, with no screen (there is no menu to wait
  // for: its computer snakes play from the start).
  MatchBuild build{};
  // The ad service's frequency cap, as a player meets it. Off unless a test is about it, so a
  // test meets an interstitial at every break however early in its session.
  bool adFrequencyCap = false;
};

// Steps as every harness does (FrameStepper: StepFrame, StepFrames, StepSeconds, StepUntil);
// before each frame the manual clock moves on by the frame time and the steering is written.
class Scenario : public FrameStepper {
 public:
  Scenario();
  explicit Scenario(ScenarioOptions options);
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  Scene& scene() { return *scene_; }
  const GameSceneObjects& objects() const { return objects_; }
  const Tuning& tuning() const { return tuning_; }
  PreferenceStore& prefs() { return prefs_; }
  ManualClock& clock() { return clock_; }

  // Writes the steering axes "Horizontal" and "Vertical" (each clamped to -1..1), claiming
  // them for the test on first use; they are written again before every frame.
  void Steer(float horizontal, float vertical);

  // Steps until the pool is ready and the menu is shown (about two seconds of play).
  bool StepUntilMenu(int maxFrames = 1200);
  // Presses play, as the menu's play button does; the player's snake is activated at once.
  Snake* StartMatch();

 protected:
  Scene& SteppedScene() override { return *scene_; }
  void BeforeFrame() override;

 private:
  // Installs the store, clock and seed before the scene exists; uninstalls after it is gone.
  struct Environment {
    Environment(PreferenceStore& prefs, ManualClock& clock, uint64_t seed);
    ~Environment();
  };

  Tuning tuning_;
  PreferenceStore prefs_;
  ManualClock clock_;
  Environment environment_;
  std::unique_ptr<Scene> scene_;
  GameSceneObjects objects_;
  bool steering_ = false;
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
};

}  // namespace wl
