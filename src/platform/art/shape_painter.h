#pragma once
// Paints anti-aliased shapes into a PixelImage from signed distance functions: negative
// inside, positive outside, in pixels. Coverage falls off over `feather` pixels at the edge,
// so every sprite has smooth rims at any size it is drawn.
#include <algorithm>
#include <cmath>

#include "platform/render/pixel_image.h"

namespace wl::art {

inline float Smooth01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

inline Rgba Mix(Rgba a, Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

inline Rgba Grey(int v, int a = 255) {
  auto c = static_cast<uint8_t>(std::clamp(v, 0, 255));
  return {c, c, c, static_cast<uint8_t>(std::clamp(a, 0, 255))};
}

inline Rgba Hex(unsigned rgb, int a = 255) {
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
          static_cast<uint8_t>(a)};
}

// Paints where sdf(x, y) < 0 with the colour colorAt(x, y), evaluated at pixel centres.
template <class Sdf, class ColorAt>
void PaintShaded(PixelImage& img, Sdf sdf, ColorAt colorAt, float feather = 1.0f) {
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float d = sdf(px, py);
      if (d > feather) continue;
      float coverage = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
      img.Blend(x, y, colorAt(px, py), coverage);
    }
  }
}

template <class Sdf>
void Paint(PixelImage& img, Sdf sdf, Rgba color, float feather = 1.0f) {
  PaintShaded(
      img, sdf, [color](float, float) { return color; }, feather);
}

namespace sdf {

inline auto Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// Approximate, good for shapes that are not too flat.
inline auto Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    float k = std::hypot(nx, ny);
    return (k - 1.0f) * std::min(rx, ry);
  };
}
inline auto Ring(float cx, float cy, float r, float halfWidth) {
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - halfWidth; };
}
inline auto RoundBox(float cx, float cy, float hw, float hh, float radius) {
  return [=](float x, float y) {
    float qx = std::fabs(x - cx) - hw + radius, qy = std::fabs(y - cy) - hh + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}
// A thick line from a to b with round ends.
inline auto Segment(float ax, float ay, float bx, float by, float halfWidth) {
  return [=](float x, float y) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
  };
}
// A thick arc of the circle (cx, cy, r) from angle a0 to a1 (radians, y down, 0 = +x).
inline auto Arc(float cx, float cy, float r, float a0, float a1, float halfWidth) {
  return [=](float x, float y) {
    float ang = std::atan2(y - cy, x - cx);
    float mid = (a0 + a1) * 0.5f, half = (a1 - a0) * 0.5f;
    float rel = std::remainder(ang - mid, 6.2831853f);
    if (std::fabs(rel) <= half) return std::fabs(std::hypot(x - cx, y - cy) - r) - halfWidth;
    float e0x = cx + r * std::cos(a0), e0y = cy + r * std::sin(a0);
    float e1x = cx + r * std::cos(a1), e1y = cy + r * std::sin(a1);
    return std::min(std::hypot(x - e0x, y - e0y), std::hypot(x - e1x, y - e1y)) - halfWidth;
  };
}
// A triangle (any winding).
inline auto Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
  return [=](float x, float y) {
    auto edge = [&](float x0, float y0, float x1, float y1) {
      float ex = x1 - x0, ey = y1 - y0, px = x - x0, py = y - y0;
      float t = std::clamp((px * ex + py * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
      return std::hypot(px - ex * t, py - ey * t);
    };
    float d = std::min({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
    auto side = [&](float x0, float y0, float x1, float y1) { return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0); };
    float s0 = side(ax, ay, bx, by), s1 = side(bx, by, cx, cy), s2 = side(cx, cy, ax, ay);
    bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    return inside ? -d : d;
  };
}
template <class A, class B>
auto Union(A a, B b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
template <class A, class B>
auto Subtract(A a, B b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
template <class A, class B>
auto Intersect(A a, B b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

}  // namespace sdf
}  // namespace wl::art
