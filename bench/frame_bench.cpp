// Cost of one frame of the game in a crowded arena: 35 computer snakes of 300 pieces each and
// a field of 600 pellets, built with the game's own scene. A frame is everything the scene
// runs in 1/60 s: the fixed steps it holds (snake scale, length and sprint rules, contacts and
// their callbacks), every Update (heads steering, 10,500 pieces following), the routines and
// the destroys. Each benchmark iteration is one frame, timed by itself; the median and the
// 90th percentile are reported as counters next to Google Benchmark's mean.
//
// The crowd is spread over an arena of radius 300 (the game's is smaller): 35 bodies 200
// units long would kill each other within a second in a small arena, and the measurement is
// of a full arena, not of a massacre. Deaths still happen and are counted.
//
// BM_MatchFrame is the game as it is played: the default tuning, the population's own waves
// and top-ups, the player steering in a wide circle. BM_MenuFrame is the same arena behind the
// main menu, its screen up and its keys live: it should cost no more than a match.
//
// BM_CrowdedFloor is the crowded frame's floor: the same 35 x 300 pieces and 600 pellets, built
// as the game builds them (a sphere on each piece, its sprite two levels down, a glow beside
// it; heads with their sensors), each body following its head as the game's bodies do, with
// no game rules at all: what the engine costs for moving a crowd and finding its contacts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "food/food.h"
#include "food/food_manager.h"
#include "match/game_manager.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprite_renderer.h"
#include "population/population.h"
#include "scene/game_scene.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"

namespace wl {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kSnakes = 35;
constexpr int kPieces = 300;
constexpr int32_t kPoints = 25000;  // enough for the 300-piece cap at full scale
constexpr float kArenaRadius = 300.0f;

// The game's scene with a store, a clock and a seed of its own, stepped at 60 frames a second.
class Game {
 public:
  explicit Game(const Tuning& tuning) : clock_(638'000'000'000'000'000) {
    Log::SetStderrLevel(LogLevel::Error);
    PlayerPrefs::Use(&prefs_);
    Clock::Install(&clock_);
    Random::InitState(11);
    VirtualInput::Reset();
    scene_ = std::make_unique<Scene>();
    objects_ = BuildGameScene(*scene_, tuning);
  }
  ~Game() {
    scene_.reset();
    Clock::Install(nullptr);
    PlayerPrefs::Use(nullptr);
    VirtualInput::Reset();
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void Frame() {
    clock_.AdvanceSeconds(kFrameTime);
    scene_->Frame(kFrameTime);
  }
  Scene& scene() { return *scene_; }
  const GameSceneObjects& objects() const { return objects_; }

  int LivePellets() const {
    int n = 0;
    for (Food* f : scene_->FindObjectsOfType<Food>()) n += f->enabled() ? 1 : 0;
    return n;
  }

 private:
  PreferenceStore prefs_;
  ManualClock clock_;
  std::unique_ptr<Scene> scene_;
  GameSceneObjects objects_;
};

Tuning CrowdTuning() {
  Tuning t;
  t.spawnCircleLenght = kArenaRadius;
  return t;
}

class CrowdedArena {
 public:
  CrowdedArena() : game_(CrowdTuning()) {
    Frame();
    // The crowd is placed by hand: no waves, no top-up.
    Population::instance->StopAllRoutines();
    SnakeManager* pool = game_.objects().snakeManager;
    while (!pool->isLoaded) Frame();
    for (int i = 0; i < kSnakes; ++i) {
      // Rings of heads, far enough apart that the bodies grow before anyone meets.
      float angle = 6.2831853f * static_cast<float>(i) / kSnakes;
      float radius = (i % 2 == 0 ? 0.45f : 0.8f) * kArenaRadius;
      GameObject* o = pool->InstantiateSnake(Vector3::zero(), Quaternion::identity());
      Snake* snake = o->GetComponent<Snake>();
      snake->SetPosition({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
      snake->points = kPoints;
      Population::instance->AddSnake(snake, "crowd" + std::to_string(i));
      snakes_.push_back(snake);
    }
    // A body grows by at most a piece a frame, after a short set-up delay.
    for (int frame = 0; frame < 4 * kPieces && TotalPieces() < kSnakes * kPieces; ++frame) {
      KeepPoints();
      Frame();
    }
  }

  void Frame() { game_.Frame(); }

  // Eating and sprinting move the points; the bench keeps every snake at full length.
  void KeepPoints() {
    for (Snake* s : snakes_) {
      if (s->isLoaded && !s->dieing) s->points = kPoints;
    }
  }

  int Alive() const {
    int n = 0;
    for (Snake* s : snakes_) n += s->gameObject()->activeSelf() && !s->dieing ? 1 : 0;
    return n;
  }
  int TotalPieces() const {
    int n = 0;
    for (Snake* s : snakes_) {
      if (s->gameObject()->activeSelf()) n += static_cast<int>(s->snakePieces.size());
    }
    return n;
  }
  int LivePellets() const { return game_.LivePellets(); }

 private:
  Game game_;
  std::vector<Snake*> snakes_;
};

// Times `frame` once per iteration and reports the median, the 90th percentile and the worst.
template <class F>
void TimeFrames(benchmark::State& state, F&& frame) {
  std::vector<double> frames;
  frames.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    frame();
    auto end = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
  }
  std::sort(frames.begin(), frames.end());
  auto at = [&](double q) { return frames[static_cast<size_t>(q * static_cast<double>(frames.size() - 1))] * 1e3; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p90_ms"] = at(0.9);
  state.counters["max_ms"] = frames.back() * 1e3;
}

void BM_CrowdedFrame(benchmark::State& state) {
  CrowdedArena arena;
  const int piecesAtStart = arena.TotalPieces();
  const int aliveAtStart = arena.Alive();
  const int pelletsAtStart = arena.LivePellets();
  // Keeping the points is bookkeeping of the bench, inside the timed frame but negligible.
  TimeFrames(state, [&] {
    arena.KeepPoints();
    arena.Frame();
  });
  state.counters["pieces_start"] = piecesAtStart;
  state.counters["pieces_end"] = arena.TotalPieces();
  state.counters["alive_start"] = aliveAtStart;
  state.counters["alive_end"] = arena.Alive();
  state.counters["pellets_start"] = pelletsAtStart;
  state.counters["pellets_end"] = arena.LivePellets();
}

// 20 s of play per run.
BENCHMARK(BM_CrowdedFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MatchFrame(benchmark::State& state) {
  Game game{Tuning{}};
  GameObject* menu = game.objects().menuUI;
  for (int i = 0; i < 60 * 30 && !menu->activeSelf(); ++i) game.Frame();
  game.objects().match.gameManager->OnPlayButton();
  VirtualInput::RegisterAxis("Horizontal", &game);
  VirtualInput::RegisterAxis("Vertical", &game);
  float heading = 0.0f;
  auto steer = [&] {
    heading += 0.4f * kFrameTime;  // a slow circle
    VirtualInput::SetAxis("Horizontal", std::sin(heading));
    VirtualInput::SetAxis("Vertical", std::cos(heading));
  };
  // The waves fill the arena in about 15 s.
  for (int i = 0; i < 60 * 20; ++i) {
    steer();
    game.Frame();
  }
  auto pieces = [&] {
    int n = 0;
    for (Snake* s : game.scene().FindObjectsOfType<Snake>()) n += static_cast<int>(s->snakePieces.size());
    return n;
  };
  const int piecesAtStart = pieces();
  const size_t snakesAtStart = game.scene().FindObjectsOfType<Snake>().size();
  TimeFrames(state, [&] {
    steer();
    game.Frame();
  });
  state.counters["snakes_start"] = static_cast<double>(snakesAtStart);
  state.counters["pieces_start"] = piecesAtStart;
  state.counters["pieces_end"] = pieces();
  state.counters["pellets_end"] = game.LivePellets();
}

BENCHMARK(BM_MatchFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
  Game game{Tuning{}};
  GameObject* menu = game.objects().menuUI;
  // As long as the match above waits before it is measured, so the arena is as full.
  for (int i = 0; i < 60 * 30 && !menu->activeSelf(); ++i) game.Frame();
  for (int i = 0; i < 60 * 20; ++i) game.Frame();
  if (!menu->activeInHierarchy()) {
    state.SkipWithError("the menu is not up");
    return;
  }
  TimeFrames(state, [&] { game.Frame(); });
  state.counters["snakes"] = static_cast<double>(game.scene().FindObjectsOfType<Snake>().size());
  state.counters["pellets_end"] = game.LivePellets();
}

BENCHMARK(BM_MenuFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMillisecond);

// One body of the floor: its head goes round a circle, and each frame every piece moves part
// of the way to the one ahead of it, as a body follows its head.
class FloorBody : public Behaviour {
 public:
  std::vector<Transform*> pieces;  // head first
  Vector3 centre;
  float radius = 0, angle = 0;

  void Update() override {
    for (size_t i = 1; i < pieces.size(); ++i) {
      const Vector3 at = pieces[i]->position(), ahead = pieces[i - 1]->position();
      pieces[i]->SetPosition({at.x + (ahead.x - at.x) * 0.11f, 0.0f, at.z + (ahead.z - at.z) * 0.11f});
    }
    angle += 0.6f * kFrameTime * 10.0f / radius;
    pieces[0]->SetPosition(centre + Vector3{radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
    pieces[0]->SetRotation(Quaternion::Euler(0.0f, -angle * 57.29578f, 0.0f));
  }
};

SphereCollider* Sphere(GameObject* o, float radius, bool trigger) {
  auto* c = o->AddComponent<SphereCollider>();
  c->SetRadius(radius);
  c->SetTrigger(trigger);
  return c;
}

SpriteRenderer* Sprite(GameObject* o, const char* id, float size, int order) {
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = id;
  r->size = size;
  r->sortingOrder = order;
  return r;
}

void BuildFloorCrowd(Scene& scene) {
  scene.Build([&] {
    for (int i = 0; i < kSnakes; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / kSnakes;
      const float ring = (i % 2 == 0 ? 0.45f : 0.8f) * kArenaRadius;
      auto* body = scene.CreateGameObject("FloorSnake")->AddComponent<FloorBody>();
      body->centre = {ring * std::cos(angle), 0.0f, ring * std::sin(angle)};
      body->radius = 40.0f;
      GameObject* head = scene.CreateGameObject("Head", body->transform());
      Sphere(head, 0.5f, true);
      Sprite(head, "snake_head", 1.0f, 400);
      Sphere(scene.CreateGameObject("Sensor", head->transform()), 12.52f, true);
      body->pieces.push_back(head->transform());
      for (int k = 0; k < kPieces; ++k) {
        GameObject* piece = scene.CreateGameObject("Piece");
        piece->tag = "Snake";
        Sphere(piece, 0.45f, false);
        GameObject* bodyPart = scene.CreateGameObject("Body", piece->transform());
        Sprite(scene.CreateGameObject("BodySprite", bodyPart->transform()), "snake_body", 1.0f, 1 + k);
        GameObject* glow = scene.CreateGameObject("Glow", piece->transform());
        Sprite(glow, "sprint_glow", 2.4f, -5);
        glow->SetActive(false);
        piece->transform()->SetPosition(body->centre + Vector3{body->radius, 0.0f, -0.5f * static_cast<float>(k)});
        body->pieces.push_back(piece->transform());
      }
    }
    std::mt19937 rng(5u);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int p = 0; p < 600; ++p) {
      GameObject* pellet = scene.CreateGameObject("Pellet");
      pellet->tag = "Food";
      Sphere(pellet, 0.05f, false);
      Sprite(pellet, "pellet", 0.3f, -10);
      pellet->transform()->SetPosition({unit(rng) * 200.0f, 0.0f, unit(rng) * 200.0f});
    }
  });
}

void BM_CrowdedFloor(benchmark::State& state) {
  Log::SetStderrLevel(LogLevel::Error);
  Scene scene;
  BuildFloorCrowd(scene);
  for (int i = 0; i < 60; ++i) scene.Frame(kFrameTime);
  TimeFrames(state, [&] { scene.Frame(kFrameTime); });
}

BENCHMARK(BM_CrowdedFloor)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
