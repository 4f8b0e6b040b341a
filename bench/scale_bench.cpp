// How the game's costs grow with the population: arenas of 300, 1000 and 3000 computer snakes,
// each sized as --bots sizes it (the radius grows with the square root of the population, the
// food field in proportion), so every arena is as crowded as the default game's. Each is the
// whole game scene behind the menu, filled by its own waves for 25 s before it is measured.
//
// BM_ScaledSimulationFrame/N: one frame of the scene, no drawing; us_per_snake is the median
// frame over the snakes in play, which stays flat when the simulation is linear.
// BM_ScaledRun/N: what `wrenloop --headless --bots N --frames 600` does, from building the
// scene (the pool making its snakes as it fills) to tearing it down; us_per_snake_frame stays
// flat when the whole run is linear in the population.
// BM_ScaledDrawList/N: the draw list of that arena at 1920x1080, the camera on a snake as the
// menu shows it; it should cost what is on screen, whatever the arena holds (built with the
// game's art, so only where the SDL front end is).
//
// One arena lives at a time (the game's managers are one per scene), so each size's two
// benchmarks run together. Pin it to one processor: taskset -c 5 ./build/release/scale_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_sheet.h"
#include "population/population.h"
#include "scene/game_scene.h"
#include "scene/tuning.h"
#include "snake/snake.h"

#if WRENLOOP_HAS_SDL
#include "platform/backend/sdl/desktop_art.h"
#include "platform/backend/sdl/font_library.h"
#include "scene/art/game_art.h"
#endif

namespace wl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFillFrames = 60 * 25;

class ScaledArena {
 public:
  explicit ScaledArena(int bots, int fillFrames = kFillFrames) : bots_(bots), clock_(638'000'000'000'000'000) {
    Log::SetStderrLevel(LogLevel::Error);
    PlayerPrefs::Use(&prefs_);
    Clock::Install(&clock_);
    Random::InitState(11);
    VirtualInput::Reset();
    Screen::SetSize(1920, 1080);
    scene_ = std::make_unique<Scene>();
    BuildGameScene(*scene_, ScaledForPopulation(Tuning{}, bots));
    for (int i = 0; i < fillFrames; ++i) Frame();
  }
  ~ScaledArena() {
    scene_.reset();
    VirtualInput::Reset();
    Clock::Install(nullptr);
    PlayerPrefs::Use(nullptr);
  }
  ScaledArena(const ScaledArena&) = delete;
  ScaledArena& operator=(const ScaledArena&) = delete;

  int bots() const { return bots_; }
  void Frame() {
    clock_.AdvanceSeconds(kFrame);
    scene_->Frame(kFrame);
  }
  int Snakes() const { return static_cast<int>(Population::instance->allSnakes.size()); }
  int Pieces() const {
    int n = 0;
    for (const Snake* s : Population::instance->allSnakes) n += static_cast<int>(s->snakePieces.size());
    return n;
  }

 private:
  int bots_;
  PreferenceStore prefs_;
  ManualClock clock_;
  std::unique_ptr<Scene> scene_;
};

std::unique_ptr<ScaledArena>& Current() {
  static std::unique_ptr<ScaledArena> arena;
  return arena;
}

ScaledArena& ArenaOf(int bots) {
  std::unique_ptr<ScaledArena>& arena = Current();
  if (!arena || arena->bots() != bots) {
    arena.reset();  // the old scene goes before the new one is made
    arena = std::make_unique<ScaledArena>(bots);
  }
  return *arena;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_ScaledSimulationFrame(benchmark::State& state) {
  ScaledArena& arena = ArenaOf(static_cast<int>(state.range(0)));
  std::vector<double> frames;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    arena.Frame();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
  }
  const int snakes = arena.Snakes();
  state.counters["median_ms"] = Median(frames) * 1e3;
  state.counters["snakes"] = snakes;
  state.counters["pieces"] = arena.Pieces();
  state.counters["us_per_snake"] = Median(frames) * 1e6 / std::max(1, snakes);
}

void BM_ScaledRun(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  constexpr int kFrames = 600;
  Current().reset();  // one game scene at a time
  std::vector<double> runs;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    { ScaledArena run(bots, kFrames); }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    runs.push_back(seconds);
  }
  state.counters["us_per_snake_frame"] = Median(runs) * 1e6 / (static_cast<double>(bots) * kFrames);
}

#if WRENLOOP_HAS_SDL
const SpriteSheet& GameArt() {
  static FontLibrary fonts;
  static const SpriteSheet sheet = [] {
    fonts.Open();
    return BuildDesktopArt(fonts, PaintGameArt);
  }();
  return sheet;
}

void BM_ScaledDrawList(benchmark::State& state) {
  const SpriteSheet& sheet = GameArt();
  ScaledArena& arena = ArenaOf(static_cast<int>(state.range(0)));
  DrawListBuilder builder(&sheet);
  DrawList list;
  for (auto _ : state) {
    builder.Build(list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["snakes"] = arena.Snakes();
  state.counters["commands"] = static_cast<double>(list.commands.size());
  state.counters["culled"] = list.worldSpritesCulled;
}
#endif

void Sizes(int bots) {
  benchmark::RegisterBenchmark("BM_ScaledSimulationFrame", BM_ScaledSimulationFrame)
      ->Arg(bots)
      ->Iterations(300)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ScaledRun", BM_ScaledRun)
      ->Arg(bots)
      ->Iterations(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
#if WRENLOOP_HAS_SDL
  benchmark::RegisterBenchmark("BM_ScaledDrawList", BM_ScaledDrawList)->Arg(bots)->Unit(benchmark::kMillisecond);
#endif
}

}  // namespace
}  // namespace wl

int main(int argc, char** argv) {
  for (int bots : {300, 1000, 3000}) wl::Sizes(bots);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  wl::Current().reset();
  benchmark::Shutdown();
  return 0;
}
