// One simulated hour (216 000 frames at 60 a second), twice: once with the built-in pilot
// playing match after match, dying and replaying, and once with nobody playing, the arena
// living behind the menu. Prints one line per simulated minute (objects, routines, memory, snakes,
// pellets, deaths) and reports the first and the last minute, so growth shows at a glance.
//
// Then duel after duel (two-second duels, and whole one-minute ones, the pilot replaying each), with a line every 256
// duels: objects, routines, the match's event subscriptions, the object heap's blocks, the
// bytes the allocator hands out and the resident memory; the first and last lines are reported.
//   ./build/release/match_soak_bench
#include <benchmark/benchmark.h>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <memory>

#include "app/auto_pilot.h"
#include "food/food.h"
#include "food/match_terms.h"
#include "match/duel_mode_controller.h"
#include "match/game_manager.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_heap.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/button.h"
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

// Bytes the allocator has handed out and not had back (0 where that cannot be asked).
size_t HeapBytesInUse() {
#if defined(__GLIBC__)
  return mallinfo2().uordblks;
#else
  return 0;
#endif
}

struct DuelSample {
  int duels = 0;
  size_t objects = 0, routines = 0, subscriptions = 0, heapBlocks = 0, heapBytes = 0;
  long rssKb = 0;
};

DuelSample SampleDuels(Scene& scene, int duels) {
  const MatchTerms* terms = MatchTerms::Bound();
  return {duels,
          scene.objectCount(),
          scene.routines().routineCount(),
          terms != nullptr ? terms->events.SubscriberCount() : 0,
          ObjectHeap::BlocksHeld(),
          HeapBytesInUse(),
          ResidentKilobytes()};
}

int DuelsDecided(const DuelModeController& duel) { return duel.duelsWon + duel.duelsTieWon + duel.duelsLost; }

// Arguments: the duels to play, and the seconds each lasts.
void BM_DuelAfterDuel(benchmark::State& state) {
  const auto duels = static_cast<int>(state.range(0));
  const auto seconds = static_cast<float>(state.range(1));
  Log::SetStderrLevel(LogLevel::Error);
  for (auto _ : state) {
    PreferenceStore prefs;
    ManualClock clock(638'000'000'000'000'000);
    PlayerPrefs::Use(&prefs);
    Clock::Install(&clock);
    Random::InitState(3);
    VirtualInput::Reset();
    auto scene = std::make_unique<Scene>();
    Tuning tuning;
    tuning.duelSeconds = seconds;
    const GameSceneObjects objects = BuildGameScene(*scene, tuning);
    const DuelModeController* duel = objects.match.duel.controller;
    if (duel == nullptr || objects.duelButton == nullptr) {
      state.SkipWithError("the game scene has no duel");
      break;
    }
    scene->CreateGameObject("AutoPilot")->AddComponent<AutoPilot>()->Drive(objects.playerSnake);
    auto step = [&] {
      clock.AdvanceSeconds(kFrame);
      scene->Frame(kFrame);
    };
    for (int i = 0; i < 600 && !objects.menuUI->activeInHierarchy(); ++i) step();
    objects.duelButton->onClick.Invoke();
    std::printf("%8s %8s %9s %13s %11s %11s %9s\n", "duels", "objects", "routines", "subscriptions", "heap_blocks",
                "heap_bytes", "rss_kb");
    DuelSample first, last;
    // A duel takes a few seconds: a generous ceiling of frames keeps a stuck duel from hanging.
    const int64_t maxFrames = int64_t{duels} * static_cast<int64_t>(seconds + 60.0f) * 60;
    for (int64_t frame = 0; frame < maxFrames && DuelsDecided(*duel) < duels; ++frame) {
      const int before = DuelsDecided(*duel);
      step();
      const int now = DuelsDecided(*duel);
      if (now == before || now % 256 != 0) continue;
      last = SampleDuels(*scene, now);
      if (first.duels == 0) first = last;
      std::printf("%8d %8zu %9zu %13zu %11zu %11zu %9ld\n", last.duels, last.objects, last.routines, last.subscriptions,
                  last.heapBlocks, last.heapBytes, last.rssKb);
      std::fflush(stdout);
    }
    state.counters["duels"] = last.duels;
    state.counters["objects_first"] = static_cast<double>(first.objects);
    state.counters["objects_last"] = static_cast<double>(last.objects);
    state.counters["subscriptions_first"] = static_cast<double>(first.subscriptions);
    state.counters["subscriptions_last"] = static_cast<double>(last.subscriptions);
    state.counters["heap_kb_first"] = static_cast<double>(first.heapBytes) / 1024.0;
    state.counters["heap_kb_last"] = static_cast<double>(last.heapBytes) / 1024.0;
    state.counters["rss_kb_first"] = static_cast<double>(first.rssKb);
    state.counters["rss_kb_last"] = static_cast<double>(last.rssKb);
    scene.reset();
    VirtualInput::Reset();
    Clock::Install(nullptr);
    PlayerPrefs::Use(nullptr);
  }
}

BENCHMARK(BM_DuelAfterDuel)->Args({4096, 2})->Args({1024, 60})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
