// Simulated frames per second of a full arena: the default population with 600 pellets, the
// whole game scene live (pool, population, scoreboard, sensors, contacts, camera, screens),
// one core, no drawing. Run it from the release build:
//   cmake --preset release && cmake --build --preset release -j8 --target population_bench
//   ./build/release/population_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "app/auto_pilot.h"
#include "food/food.h"
#include "match/game_manager.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "population/population.h"
#include "scene/game_scene.h"
#include "scene/tuning.h"
#include "snake/snake.h"

namespace wl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game scene with a filled arena: every wave spawned and every body grown to its length.
class FullArena {
 public:
  FullArena(bool withPilot, float arenaRadius) : clock_(638'000'000'000'000'000) {
    Log::SetStderrLevel(LogLevel::Error);
    PlayerPrefs::Use(&prefs_);
    Clock::Install(&clock_);
    Random::InitState(11);
    VirtualInput::Reset();
    scene_ = std::make_unique<Scene>();
    Tuning tuning;
    if (arenaRadius > 0.0f) tuning.spawnCircleLenght = arenaRadius;
    const GameSceneObjects objects = BuildGameScene(*scene_, tuning);
    if (withPilot) scene_->CreateGameObject("AutoPilot")->AddComponent<AutoPilot>()->Drive(objects.playerSnake);
    Step(60 * 45);  // 15 s of waves, then the bodies grow to their lengths
  }
  ~FullArena() {
    scene_.reset();
    VirtualInput::Reset();
    Clock::Install(nullptr);
    PlayerPrefs::Use(nullptr);
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_.AdvanceSeconds(kFrame);
      scene_->Frame(kFrame);
    }
  }
  int Snakes() const {
    return Population::instance != nullptr ? static_cast<int>(Population::instance->allSnakes.size()) : 0;
  }
  int Pieces() const {
    int n = 0;
    if (Population::instance == nullptr) return 0;
    for (const Snake* s : Population::instance->allSnakes) n += static_cast<int>(s->snakePieces.size());
    return n;
  }
  int Pellets() const {
    int n = 0;
    for (const Food* f : scene_->FindObjectsOfType<Food>()) n += f->isActiveAndEnabled() ? 1 : 0;
    return n;
  }

 private:
  PreferenceStore prefs_;
  ManualClock clock_;
  std::unique_ptr<Scene> scene_;
};

void Run(benchmark::State& state, bool withPilot) {
  FullArena arena(withPilot, static_cast<float>(state.range(0)));
  if (GameManager::instance == nullptr) {
    state.SkipWithError("the game scene has no match objects");
    return;
  }
  for (auto _ : state) arena.Step(1);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["snakes"] = arena.Snakes();
  state.counters["pieces"] = arena.Pieces();
  state.counters["pellets"] = arena.Pellets();
}

// The menu state: computer snakes only. The argument is the arena radius (0: the default tuning).
void BM_FullPopulationFrame(benchmark::State& state) { Run(state, false); }
// A match with the player steered by the built-in pilot (deaths and replays included).
void BM_FullPopulationWithPlayerFrame(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_FullPopulationFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_FullPopulationWithPlayerFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
