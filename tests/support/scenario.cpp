#include "support/scenario.h"

#include "ads/ad_manager.h"
#include "match/game_manager.h"
#include "online_play/online_leaderboard.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/player_prefs.h"

namespace wl {

Scenario::Environment::Environment(PreferenceStore& prefs, ManualClock& clock, uint64_t seed) {
  PlayerPrefs::Use(&prefs);
  Clock::Install(&clock);
  Random::InitState(seed);
  VirtualInput::Reset();
}

Scenario::Environment::~Environment() {
  VirtualInput::Reset();
  Clock::Install(nullptr);
  PlayerPrefs::Use(nullptr);
}

Scenario::Scenario() : Scenario(ScenarioOptions{}) {}

Scenario::Scenario(ScenarioOptions options)
    : tuning_(std::move(options.tuning)),
      // A fixed, plausible local date, so anything that stores times sees a real-looking clock.
      clock_(638'000'000'000'000'000),
      environment_(prefs_, clock_, options.seed) {
  if (options.beforeBuild) options.beforeBuild(prefs_);
  scene_ = std::make_unique<Scene>();
  objects_ = BuildGameScene(*scene_, tuning_, options.build);
  if (!options.adFrequencyCap && objects_.match.adManager != nullptr) objects_.match.adManager->houseAds().cap = {};
  // No test reaches a real online server by opening the leaderboard; one that wants the online
  // boards puts its own link.
  if (objects_.online.leaderboard != nullptr) {
    objects_.online.leaderboard->connect = [](const std::string&) { return std::unique_ptr<MessageLink>(); };
  }
}

Scenario::~Scenario() {
  // The scene goes first: its teardown still reaches the store, the clock and the axes.
  scene_.reset();
}

void Scenario::Steer(float horizontal, float vertical) {
  if (!steering_) {
    // A steering control of the scene may hold the axes already; writing by name reaches them.
    for (const char* axis : {"Horizontal", "Vertical"}) {
      if (!VirtualInput::AxisExists(axis)) VirtualInput::RegisterAxis(axis, this);
    }
    steering_ = true;
  }
  horizontal_ = horizontal;
  vertical_ = vertical;
  VirtualInput::SetAxis("Horizontal", horizontal);
  VirtualInput::SetAxis("Vertical", vertical);
}

void Scenario::BeforeFrame() {
  if (steering_) {
    // Written again before every frame, so a steering control that rests at zero between
    // frames does not undo the script.
    VirtualInput::SetAxis("Horizontal", horizontal_);
    VirtualInput::SetAxis("Vertical", vertical_);
  }
  clock_.AdvanceSeconds(kFrameTime);
}

bool Scenario::StepUntilMenu(int maxFrames) {
  return StepUntil([this] { return objects_.menuUI != nullptr && objects_.menuUI->activeSelf(); }, maxFrames);
}

Snake* Scenario::StartMatch() {
  objects_.match.gameManager->OnPlayButton();
  return objects_.playerSnake;
}

}  // namespace wl
