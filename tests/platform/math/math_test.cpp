/*
 * Checks rounding, rotations and interpolation against values worked out by hand. Rotations are
 * mostly judged by where they send a known vector or by their Euler angles, within a tolerance,
 * since trigonometry in floats is rarely exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

namespace wl {
namespace {

// Adding 0.5 and truncating would fail here: 2.5 would give 3, and 0.49999997 + 0.5 rounds up to
// 1.0 as a float.
TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
  struct Case {
    float in;
    int out;
  } cases[] = {{0.5f, 0},        {1.5f, 2}, {2.5f, 2},   {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
               {0.49999997f, 0}, {2.6f, 3}, {-2.6f, -3}, {2.4f, 2}, {0.0f, 0},  {65.0f, 65}};
  for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(QuaternionTest, HeadingZeroFacesForwardAndNinetyFacesRight) {
  ExpectNear(Quaternion::Euler(0, 0, 0) * Vector3::forward(), {0, 0, 1});
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
  ExpectNear(Quaternion::Euler(0, 180, 0) * Vector3::forward(), {0, 0, -1});
  // Looking down: the camera's forward is -Y and its up is +Z.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), {0, -1, 0});
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up(), {0, 0, 1});
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
  const Vector3 cases[] = {{0, 10, 0}, {0, 350, 0}, {0, -10, 0}, {30, 45, 60}, {10, 200, 5}, {0, 0, 0}, {0, 359.5f, 0}};
  for (Vector3 c : cases) {
    Vector3 e = Quaternion::Euler(c).eulerAngles();
    // Shifting by 360 before fmod brings negative angles into range: -10 becomes 350, while 10
    // becomes 370 and returns to 10.
    Vector3 want{std::fmod(c.x + 360.0f, 360.0f), std::fmod(c.y + 360.0f, 360.0f), std::fmod(c.z + 360.0f, 360.0f)};
    ExpectNear(e, want, 2e-3f);
    // The tolerance above would let a y slightly below 0 pass, so the range is checked strictly on
    // its own.
    EXPECT_GE(e.y, 0.0f);
    EXPECT_LT(e.y, 360.0f);
  }
}

TEST(QuaternionTest, LookRotationAndSlerp) {
  Quaternion q = Quaternion::LookRotation({1, 0, 0});
  EXPECT_NEAR(q.eulerAngles().y, 90.0f, 1e-3f);
  ExpectNear(Quaternion::LookRotation({0, 0, -3}) * Vector3::forward(), {0, 0, -1});
  // A zero vector has no direction to face, so the result is the identity, not NaN from dividing
  // by its length.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Slerp(a, b, 2.0f).eulerAngles().y, 90.0f, 1e-3f);  // clamped
  // The last argument is a step in degrees, not a fraction: 10 of the 90 are covered.
  EXPECT_NEAR(Quaternion::RotateTowards(a, b, 10.0f).eulerAngles().y, 10.0f, 1e-3f);
}

TEST(MathfTest, AnglesAndInterpolation) {
  // The short way crosses 0: 350 to 10 is +20, not -340, and the sign gives the direction of turn.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 3.0f), Vector3(2, 4, 6));
}

}  // namespace
}  // namespace wl
