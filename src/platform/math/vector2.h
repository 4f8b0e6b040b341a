/*
 * Does plain float arithmetic on pairs, with lengths and angles built on sqrMagnitude and Dot. The
 * methods that divide by a length test it first, and SignedAngle adds a sign to what Angle
 * returns.
 */
#pragma once
// Two-component float vector: screen and user-interface coordinates, and the steering axes.
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace wl {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Dropping z, as a screen point does.
  constexpr explicit Vector2(Vector3 v) : x(v.x), y(v.y) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact comparison per component, with no tolerance.
  constexpr bool operator==(const Vector2&) const = default;
  constexpr Vector3 toVector3() const { return {x, y, 0}; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    float m = magnitude();
    // A length of 1e-5 or less gives zero, so the result is not always of unit length.
    return m > 1e-5f ? *this / m : zero();
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float m = v.magnitude();
    // (3, 4) with a limit of 2 is scaled by 0.4 to (1.2, 1.6). Testing m > 0 stops a division by
    // zero when maxLength is negative.
    return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
  }
  // Unsigned angle in degrees between two directions.
  static float Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where the arc cosine would be NaN.
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Signed angle in degrees, counter-clockwise positive.
  static float SignedAngle(Vector2 from, Vector2 to) {
    float a = Angle(from, to);
    // The sign is that of the cross product: right() to up() gives +90. A zero product counts as
    // positive, so (1, 0) to (-1, 0) gives +180.
    return from.x * to.y - from.y * to.x >= 0.0f ? a : -a;
  }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace wl
