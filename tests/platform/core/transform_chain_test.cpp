// A chain of transforms trailing a lead: the order of the moves, and which links the chain
// rescales (new ones, all of them when the scale changes or it was forgotten).
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform_chain.h"

namespace wl {
namespace {

class Link : public Component {};

// Writes y as 0 whatever the inputs hold and leaves t unclamped: from (0, 0, 0) towards (8, 3,
// -16) at t = 0.5 gives (4, 0, -8).
Vector3 HalfwayOnGround(Vector3 a, Vector3 b, float t) { return {a.x + (b.x - a.x) * t, 0.0f, a.z + (b.z - a.z) * t}; }

class TransformChainTest : public ::testing::Test {
 protected:
  TransformChainTest() {
    scene.Build([&] {
      lead = scene.CreateGameObject("Lead")->transform();
      root = scene.CreateGameObject("Root")->transform();
      for (int i = 0; i < 3; ++i) AddLink();
    });
  }
  Link* AddLink() {
    Link* l = scene.CreateGameObject("Link", root)->AddComponent<Link>();
    links.push_back(l);
    return l;
  }
  // The span is rebuilt from links on each call, so it stays valid after push_back reallocates the
  // vector.
  void Follow(std::optional<float> scale, float f = 0.5f) {
    chain.Follow(*lead, std::span<Link* const>(links), f, HalfwayOnGround, scale);
  }
  Vector3 ScaleOf(size_t i) const { return links[i]->transform()->localScale(); }

  Scene scene;
  Transform* lead = nullptr;
  Transform* root = nullptr;
  std::vector<Link*> links;
  TransformChain chain;
};

TEST_F(TransformChainTest, EachLinkMovesTowardsWhereTheOneAheadHasJustMoved) {
  lead->SetPosition({8, 3, -16});
  Follow(std::nullopt);
  // Each target is the position just written, so x runs 8, 4, 2, 1. Aiming at where the link ahead
  // stood before the call would leave the last two at the origin.
  const Vector3 expected[] = {{4, 0, -8}, {2, 0, -4}, {1, 0, -2}};
  for (size_t i = 0; i < links.size(); ++i) EXPECT_EQ(links[i]->transform()->position(), expected[i]) << "link " << i;
  Follow(std::nullopt, 0.25f);
  // Link 0 goes 4 + (8 - 4) * 0.25 = 5, then link 1 aims at that 5: 2 + (5 - 2) * 0.25 = 2.75.
  EXPECT_EQ(links[0]->transform()->position(), Vector3(5, 0, -10));
  EXPECT_EQ(links[1]->transform()->position(), Vector3(2.75f, 0, -5.5f));
}

TEST_F(TransformChainTest, EveryLinkWearsTheScaleAndLinksThatJoinGetItToo) {
  Follow(2.0f);
  for (size_t i = 0; i < links.size(); ++i) EXPECT_EQ(ScaleOf(i), Vector3::one() * 2.0f) << "link " << i;
  scene.Build([&] { AddLink(); });
  EXPECT_EQ(ScaleOf(3), Vector3::one());
  Follow(2.0f);
  EXPECT_EQ(ScaleOf(3), Vector3::one() * 2.0f);
  Follow(2.5f);
  for (size_t i = 0; i < links.size(); ++i) EXPECT_EQ(ScaleOf(i), Vector3::one() * 2.5f) << "link " << i;
}

TEST_F(TransformChainTest, ALinkSwappedInAtTheTailIsScaledThoughTheLengthStayed) {
  Follow(2.0f);
  scene.Build([&] {
    // The count is 3 before and after, so comparing lengths alone would miss the newcomer.
    links.pop_back();
    AddLink();
  });
  Follow(2.0f);
  EXPECT_EQ(ScaleOf(2), Vector3::one() * 2.0f);
}

TEST_F(TransformChainTest, WithoutAScaleTheLinksKeepTheirsAndTheChainRescalesAllNextTime) {
  Follow(2.0f);
  // Without a scale the chain forgets the 2.0, so the same value passed later is written again,
  // not skipped as unchanged.
  Follow(std::nullopt);
  links[1]->transform()->SetLocalScale(Vector3::one() * 5.0f);
  Follow(std::nullopt);
  EXPECT_EQ(ScaleOf(1), Vector3::one() * 5.0f);
  Follow(2.0f);
  EXPECT_EQ(ScaleOf(1), Vector3::one() * 2.0f);
}

TEST_F(TransformChainTest, ADebugBuildStopsAtALinkRescaledOutsideTheChain) {
#if GTEST_HAS_DEATH_TEST
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Follow(2.0f);
  // No scaleless Follow comes first, so the chain still expects 2.0 here.
  links[1]->transform()->SetLocalScale(Vector3::one());
  // With NDEBUG defined the macro only runs the statement and expects no death.
  EXPECT_DEBUG_DEATH(Follow(2.0f), "scale was changed outside its chain");
#else
  GTEST_SKIP() << "this platform cannot start the second process a death test needs";
#endif
}

}  // namespace
}  // namespace wl
