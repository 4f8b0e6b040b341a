// Cost of one contact step in a full arena: snakes of overlapping body spheres sliding along
// wiggly paths, still pellets, and the triggers (heads and their bigger sensors) that query them;
// and in the game's own menu arena, few snakes among many still pellets.
// ContactWorld is measured against Box2D's dynamic AABB tree doing the same work, and on arenas
// of growing size (same mix, same density) to show that the cost grows linearly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/physics/contact_world.h"

#if WRENLOOP_HAS_BOX2D
#include <box2d/b2_dynamic_tree.h>
#endif

namespace wl {
namespace {

constexpr int kPiecesPerSnake = 300;
constexpr double kPelletsPerSnake = 600.0 / 35.0;
constexpr int kFullArenaColliders = 35 * (kPiecesPerSnake + 2) + 600;  // 11,170
constexpr float kFullArenaRadius = 300.0f;
constexpr float kStepDistance = 0.2f;  // how far a snake slides in one fixed step

// The arena's spheres and how they move. Each snake follows a wiggly ring; its pieces sit along
// the ring at 0.6 radius apart, so neighbours overlap, with the head and the sensor ahead.
class Arena {
 public:
  explicit Arena(int colliders) {
    const int snakes = std::max(1, static_cast<int>(std::lround(colliders / (kPiecesPerSnake + 2 + kPelletsPerSnake))));
    const int pellets = static_cast<int>(std::lround(snakes * kPelletsPerSnake));
    const float arena = kFullArenaRadius * std::sqrt(static_cast<float>(colliders) / kFullArenaColliders);
    std::mt19937 rng(7u);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };

    for (int s = 0; s < snakes; ++s) {
      Snake snake;
      snake.pieceRadius = uniform(0.5f, 1.2f);
      snake.spacing = 0.6f * snake.pieceRadius;
      snake.ring = uniform(45.0f, std::max(45.0f, std::min(100.0f, arena - 50.0f)));
      const float reach = std::max(0.0f, arena - snake.ring - 3.0f);
      const float at = uniform(0, 6.2831853f), dist = reach * std::sqrt(uniform(0, 1));
      snake.cx = dist * std::cos(at);
      snake.cz = dist * std::sin(at);
      snake.arc = uniform(0, 6.2831853f) * snake.ring;
      snake.wiggle = uniform(1.0f, 3.0f);
      snake.first = static_cast<int>(centers.size());
      for (int k = 0; k < kPiecesPerSnake; ++k) Add({}, snake.pieceRadius, false, true);
      Add({}, snake.pieceRadius * 1.25f, true, true);  // head
      Add({}, uniform(6.0f, 10.0f), true, true);       // sensor
      snakes_.push_back(snake);
    }
    for (int p = 0; p < pellets; ++p) {
      const float at = uniform(0, 6.2831853f), dist = arena * std::sqrt(uniform(0, 1));
      Add({dist * std::cos(at), 0, dist * std::sin(at)}, 0.3f, false, false);
    }
    Place();
  }

  // Slides every snake one step along its ring.
  void Advance() {
    for (Snake& snake : snakes_) snake.arc += kStepDistance;
    Place();
  }

  std::vector<Vector3> centers;
  std::vector<float> radii;
  std::vector<bool> triggers;
  std::vector<int> moving;  // indices of the spheres that Advance moves

 private:
  struct Snake {
    float cx = 0, cz = 0, ring = 0, arc = 0, wiggle = 0, pieceRadius = 0, spacing = 0;
    int first = 0;
  };

  void Add(Vector3 c, float r, bool trigger, bool moves) {
    if (moves) moving.push_back(static_cast<int>(centers.size()));
    centers.push_back(c);
    radii.push_back(r);
    triggers.push_back(trigger);
  }

  Vector3 OnRing(const Snake& s, float arc) const {
    const float angle = arc / s.ring;
    const float r = s.ring + s.wiggle * std::sin(arc * 0.15f);
    return {s.cx + r * std::cos(angle), 0, s.cz + r * std::sin(angle)};
  }

  void Place() {
    for (const Snake& s : snakes_) {
      for (int k = 0; k < kPiecesPerSnake; ++k) centers[s.first + k] = OnRing(s, s.arc - k * s.spacing);
      centers[s.first + kPiecesPerSnake] = OnRing(s, s.arc + s.spacing);             // head
      centers[s.first + kPiecesPerSnake + 1] = OnRing(s, s.arc + s.spacing + 3.0f);  // sensor
    }
  }

  std::vector<Snake> snakes_;
};

void FillWorld(const Arena& arena, ContactWorld& world) {
  for (std::size_t i = 0; i < arena.centers.size(); ++i) {
    world.CreateProxy(arena.centers[i], arena.radii[i], arena.triggers[i], nullptr);
  }
}

// Our Step alone: the new positions are handed over outside the timed region.
void BM_ContactWorldStep(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)));
  ContactWorld world;
  FillWorld(arena, world);
  world.Step();
  std::size_t started = 0;
  for (auto _ : state) {
    state.PauseTiming();
    arena.Advance();
    for (int i : arena.moving) world.SetCenter(static_cast<ProxyId>(i), arena.centers[i]);
    state.ResumeTiming();
    started += world.Step().size();
  }
  state.counters["colliders"] = static_cast<double>(arena.centers.size());
  state.counters["touching"] = static_cast<double>(world.TouchingCount());
  state.counters["new/step"] = static_cast<double>(started) / static_cast<double>(state.iterations());
  state.SetComplexityN(static_cast<std::int64_t>(arena.centers.size()));
}

// The same with the SetCenter calls of every moving sphere inside the timed region.
void BM_ContactWorldSetCentersAndStep(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)));
  ContactWorld world;
  FillWorld(arena, world);
  world.Step();
  for (auto _ : state) {
    state.PauseTiming();
    arena.Advance();
    state.ResumeTiming();
    for (int i : arena.moving) world.SetCenter(static_cast<ProxyId>(i), arena.centers[i]);
    benchmark::DoNotOptimize(world.Step().data());
  }
  state.counters["colliders"] = static_cast<double>(arena.centers.size());
}

BENCHMARK(BM_ContactWorldStep)->Arg(kFullArenaColliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContactWorldSetCentersAndStep)->Arg(kFullArenaColliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContactWorldStep)
    ->Name("BM_ContactWorldStep_Scaling")
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(50000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// The menu arena of the default game, as the game fills it: 31 computer snakes of 10 to 80
// pieces, their heads and big sensors (radius 12.5 times the snake's scale, which runs from 1
// to 1.5), and 2,400 pellets, nearly all still. Each step every snake slides on, two in three
// rescale a little (by a slow swing of a tenth either way), and one pellet is eaten and comes
// back elsewhere. Only
// the spheres that changed are handed over, as the game's collider sync does; with `resend`
// every sphere is set every step (unchanged values included), as a sync that copies all would.
class GameArena {
 public:
  GameArena() {
    std::mt19937 rng(11u);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int s = 0; s < kSnakes; ++s) {
      Snake snake;
      snake.baseScale = 1.0f + 0.4f * uniform(0, 1) * uniform(0, 1);
      snake.scale = snake.baseScale;
      snake.pieces = 10 + static_cast<int>(70 * uniform(0, 1) * uniform(0, 1));
      snake.ring = uniform(15.0f, 60.0f);
      const float at = uniform(0, 6.2831853f), dist = (kArena - snake.ring) * std::sqrt(uniform(0, 1));
      snake.cx = dist * std::cos(at);
      snake.cz = dist * std::sin(at);
      snake.arc = uniform(0, 6.2831853f) * snake.ring;
      snake.first = static_cast<int>(centers.size());
      for (int k = 0; k < snake.pieces + 2; ++k) {
        centers.push_back({});
        radii.push_back(0);
        triggers.push_back(k >= snake.pieces);
      }
      snakes_.push_back(snake);
    }
    firstPellet_ = static_cast<int>(centers.size());
    for (int p = 0; p < kPellets; ++p) {
      centers.push_back(PelletSpot(rng));
      radii.push_back(uniform(0, 1) < 0.03f ? uniform(0.5f, 1.05f) : uniform(0.15f, 0.35f));
      triggers.push_back(false);
    }
    for (Snake& snake : snakes_) Place(snake);
  }

  // One fixed step; calls set(id, centre, radius) for each sphere that changed.
  template <typename Set>
  void Advance(Set set) {
    for (std::size_t s = 0; s < snakes_.size(); ++s) {
      Snake& snake = snakes_[s];
      snake.arc += kStepDistance;
      if ((step_ + s) % 3 != 0) {
        snake.phase += 0.01f;
        snake.scale = snake.baseScale * (1.0f + 0.1f * std::sin(snake.phase));
      }
      Place(snake);
      for (int k = 0; k < snake.pieces + 2; ++k) set(snake.first + k);
    }
    const int eaten = firstPellet_ + static_cast<int>(step_ * 7919u % kPellets);
    centers[eaten] = PelletSpot(rng_);
    set(eaten);
    ++step_;
  }

  int Spheres() const { return static_cast<int>(centers.size()); }

  std::vector<Vector3> centers;
  std::vector<float> radii;
  std::vector<bool> triggers;

 private:
  static constexpr int kSnakes = 31, kPellets = 2400;
  static constexpr float kArena = 150.0f;
  struct Snake {
    float cx = 0, cz = 0, ring = 0, arc = 0, baseScale = 1, scale = 1, phase = 0;
    int first = 0, pieces = 0;
  };

  static Vector3 PelletSpot(std::mt19937& rng) {
    const float at = std::uniform_real_distribution<float>(0, 6.2831853f)(rng);
    const float dist = kArena * std::sqrt(std::uniform_real_distribution<float>(0, 1)(rng));
    return {dist * std::cos(at), 0, dist * std::sin(at)};
  }

  Vector3 OnRing(const Snake& s, float arc) const {
    const float angle = arc / s.ring;
    const float r = s.ring + 2.0f * std::sin(arc * 0.15f);
    return {s.cx + r * std::cos(angle), 0, s.cz + r * std::sin(angle)};
  }

  void Place(const Snake& s) {
    const float spacing = 0.3f * s.scale;
    for (int k = 0; k < s.pieces; ++k) {
      centers[s.first + k] = OnRing(s, s.arc - static_cast<float>(k + 1) * spacing);
      radii[s.first + k] = 0.45f * s.scale;
    }
    centers[s.first + s.pieces] = OnRing(s, s.arc);  // head
    radii[s.first + s.pieces] = 0.5f * s.scale;
    centers[s.first + s.pieces + 1] = OnRing(s, s.arc + 4.0f * s.scale);  // sensor, ahead
    radii[s.first + s.pieces + 1] = 12.5f * s.scale;
  }

  std::vector<Snake> snakes_;
  int firstPellet_ = 0;
  std::uint32_t step_ = 0;
  std::mt19937 rng_{5u};
};

// The game's contact world (cells of 8, as the scene's physics uses) over the menu arena.
void BM_GameArenaStep(benchmark::State& state) {
  const bool resend = state.range(0) != 0;
  GameArena arena;
  ContactWorld world(8.0f);
  for (int i = 0; i < arena.Spheres(); ++i)
    world.CreateProxy(arena.centers[i], arena.radii[i], arena.triggers[i], nullptr);
  world.Step();
  std::vector<int> changed;
  std::size_t started = 0;
  for (auto _ : state) {
    state.PauseTiming();
    changed.clear();
    arena.Advance([&](int i) { changed.push_back(i); });
    state.ResumeTiming();
    if (resend) {
      for (int i = 0; i < arena.Spheres(); ++i) {
        world.SetCenter(static_cast<ProxyId>(i), arena.centers[i]);
        world.SetRadius(static_cast<ProxyId>(i), arena.radii[i]);
      }
    } else {
      for (int i : changed) {
        world.SetCenter(static_cast<ProxyId>(i), arena.centers[i]);
        world.SetRadius(static_cast<ProxyId>(i), arena.radii[i]);
      }
    }
    started += world.Step().size();
  }
  state.counters["colliders"] = static_cast<double>(arena.Spheres());
  state.counters["touching"] = static_cast<double>(world.TouchingCount());
  state.counters["new/step"] = static_cast<double>(started) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_GameArenaStep)->ArgName("resend")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

#if WRENLOOP_HAS_BOX2D

// The reference: Box2D's dynamic tree, used as Box2D uses it. Every moved sphere goes through
// MoveProxy with its displacement, so the tree's fat, motion-predicted boxes (Box2D's stock
// margins) spare most moves a re-insertion ("reinserted/step" counts the rest). Each trigger
// queries its box, the callback does the same exact sphere test and trigger-pair rule, and the
// new pairs come from sorting the found pair keys and walking them against the last step's, the
// way Box2D's own broad-phase settles its pair buffer.
class Box2DContacts {
 public:
  explicit Box2DContacts(const Arena& arena) : arena_(arena) {
    for (std::size_t i = 0; i < arena.centers.size(); ++i) {
      proxies_.push_back(tree_.CreateProxy(Box(i), reinterpret_cast<void*>(i)));
      placed_.push_back(arena.centers[i]);
      if (arena.triggers[i]) triggerIndices_.push_back(static_cast<int>(i));
    }
  }

  // Returns how many proxies left their fat boxes and were re-inserted.
  std::size_t Move() {
    std::size_t reinserted = 0;
    for (int i : arena_.moving) {
      const Vector3 c = arena_.centers[i];
      reinserted += tree_.MoveProxy(proxies_[i], Box(i), b2Vec2(c.x - placed_[i].x, c.z - placed_[i].z)) ? 1 : 0;
      placed_[i] = c;
    }
    return reinserted;
  }

  std::size_t Step() {
    found_.clear();
    for (int t : triggerIndices_) {
      querier_ = t;
      tree_.Query(this, Box(t));
    }
    std::sort(found_.begin(), found_.end());
    started_.clear();
    std::size_t j = 0;
    for (std::uint64_t key : found_) {
      while (j < touching_.size() && touching_[j] < key) ++j;
      if (j == touching_.size() || touching_[j] != key) started_.push_back(key);
    }
    touching_.swap(found_);
    return started_.size();
  }

  bool QueryCallback(std::int32_t proxy) {
    const auto other = static_cast<int>(reinterpret_cast<std::uintptr_t>(tree_.GetUserData(proxy)));
    if (other == querier_ || (arena_.triggers[other] && other < querier_)) return true;
    const Vector3 a = placed_[querier_], b = placed_[other];
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    const float rr = arena_.radii[other] + arena_.radii[querier_];
    if (dx * dx + dy * dy + dz * dz <= rr * rr) {
      const auto lo = static_cast<std::uint64_t>(std::min(other, querier_));
      const auto hi = static_cast<std::uint64_t>(std::max(other, querier_));
      found_.push_back(lo << 32 | hi);
    }
    return true;
  }

  const std::vector<std::uint64_t>& started() const { return started_; }
  const std::vector<std::uint64_t>& touching() const { return touching_; }

 private:
  b2AABB Box(std::size_t i) const {
    const Vector3 c = arena_.centers[i];
    const float r = arena_.radii[i];
    b2AABB box;
    box.lowerBound = b2Vec2(c.x - r, c.z - r);
    box.upperBound = b2Vec2(c.x + r, c.z + r);
    return box;
  }

  const Arena& arena_;
  b2DynamicTree tree_;
  std::vector<std::int32_t> proxies_;
  std::vector<Vector3> placed_;
  std::vector<int> triggerIndices_;
  int querier_ = 0;
  std::vector<std::uint64_t> found_, touching_, started_;
};

// Both sides must report exactly the same new pairs, step after step, or the comparison means
// nothing. ContactWorld ids are the arena indices here (filled in order, nothing destroyed).
bool ReportSamePairs(int colliders) {
  Arena arena(colliders);
  ContactWorld world;
  FillWorld(arena, world);
  Box2DContacts box2d(arena);
  for (int step = 0; step < 50; ++step) {
    std::vector<std::uint64_t> ours;
    for (const ContactPair& p : world.Step()) ours.push_back(std::uint64_t{p.a} << 32 | p.b);
    box2d.Step();
    if (ours != box2d.started() || world.TouchingCount() != box2d.touching().size()) return false;
    arena.Advance();
    for (int i : arena.moving) world.SetCenter(static_cast<ProxyId>(i), arena.centers[i]);
    box2d.Move();
  }
  return true;
}

// The reference for BM_ContactWorldSetCentersAndStep: tree updates, queries and new pairs.
void BM_Box2DTreeMoveAndQuery(benchmark::State& state) {
  if (!ReportSamePairs(static_cast<int>(state.range(0)))) {
    state.SkipWithError("Box2D and ContactWorld disagree on the new pairs");
    return;
  }
  Arena arena(static_cast<int>(state.range(0)));
  Box2DContacts box2d(arena);
  box2d.Step();
  std::size_t reinserted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    arena.Advance();
    state.ResumeTiming();
    reinserted += box2d.Move();
    benchmark::DoNotOptimize(box2d.Step());
  }
  state.counters["colliders"] = static_cast<double>(arena.centers.size());
  state.counters["touching"] = static_cast<double>(box2d.touching().size());
  state.counters["reinserted/step"] = static_cast<double>(reinserted) / static_cast<double>(state.iterations());
  state.SetComplexityN(static_cast<std::int64_t>(arena.centers.size()));
}

// The tree's queries and the new pairs alone, its updates done outside the timed region.
void BM_Box2DTreeQueryOnly(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)));
  Box2DContacts box2d(arena);
  box2d.Step();
  for (auto _ : state) {
    state.PauseTiming();
    arena.Advance();
    box2d.Move();
    state.ResumeTiming();
    benchmark::DoNotOptimize(box2d.Step());
  }
  state.counters["colliders"] = static_cast<double>(arena.centers.size());
}

BENCHMARK(BM_Box2DTreeMoveAndQuery)->Arg(kFullArenaColliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DTreeQueryOnly)->Arg(kFullArenaColliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DTreeMoveAndQuery)
    ->Name("BM_Box2DTreeMoveAndQuery_Scaling")
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(50000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);

#endif  // WRENLOOP_HAS_BOX2D

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
