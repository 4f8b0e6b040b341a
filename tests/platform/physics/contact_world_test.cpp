#include "platform/physics/contact_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace wl {
namespace {

using Pairs = std::vector<std::pair<ProxyId, ProxyId>>;

Pairs StepPairs(ContactWorld& world) {
  Pairs out;
  for (const ContactPair& p : world.Step()) out.emplace_back(p.a, p.b);
  EXPECT_TRUE(world.Validate());
  return out;
}

Pairs One(ProxyId x, ProxyId y) { return {{std::min(x, y), std::max(x, y)}}; }

TEST(ContactWorldTest, ReportsAPairWhenItStartsTouchingAndAgainAfterItSeparated) {
  ContactWorld world;
  int triggerUser = 0, sphereUser = 0;
  const ProxyId trigger = world.CreateProxy({0, 0, 0}, 1.0f, true, &triggerUser);
  const ProxyId sphere = world.CreateProxy({1.5f, 0, 0}, 1.0f, false, &sphereUser);

  const std::vector<ContactPair>& first = world.Step();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].a, trigger);
  EXPECT_EQ(first[0].b, sphere);
  EXPECT_EQ(first[0].userA, &triggerUser);
  EXPECT_EQ(first[0].userB, &sphereUser);
  EXPECT_EQ(world.TouchingCount(), 1u);

  world.SetCenter(sphere, {1.2f, 0, 0.3f});  // moves but keeps touching
  EXPECT_EQ(StepPairs(world), Pairs{});
  EXPECT_EQ(StepPairs(world), Pairs{});

  world.SetCenter(sphere, {5, 0, 0});
  EXPECT_EQ(StepPairs(world), Pairs{});
  EXPECT_EQ(world.TouchingCount(), 0u);

  world.SetCenter(sphere, {0, 0, -1.9f});
  EXPECT_EQ(StepPairs(world), One(trigger, sphere));
}

TEST(ContactWorldTest, OnlyPairsWithATriggerAreTested) {
  ContactWorld world;
  world.CreateProxy({0, 0, 0}, 1.0f, false, nullptr);
  world.CreateProxy({0.5f, 0, 0}, 1.0f, false, nullptr);
  EXPECT_EQ(StepPairs(world), Pairs{});
  EXPECT_EQ(world.TouchingCount(), 0u);

  // Two triggers find each other from both sides; the pair is still reported once.
  ContactWorld triggers;
  const ProxyId a = triggers.CreateProxy({0, 0, 0}, 1.0f, true, nullptr);
  const ProxyId b = triggers.CreateProxy({0.5f, 0, 0.5f}, 1.0f, true, nullptr);
  EXPECT_EQ(StepPairs(triggers), One(a, b));
  EXPECT_EQ(triggers.TouchingCount(), 1u);
}

TEST(ContactWorldTest, ATouchingPairLastsWhileEitherSideIsATrigger) {
  ContactWorld world;
  const ProxyId a = world.CreateProxy({0, 0, 0}, 1.0f, true, nullptr);
  const ProxyId b = world.CreateProxy({1, 0, 0}, 1.0f, true, nullptr);
  EXPECT_EQ(StepPairs(world), One(a, b));

  world.SetTrigger(b, false);  // a still queries: the same contact goes on
  EXPECT_FALSE(world.IsTrigger(b));
  EXPECT_EQ(StepPairs(world), Pairs{});
  EXPECT_EQ(world.TouchingCount(), 1u);

  world.SetTrigger(a, false);  // two plain spheres: the contact ends
  EXPECT_EQ(StepPairs(world), Pairs{});
  EXPECT_EQ(world.TouchingCount(), 0u);

  world.SetTrigger(b, true);  // and starts again
  EXPECT_EQ(StepPairs(world), One(a, b));
}

// A touching pair is kept by the trigger that finds it; when the triggers change, the pair must
// follow to whichever side finds it now, never be reported again, and end only when neither
// side is a trigger.
TEST(ContactWorldTest, APairGoesOnWhenTheSideThatFindsItChanges) {
  ContactWorld world;
  const ProxyId low = world.CreateProxy({0, 0, 0}, 1.0f, false, nullptr);
  const ProxyId high = world.CreateProxy({1, 0, 0}, 1.0f, true, nullptr);
  const ProxyId other = world.CreateProxy({-1, 0, 0.5f}, 1.0f, false, nullptr);
  EXPECT_EQ(StepPairs(world), One(low, high));  // found by high, the only trigger

  struct Change {
    const char* what;
    ProxyId id;
    bool trigger;
    Pairs started;
    std::size_t touching;
  };
  const Change changes[] = {
      {"low becomes a trigger: now the lower id finds the pair", low, true, One(low, other), 2},
      {"high stops: low still finds it", high, false, {}, 2},
      {"high again: two triggers, low finds it", high, true, {}, 2},
      {"low stops: high finds it again, and low's other pair ends", low, false, {}, 1},
      {"high stops: no trigger left, the contact ends", high, false, {}, 0},
      {"low comes back: both its contacts start again", low, true, (Pairs{{low, high}, {low, other}}), 2},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    world.SetTrigger(c.id, c.trigger);
    EXPECT_EQ(StepPairs(world), c.started);
    EXPECT_EQ(world.TouchingCount(), c.touching);
  }

  // A trigger coming or going elsewhere regroups the kept pairs; none of them starts again, and
  // one that was forgotten meanwhile does.
  const ProxyId far = world.CreateProxy({100, 0, 0}, 1.0f, true, nullptr);
  EXPECT_EQ(StepPairs(world), Pairs{});
  EXPECT_EQ(world.TouchingCount(), 2u);
  world.SetEnabled(other, false);
  world.SetEnabled(other, true);
  world.DestroyProxy(far);
  EXPECT_EQ(StepPairs(world), One(low, other));
  EXPECT_EQ(world.TouchingCount(), 2u);
}

TEST(ContactWorldTest, TouchingIsATrueSphereTestWithTheBoundaryIncluded) {
  struct Case {
    Vector3 other;
    float radius;
    bool touching;
  };
  const Case cases[] = {
      {{2.0f, 0, 0}, 1.0f, true},                                     // exactly touching
      {{2.01f, 0, 0}, 1.0f, false},   {{1.4f, 0, 1.4f}, 1.0f, true},  // diagonal: 1.98 apart
      {{1.5f, 0, 1.5f}, 1.0f, false},                                 // its grid cell neighbours, but 2.12 apart
      {{0, 1.9f, 0}, 1.0f, true},                                     // straight above, within reach
      {{0, 2.1f, 0}, 1.0f, false},                                    // same ground position, too high
      {{0, 0, 0}, 0.0f, true},                                        // a point at the centre
      {{3.0f, 0, 0}, 2.0f, true},
  };
  for (const Case& c : cases) {
    ContactWorld world;
    const ProxyId trigger = world.CreateProxy({0, 0, 0}, 1.0f, true, nullptr);
    const ProxyId other = world.CreateProxy(c.other, c.radius, false, nullptr);
    EXPECT_EQ(StepPairs(world), c.touching ? One(trigger, other) : Pairs{})
        << "other at (" << c.other.x << ", " << c.other.y << ", " << c.other.z << ") radius " << c.radius;
  }
}

TEST(ContactWorldTest, DisablingForgetsPairsSoComingBackWhileTouchingReportsAgain) {
  ContactWorld world;
  const ProxyId trigger = world.CreateProxy({0, 0, 0}, 1.0f, true, nullptr);
  const ProxyId sphere = world.CreateProxy({1, 0, 0}, 1.0f, false, nullptr);
  const ProxyId other = world.CreateProxy({-1, 0, 0}, 1.0f, false, nullptr);
  EXPECT_EQ(StepPairs(world), (Pairs{{trigger, sphere}, {trigger, other}}));

  // Off and on again between two Steps, never seen apart: still a new contact.
  world.SetEnabled(sphere, false);
  EXPECT_EQ(world.TouchingCount(), 1u);
  EXPECT_FALSE(world.IsEnabled(sphere));
  world.SetEnabled(sphere, true);
  EXPECT_EQ(StepPairs(world), One(trigger, sphere));

  // Off for a Step: touches nothing, then reported again when back.
  world.SetEnabled(sphere, false);
  EXPECT_EQ(StepPairs(world), Pairs{});
  EXPECT_EQ(world.TouchingCount(), 1u);
  world.SetEnabled(sphere, true);
  EXPECT_EQ(StepPairs(world), One(trigger, sphere));

  // A disabled trigger drops all of its pairs and queries nothing.
  world.SetEnabled(trigger, false);
  EXPECT_EQ(world.TouchingCount(), 0u);
  EXPECT_EQ(StepPairs(world), Pairs{});
  world.SetEnabled(trigger, true);
  EXPECT_EQ(StepPairs(world), (Pairs{{trigger, sphere}, {trigger, other}}));
  EXPECT_EQ(StepPairs(world), Pairs{});
}

TEST(ContactWorldTest, DestroyingForgetsPairsAndAReusedSlotStartsClean) {
  ContactWorld world;
  int oldUser = 0, newUser = 0;
  const ProxyId trigger = world.CreateProxy({0, 0, 0}, 1.0f, true, nullptr);
  const ProxyId sphere = world.CreateProxy({1, 0, 0}, 1.0f, false, &oldUser);
  EXPECT_EQ(StepPairs(world), One(trigger, sphere));

  // Destroyed and its slot reused at the same place before the next Step: the new sphere has
  // never touched the trigger, so its contact is new.
  world.DestroyProxy(sphere);
  EXPECT_EQ(world.ProxyCount(), 1u);
  EXPECT_EQ(world.TouchingCount(), 0u);
  const ProxyId reused = world.CreateProxy({1, 0, 0}, 1.0f, false, &newUser);
  ASSERT_EQ(reused, sphere);
  const std::vector<ContactPair>& started = world.Step();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].userB, &newUser);
  EXPECT_TRUE(world.Validate());

  // Destroyed for a Step: gone; a new sphere elsewhere in the same slot touches nothing.
  world.DestroyProxy(reused);
  EXPECT_EQ(StepPairs(world), Pairs{});
  const ProxyId far = world.CreateProxy({50, 0, 0}, 1.0f, false, nullptr);
  EXPECT_EQ(far, sphere);
  EXPECT_EQ(StepPairs(world), Pairs{});
  world.SetCenter(far, {0, 0, 1});
  EXPECT_EQ(StepPairs(world), One(trigger, far));

  // A destroyed trigger's pairs go too.
  world.DestroyProxy(trigger);
  EXPECT_EQ(world.TouchingCount(), 0u);
  EXPECT_EQ(StepPairs(world), Pairs{});
}

TEST(ContactWorldTest, BigSpheresAreFoundFarFromTheirCentres) {
  ContactWorld world(2.0f);
  const ProxyId big = world.CreateProxy({10, 0, 10}, 40.0f, true, nullptr);
  Pairs expected;
  // Small spheres just inside and just outside the big trigger's rim, all round it.
  for (int i = 0; i < 16; ++i) {
    const float angle = static_cast<float>(i) * 0.3926991f;
    const Vector3 dir{std::cos(angle), 0, std::sin(angle)};
    const ProxyId in = world.CreateProxy(Vector3{10, 0, 10} + dir * 40.2f, 0.3f, false, nullptr);
    world.CreateProxy(Vector3{10, 0, 10} + dir * 40.4f, 0.3f, false, nullptr);
    expected.emplace_back(big, in);
  }
  EXPECT_EQ(StepPairs(world), expected);

  // A small trigger at the rim of a big non-trigger finds it; so does a growing trigger.
  const ProxyId wall = world.CreateProxy({-200, 0, 0}, 30.0f, false, nullptr);
  const ProxyId probe = world.CreateProxy({-200, 0, 30.5f}, 0.6f, true, nullptr);
  const ProxyId growing = world.CreateProxy({-200, 0, -40}, 1.0f, true, nullptr);
  EXPECT_EQ(StepPairs(world), One(wall, probe));
  world.SetRadius(growing, 10.5f);
  EXPECT_EQ(StepPairs(world), One(wall, growing));
}

TEST(ContactWorldTest, FindsASphereAtTheRimWhereAQueryRowIsNarrowest) {
  // Unit cells; the trigger (radius 3) reads a row two cells over only as wide as the circle
  // there. The point lies just inside the circle, one cell further out than a row trimmed even
  // a little too tightly would reach. Mirrored into every quadrant. Far-off points fill the tier
  // so that it is read by rows, not whole.
  for (const float sx : {1.0f, -1.0f}) {
    for (const float sz : {1.0f, -1.0f}) {
      ContactWorld world(1.0f);
      for (int i = 0; i < 100; ++i)
        world.CreateProxy({500.0f + static_cast<float>(i), 0, 500.0f}, 0.0f, false, nullptr);
      const ProxyId trigger = world.CreateProxy({0.403f * sx, 0, 0.5f * sz}, 3.0f, true, nullptr);
      const ProxyId point = world.CreateProxy({3.0005f * sx, 0, 2.0f * sz}, 0.0f, false, nullptr);
      EXPECT_EQ(StepPairs(world), One(trigger, point)) << "quadrant " << sx << ", " << sz;
    }
  }
}

TEST(ContactWorldTest, SpheresFarOutsideTheArenaAreStillFound) {
  ContactWorld world;
  const ProxyId a = world.CreateProxy({1e5f, 0, -1e5f}, 1.0f, true, nullptr);
  const ProxyId b = world.CreateProxy({1e5f + 1.5f, 0, -1e5f}, 1.0f, false, nullptr);
  world.CreateProxy({-1e5f, 0, 1e5f}, 1.0f, false, nullptr);
  // Beyond the grid's coordinate limit all these share edge cells; only the real pair touches.
  const ProxyId c = world.CreateProxy({1e9f, 0, 1e9f}, 200.0f, true, nullptr);
  const ProxyId d = world.CreateProxy({1e9f + 256.0f, 0, 1e9f}, 200.0f, false, nullptr);
  world.CreateProxy({2e9f, 0, 1e9f}, 200.0f, false, nullptr);
  // Small ones out there too: floats are 64 apart at 1e9, so these differ in height or a step.
  const ProxyId e = world.CreateProxy({1e9f, 0, -1e9f}, 1.0f, true, nullptr);
  const ProxyId f = world.CreateProxy({1e9f, 0.5f, -1e9f}, 1.0f, false, nullptr);
  world.CreateProxy({1e9f + 64.0f, 0, -1e9f}, 1.0f, false, nullptr);
  world.CreateProxy({-3e38f, 0, std::numeric_limits<float>::infinity()}, 1.0f, false, nullptr);
  EXPECT_EQ(StepPairs(world), (Pairs{{a, b}, {c, d}, {e, f}}));
}

TEST(ContactWorldTest, BadNumbersTouchNothingAndNeverBreakTheWorld) {
  ContactWorld world;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const ProxyId trigger = world.CreateProxy({0, 0, 0}, 1.0f, true, nullptr);
  const ProxyId lost = world.CreateProxy({nan, 0, nan}, 1.0f, false, nullptr);
  const ProxyId negative = world.CreateProxy({0.5f, 0, 0}, -3.0f, false, nullptr);
  const ProxyId nanTrigger = world.CreateProxy({0, 0, 0}, nan, true, nullptr);
  EXPECT_EQ(world.Radius(negative), 0.0f);
  EXPECT_EQ(world.Radius(nanTrigger), 0.0f);
  // The negative and NaN radii count as points: both lie inside the unit trigger.
  EXPECT_EQ(StepPairs(world), (Pairs{{trigger, negative}, {trigger, nanTrigger}}));
  world.SetCenter(lost, {0, 0, 0});
  EXPECT_EQ(StepPairs(world), (Pairs{{trigger, lost}, {lost, nanTrigger}}));
}

// A sphere that holds still stays filed from Step to Step; each change must take it out of that
// filing, and nothing else must. One trigger over a still sphere, through changes of every kind.
TEST(ContactWorldTest, AStillSphereKeepsOrStartsItsContactThroughEveryKindOfChange) {
  ContactWorld world(2.0f);
  // Far-off still spheres fill the bottom tier, so its table is read by rows.
  for (int i = 0; i < 60; ++i) world.CreateProxy({100.0f + static_cast<float>(i), 0, 100.0f}, 0.3f, false, nullptr);
  const ProxyId trigger = world.CreateProxy({0, 0, 0}, 1.0f, true, nullptr);
  const ProxyId still = world.CreateProxy({1.5f, 0, 0}, 0.6f, false, nullptr);
  EXPECT_EQ(StepPairs(world), One(trigger, still));

  struct Change {
    const char* what;
    void (*apply)(ContactWorld&, ProxyId trigger, ProxyId still);
    Pairs started;
  };
  const Change changes[] = {
      {"nothing set", [](ContactWorld&, ProxyId, ProxyId) {}, {}},
      {"the same centre and radius resent",
       [](ContactWorld& w, ProxyId, ProxyId s) {
         w.SetCenter(s, {1.5f, 0, 0});
         w.SetRadius(s, 0.6f);
       },
       {}},
      {"moved within its cell",
       [](ContactWorld& w, ProxyId, ProxyId s) {
         w.SetCenter(s, {1.2f, 0, 0.1f});
       },
       {}},
      {"moved to the next cell, still touching",
       [](ContactWorld& w, ProxyId, ProxyId s) {
         w.SetCenter(s, {-1.1f, 0, 0.4f});
       },
       {}},
      {"grown into the next tier", [](ContactWorld& w, ProxyId, ProxyId s) { w.SetRadius(s, 5.0f); }, {}},
      {"shrunk back", [](ContactWorld& w, ProxyId, ProxyId s) { w.SetRadius(s, 0.6f); }, {}},
      {"off and on again",
       [](ContactWorld& w, ProxyId, ProxyId s) {
         w.SetEnabled(s, false);
         w.SetEnabled(s, true);
       },
       One(0, 0)},
      {"moved away: the contact ends",
       [](ContactWorld& w, ProxyId, ProxyId s) {
         w.SetCenter(s, {30, 0, 30});
       },
       {}},
      {"the trigger follows",
       [](ContactWorld& w, ProxyId t, ProxyId) {
         w.SetCenter(t, {30.5f, 0, 30});
       },
       One(0, 0)},
      {"made a trigger too: the same contact", [](ContactWorld& w, ProxyId, ProxyId s) { w.SetTrigger(s, true); }, {}},
      {"destroyed and its slot reused in place",
       [](ContactWorld& w, ProxyId, ProxyId s) {
         w.DestroyProxy(s);
         EXPECT_EQ(w.CreateProxy({30, 0, 30}, 0.6f, false, nullptr), s);
       },
       One(0, 0)},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(world, trigger, still);
    Pairs expected = c.started;
    if (!expected.empty()) expected = One(trigger, still);
    EXPECT_EQ(StepPairs(world), expected);
    EXPECT_EQ(world.TouchingCount(), std::string_view(c.what).starts_with("moved away") ? 0u : 1u);
  }
}

// The strongest check: a brute-force model of the same rules, compared Step by Step while
// spheres move, resize, switch trigger, come and go.
class BruteForceWorld {
 public:
  struct Sphere {
    Vector3 center;
    float radius = 0;
    bool alive = false, enabled = false, trigger = false;
    void* user = nullptr;
  };

  void Put(ProxyId id, const Sphere& s) {
    if (id >= spheres.size()) spheres.resize(id + 1);
    spheres[id] = s;
  }
  void Forget(ProxyId id) {
    std::erase_if(touching, [id](const std::pair<ProxyId, ProxyId>& p) { return p.first == id || p.second == id; });
  }
  Pairs Step() {
    Pairs now;
    for (ProxyId i = 0; i < spheres.size(); ++i) {
      for (ProxyId j = i + 1; j < spheres.size(); ++j) {
        const Sphere& a = spheres[i];
        const Sphere& b = spheres[j];
        if (!a.alive || !b.alive || !a.enabled || !b.enabled || !(a.trigger || b.trigger)) continue;
        const float dx = b.center.x - a.center.x, dy = b.center.y - a.center.y, dz = b.center.z - a.center.z;
        const float rr = b.radius + a.radius;
        if (dx * dx + dy * dy + dz * dz <= rr * rr) now.emplace_back(i, j);
      }
    }
    Pairs started;
    std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(), std::back_inserter(started));
    touching = now;
    return started;
  }

  std::vector<Sphere> spheres;
  Pairs touching;
};

class ContactWorldCrossCheck : public ::testing::TestWithParam<float> {};

TEST_P(ContactWorldCrossCheck, NewPairsMatchBruteForceEveryStep) {
  std::mt19937 rng(20240611u);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto chance = [&](float p) { return uniform(0, 1) < p; };
  auto radius = [&]() {
    const float pick = uniform(0, 1);
    return pick < 0.8f ? uniform(0.2f, 1.5f) : pick < 0.97f ? uniform(3, 12) : uniform(25, 50);
  };
  auto place = [&]() {
    if (chance(0.02f)) return Vector3{uniform(1e5f, 1.0001e5f), uniform(-1, 1), uniform(-1e5f, -0.9999e5f)};
    return Vector3{uniform(-40, 40), uniform(-0.5f, 0.5f), uniform(-40, 40)};
  };

  ContactWorld world(GetParam());
  BruteForceWorld model;
  std::vector<ProxyId> live;
  std::vector<int> users(1000);
  auto create = [&]() {
    BruteForceWorld::Sphere s{place(), radius(), true, true, chance(0.2f), &users[rng() % users.size()]};
    const ProxyId id = world.CreateProxy(s.center, s.radius, s.trigger, s.user);
    model.Put(id, s);
    live.push_back(id);
  };
  for (int i = 0; i < 300; ++i) create();

  std::size_t reported = 0;
  for (int step = 0; step < 80; ++step) {
    for (int change = 0; change < 60; ++change) {
      const std::size_t k = rng() % live.size();
      const ProxyId id = live[k];
      BruteForceWorld::Sphere& s = model.spheres[id];
      const int what = static_cast<int>(rng() % 20);
      if (what < 12) {
        s.center = chance(0.9f) ? s.center + Vector3{uniform(-1, 1), 0, uniform(-1, 1)} : place();
        world.SetCenter(id, s.center);
      } else if (what < 14) {
        s.radius = radius();
        world.SetRadius(id, s.radius);
      } else if (what < 15) {
        s.trigger = !s.trigger;
        world.SetTrigger(id, s.trigger);
      } else if (what < 18) {
        s.enabled = !s.enabled;
        world.SetEnabled(id, s.enabled);
        if (!s.enabled) model.Forget(id);
      } else {
        world.DestroyProxy(id);
        s.alive = false;
        model.Forget(id);
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
        create();
      }
    }
    const Pairs expected = model.Step();
    const std::vector<ContactPair>& started = world.Step();
    Pairs got;
    for (const ContactPair& p : started) {
      got.emplace_back(p.a, p.b);
      ASSERT_EQ(p.userA, model.spheres[p.a].user);
      ASSERT_EQ(p.userB, model.spheres[p.b].user);
    }
    ASSERT_EQ(got, expected) << "step " << step;
    ASSERT_EQ(world.TouchingCount(), model.touching.size()) << "step " << step;
    ASSERT_TRUE(world.Validate());
    reported += got.size();
  }
  EXPECT_GT(reported, 500u);  // the run really exercised contacts
}

// The game's case: many still spheres, a few triggers that move every Step, and now and then a
// still sphere that changes. The still ones must be sorted afresh only now and then, and the
// contacts must still match brute force.
TEST(ContactWorldTest, MostlyStillSpheresMatchBruteForceWithFewFreshSorts) {
  std::mt19937 rng(777u);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  ContactWorld world(4.0f);
  BruteForceWorld model;
  std::vector<ProxyId> triggers, still;
  auto add = [&](Vector3 c, float r, bool trigger) {
    BruteForceWorld::Sphere s{c, r, true, true, trigger, nullptr};
    const ProxyId id = world.CreateProxy(c, r, trigger, nullptr);
    model.Put(id, s);
    (trigger ? triggers : still).push_back(id);
  };
  for (int i = 0; i < 600; ++i) add({uniform(-50, 50), 0, uniform(-50, 50)}, uniform(0.1f, 0.4f), false);
  for (int i = 0; i < 12; ++i)
    add({uniform(-40, 40), 0, uniform(-40, 40)}, i % 2 ? uniform(0.4f, 0.8f) : uniform(6, 14), true);

  constexpr int kSteps = 200;
  std::size_t reported = 0;
  for (int step = 0; step < kSteps; ++step) {
    for (ProxyId id : triggers) {  // every trigger slides and grows a little
      BruteForceWorld::Sphere& s = model.spheres[id];
      s.center = s.center + Vector3{uniform(-0.3f, 0.3f), 0, uniform(-0.3f, 0.3f)};
      s.radius *= 1.001f;
      world.SetCenter(id, s.center);
      world.SetRadius(id, s.radius);
    }
    const ProxyId id = still[rng() % still.size()];  // and one still sphere changes
    BruteForceWorld::Sphere& s = model.spheres[id];
    switch (step % 4) {
      case 0:
        s.center = {uniform(-50, 50), 0, uniform(-50, 50)};
        world.SetCenter(id, s.center);
        break;
      case 1:
        s.radius = s.radius > 1.0f ? 0.3f : 4.5f;
        world.SetRadius(id, s.radius);
        break;  // across a tier
      case 2:
        s.enabled = !s.enabled;
        world.SetEnabled(id, s.enabled);
        if (!s.enabled) model.Forget(id);
        break;
      default: world.SetCenter(id, s.center); break;  // resent unchanged
    }
    Pairs got;
    for (const ContactPair& p : world.Step()) got.emplace_back(p.a, p.b);
    ASSERT_EQ(got, model.Step()) << "step " << step;
    ASSERT_EQ(world.TouchingCount(), model.touching.size()) << "step " << step;
    ASSERT_TRUE(world.Validate()) << "step " << step;
    reported += got.size();
  }
  EXPECT_GT(reported, 100u);
  EXPECT_GE(world.RebuildCount(), 2u);            // the changed ones did get filed again
  EXPECT_LE(world.RebuildCount(), kSteps / 20u);  // but the still ones were not re-sorted each Step
}

// Cell sizes from far below to far above the radii: tiny cells force wide ranges and whole-tier
// scans, big ones put everything in a handful of cells.
INSTANTIATE_TEST_SUITE_P(CellSizes, ContactWorldCrossCheck, ::testing::Values(0.3f, 2.5f, 20.0f));

}  // namespace
}  // namespace wl
