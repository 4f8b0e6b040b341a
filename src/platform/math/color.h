/*
 * Holds a plain colour value that is cheap to copy and, apart from Lerp, usable in constant
 * expressions. Construction does not clamp, so keeping the channels within 0..1 is up to the
 * caller.
 */
#pragma once
// Colour as four floats, each 0..1; alpha 1 is opaque.
#include "platform/math/mathf.h"

namespace wl {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  // From 8-bit channels, as art is usually written down.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // 255 becomes exactly 1 and 51 becomes 0.2.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static Color Lerp(Color x, Color y, float t) {
    // Clamping t keeps the result between the two colours; from black to white, 0.25 gives a grey
    // of 0.25 with alpha still 1.
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace wl
