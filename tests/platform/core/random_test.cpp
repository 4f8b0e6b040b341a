/*
 * Checks the ranges, repeatability and unit shapes of the shared Random generator. Its state is
 * global, so each test seeds it first and does not depend on what ran before.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

namespace wl {
namespace {

TEST(RandomTest, IntegerRangeExcludesUpperBoundUnlessEqual) {
  Random::InitState(7);
  std::set<int> seen;
  // With 2000 draws over four values, missing one by chance is practically impossible.
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(0, 1), 0);
  for (int i = 0; i < 200; ++i) {
    int v = Random::Range(5, 1);  // reversed bounds: (1, 5]
    ASSERT_GT(v, 1);
    ASSERT_LE(v, 5);
  }
  for (int i = 0; i < 200; ++i) {
    // The span is 4294967295, more than an int can hold.
    int v = Random::Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(v, INT32_MAX);
  }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  Random::InitState(11);
  // Starting at the opposite ends lets the first draw replace both. About 20 draws should land
  // within 1e-4 of each end.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 200000; ++i) {
    float v = Random::Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1.0f - 1e-4f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SameSeedSameSequenceAndUnitShapes) {
  Random::InitState(42);
  int a[5];
  for (int& v : a) v = Random::Range(0, 1000000);
  Random::InitState(42);
  for (int v : a) EXPECT_EQ(Random::Range(0, 1000000), v);
  for (int i = 0; i < 500; ++i) {
    EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    // Rounding leaves the length only close to 1.
    EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    EXPECT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
  }
}

}  // namespace
}  // namespace wl
