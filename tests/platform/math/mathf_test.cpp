// The game's own trigonometry and powers: they must agree with the C library to within a bit
// or two (they stand in for it in every build), and hit the exact values at the edges.
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace wl {
namespace {

// How many floats lie between a and b.
int64_t UlpsApart(float a, float b) {
  int32_t ia, ib;
  std::memcpy(&ia, &a, 4);
  std::memcpy(&ib, &b, 4);
  if (ia < 0) ia = INT32_MIN - ia;
  if (ib < 0) ib = INT32_MIN - ib;
  return std::llabs(static_cast<int64_t>(ia) - ib);
}

// Close to the C library: within two floats, or (near zero, where a float's step is tiny) within
// 1e-7 of it.
void ExpectNear(float mine, double exact, const char* what, float at) {
  const float e = static_cast<float>(exact);
  EXPECT_TRUE(UlpsApart(mine, e) <= 2 || std::fabs(mine - exact) < 1e-7)
      << what << "(" << at << ") = " << mine << ", library " << e;
}

TEST(MathfPortable, AgreesWithTheLibraryOverAWideSweep) {
  for (int i = -20000; i <= 20000; ++i) {
    const float x = i * 0.0031f;  // about ±62 radians
    ExpectNear(Mathf::Sin(x), std::sin(static_cast<double>(x)), "Sin", x);
    ExpectNear(Mathf::Cos(x), std::cos(static_cast<double>(x)), "Cos", x);
    const float v = i / 20000.0f;
    ExpectNear(Mathf::Asin(v), std::asin(static_cast<double>(v)), "Asin", v);
    ExpectNear(Mathf::Acos(v), std::acos(static_cast<double>(v)), "Acos", v);
    const float y = std::sin(i * 0.37f) * 50.0f, z = std::cos(i * 0.11f) * 3.0f;
    ExpectNear(Mathf::Atan2(y, z), std::atan2(static_cast<double>(y), static_cast<double>(z)), "Atan2", y);
    const float base = 0.001f + (i + 20000) / 40001.0f, exponent = i * 0.0025f;
    ExpectNear(Mathf::Pow(base, exponent), std::pow(static_cast<double>(base), static_cast<double>(exponent)), "Pow",
               base);
  }
}

TEST(MathfPortable, EdgesAndSpecialValues) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Mathf::Sin(0.0f), 0.0f);
  EXPECT_EQ(Mathf::Cos(0.0f), 1.0f);
  EXPECT_TRUE(std::isnan(Mathf::Sin(inf)));
  EXPECT_EQ(Mathf::Atan2(0.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Atan2(0.0f, -1.0f), 3.14159265f);
  EXPECT_FLOAT_EQ(Mathf::Atan2(-0.0f, -1.0f), -3.14159265f);
  EXPECT_FLOAT_EQ(Mathf::Atan2(1.0f, 0.0f), 1.57079633f);
  EXPECT_FLOAT_EQ(Mathf::Atan2(inf, inf), 0.785398163f);
  EXPECT_FLOAT_EQ(Mathf::Atan2(-2.0f, -2.0f), -2.35619449f);
  EXPECT_FLOAT_EQ(Mathf::Acos(2.0f), 0.0f) << "clamped";
  EXPECT_FLOAT_EQ(Mathf::Asin(-1.0f), -1.57079633f);
  EXPECT_EQ(Mathf::Pow(0.5f, 0.0f), 1.0f);
  EXPECT_EQ(Mathf::Pow(0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Mathf::Pow(2.0f, 10.0f), 1024.0f);
  EXPECT_EQ(Mathf::Pow(4.0f, 0.5f), 2.0f);
}

}  // namespace
}  // namespace wl
