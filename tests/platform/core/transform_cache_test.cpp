// The transform caches world values and skips children it knows are stale. These tests drive
// a small tree through random moves, turns, rescales, returns to unit axes and reparentings,
// reading only a node or two between changes so that some caches stay stale for many steps,
// and compare every read with the world values worked out from the local ones alone.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace wl {
namespace {

Vector3 ReferencePosition(const Transform& t) {
  Vector3 p = t.localPosition();
  for (const Transform* a = t.parent(); a; a = a->parent()) {
    p = a->localRotation() * Vector3::Scale(a->localScale(), p) + a->localPosition();
  }
  return p;
}

Quaternion ReferenceRotation(const Transform& t) {
  Quaternion q = t.localRotation();
  for (const Transform* a = t.parent(); a; a = a->parent()) q = a->localRotation() * q;
  return q;
}

void ExpectNear(Vector3 a, Vector3 b, const char* what, int step) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what << " at step " << step;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what << " at step " << step;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what << " at step " << step;
}

class TransformCacheTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(TransformCacheTest, SparseReadsAlwaysMatchTheLocalValues) {
  Scene scene;
  std::mt19937 rng(GetParam());
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };

  std::vector<Transform*> nodes;
  for (int i = 0; i < 12; ++i) {
    Transform* parent = nodes.empty() || pick(4) == 0 ? nullptr : nodes[pick(nodes.size())];
    nodes.push_back(scene.CreateGameObject("n" + std::to_string(i), parent)->transform());
  }

  for (int step = 0; step < 4000; ++step) {
    Transform* t = nodes[pick(nodes.size())];
    switch (pick(7)) {
      case 0: t->SetLocalPosition({uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)}); break;
      case 1: t->SetPosition({uniform(-20, 20), 0.0f, uniform(-20, 20)}); break;
      case 2: t->SetLocalEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)}); break;
      case 3: t->SetLocalScale(Vector3::one() * uniform(0.5f, 2.0f)); break;
      case 4: t->SetParent(pick(3) == 0 ? nullptr : nodes[pick(nodes.size())], pick(2) == 0); break;
      case 5:  // unit axes: the node's children then move by translation alone
        t->SetLocalRotation(Quaternion::identity());
        t->SetLocalScale(Vector3::one());
        break;
      default: break;  // a step that only reads
    }
    for (int r = 0; r < 2; ++r) {
      const Transform* read = nodes[pick(nodes.size())];
      ExpectNear(read->position(), ReferencePosition(*read), "position", step);
      Quaternion q = read->rotation(), want = ReferenceRotation(*read);
      EXPECT_NEAR(std::fabs(Quaternion::Dot(q, want)), 1.0f, 1e-3f) << "rotation at step " << step;
    }
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TransformCacheTest, ::testing::Values(1u, 2u, 3u, 4u));

// A child nobody reads stays stale through many moves of its parent, and is right when read.
TEST(TransformCache, ChildUnreadForManyMovesIsRightWhenRead) {
  Scene scene;
  Transform* root = scene.CreateGameObject("root")->transform();
  Transform* piece = scene.CreateGameObject("piece", root)->transform();
  Transform* glow = scene.CreateGameObject("glow", piece)->transform();
  glow->SetLocalPosition({0.0f, 0.0f, 1.0f});
  ExpectNear(glow->position(), {0.0f, 0.0f, 1.0f}, "glow", 0);
  for (int i = 1; i <= 100; ++i) {
    piece->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
    ExpectNear(piece->position(), {static_cast<float>(i), 0.0f, 0.0f}, "piece", i);
  }
  root->SetLocalScale({2.0f, 2.0f, 2.0f});
  ExpectNear(glow->position(), {200.0f, 0.0f, 2.0f}, "glow after the root grew", 101);
  root->SetLocalPosition({0.0f, 0.0f, 5.0f});
  ExpectNear(glow->position(), {200.0f, 0.0f, 7.0f}, "glow after the root moved", 102);
}

}  // namespace
}  // namespace wl
