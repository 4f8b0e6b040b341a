#pragma once
// Scalar helpers shared by the engine and the game.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wl::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float Abs(float v) { return std::fabs(v); }
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + Sign(target - cur) * maxDelta;
}
// Wraps t into [0, length).
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// Whole numbers from floats always round to the nearest integer, halves to the even
// neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0): piece counts and points depend on it.
inline float Round(float v) {
  float r = std::round(v);  // halves away from zero
  if (std::fabs(v - std::trunc(v)) == 0.5f) r = 2.0f * std::round(v * 0.5f);
  return r;
}
inline int RoundToInt(float v) { return static_cast<int>(Round(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

// Sine, cosine, the inverse functions and powers, in radians, giving the same bits on every
// platform: the C libraries' own differ in the last bit here and there (glibc's and the
// browser's musl do), and the game feeds such results back frame after frame, so a seeded run
// would part ways between builds. Computed in double with plain arithmetic only, then rounded:
// as exact as the C library's float functions for the game's needs.
float Sin(float radians);
float Cos(float radians);
float Atan2(float y, float x);
float Asin(float v);                    // v clamped to [-1, 1]
float Acos(float v);                    // v clamped to [-1, 1]
float Pow(float base, float exponent);  // base >= 0; 0 to a positive power is 0, anything to 0 is 1

}  // namespace wl::Mathf
