// One simulated hour (216 000 frames at 60 a second), twice: once with the built-in pilot
// playing match after match, dying and replaying, and once with nobody playing, the arena
// living behind the menu. Prints one line per simulated minute (objects, routines, memory, snakes,
// pellets, deaths) and reports the first and the last minute, so growth shows at a glance.
//   ./build/release/match_soak_bench
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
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
#include "scene/game_scene.h"
#include "scene/run_summary.h"

namespace wl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int64_t kFramesPerMinute = 60 * 60;
constexpr int64_t kHour = 60 * kFramesPerMinute;

long ResidentKilobytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Sample {
  size_t objects = 0;
  size_t routines = 0;
  long rssKb = 0;
};

// Argument 1: the built-in pilot plays match after match; 0: nobody plays, the arena lives
// behind the menu for the whole hour.
void BM_OneHour(benchmark::State& state) {
  const bool pilot = state.range(0) != 0;
  Log::SetStderrLevel(LogLevel::Error);
  for (auto _ : state) {
    PreferenceStore prefs;
    ManualClock clock(638'000'000'000'000'000);
    PlayerPrefs::Use(&prefs);
    Clock::Install(&clock);
    Random::InitState(5);
    VirtualInput::Reset();
    auto scene = std::make_unique<Scene>();
    const GameSceneObjects objects = BuildGameScene(*scene);
    if (GameManager::instance == nullptr) {
      state.SkipWithError("the game scene has no match objects");
      break;
    }
    if (pilot) scene->CreateGameObject("AutoPilot")->AddComponent<AutoPilot>()->Drive(objects.playerSnake);
    Sample first, last;
    std::printf("%8s %8s %9s %9s  %s\n", "minute", "objects", "routines", "rss_kb", "summary");
    for (int64_t frame = 1; frame <= kHour; ++frame) {
      clock.AdvanceSeconds(kFrame);
      scene->Frame(kFrame);
      if (frame % kFramesPerMinute == 0) {
        Sample s{scene->objectCount(), scene->routines().routineCount(), ResidentKilobytes()};
        if (frame == kFramesPerMinute) first = s;
        last = s;
        std::printf("%8lld %8zu %9zu %9ld  %s\n", static_cast<long long>(frame / kFramesPerMinute), s.objects,
                    s.routines, s.rssKb, RunSummary::Line(*scene, frame).c_str());
        std::fflush(stdout);
      }
    }
    state.counters["objects_min1"] = static_cast<double>(first.objects);
    state.counters["objects_min60"] = static_cast<double>(last.objects);
    state.counters["routines_min1"] = static_cast<double>(first.routines);
    state.counters["routines_min60"] = static_cast<double>(last.routines);
    state.counters["rss_kb_min1"] = static_cast<double>(first.rssKb);
    state.counters["rss_kb_min60"] = static_cast<double>(last.rssKb);
    scene.reset();
    VirtualInput::Reset();
    Clock::Install(nullptr);
    PlayerPrefs::Use(nullptr);
  }
}

BENCHMARK(BM_OneHour)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
