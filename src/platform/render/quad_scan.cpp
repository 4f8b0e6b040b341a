#include "platform/render/quad_scan.h"

#include <algorithm>
#include <cmath>

#include "platform/render/fast_floor.h"

namespace wl {
namespace {

constexpr double kTexelUnit = 65536.0;  // 16.16 texel coordinates
constexpr double kPixelUnit = 256.0;    // 24.8 places across a quad

// Pixels are sampled a little off their centres: quads that meet edge to edge (the floor's
// tiles, a sliced panel's pieces) often meet exactly on a row or column of pixel centres,
// where rounding would let both quads take the pixel, or neither. A point that lies on no
// such edge settles it the same way for both.
constexpr double kSampleOffset = 0.5 + 1.0 / 128.0;

// Rounded to the nearest whole number, halves away from zero (as llround, without the call).
int64_t Fixed(double v, double unit) {
  double x = v * unit;
  int64_t r = static_cast<int64_t>(x);
  double f = x - static_cast<double>(r);
  return r + (f >= 0.5 ? 1 : 0) - (f <= -0.5 ? 1 : 0);
}

int64_t FloorDiv(int64_t n, int64_t p) {  // p > 0
  int64_t q = n / p;
  return (n % p != 0 && n < 0) ? q - 1 : q;
}

}  // namespace

QuadScan::QuadScan(const DrawCommand& c, float u0, float v0, float u1, float v1, const PixelBounds& clip) {
  bounds_ = {clip.x0, clip.y0, clip.x0, clip.y0};
  if (!(c.halfWidth > 0.0f) || !(c.halfHeight > 0.0f)) return;
  // A quad that lies nowhere (not a number, or beyond all reason) covers nothing.
  constexpr float kFar = 1e9f;
  if (!(std::fabs(c.x) < kFar && std::fabs(c.y) < kFar && c.halfWidth < kFar && c.halfHeight < kFar &&
        std::fabs(c.cos) <= 1.5f && std::fabs(c.sin) <= 1.5f)) {
    return;
  }
  const double cs = c.cos, sn = c.sin, hw = c.halfWidth, hh = c.halfHeight;
  ax_ = static_cast<int>(FastFloor(c.x));
  ay_ = static_cast<int>(FastFloor(c.y));
  // The anchor pixel's sample point across the quad: s along its width, t along its height, both
  // in [0, 2·half) inside it.
  double px = ax_ + kSampleOffset - c.x, py = ay_ + kSampleOffset - c.y;
  double s = cs * px + sn * py + hw, t = -sn * px + cs * py + hh;
  // Texels per unit of s and t (zero for a one-texel quad).
  double su = (static_cast<double>(u1) - u0) / (2.0 * hw), tv = (static_cast<double>(v1) - v0) / (2.0 * hh);
  u_ = Fixed(u0 + s * su, kTexelUnit);
  v_ = Fixed(v0 + t * tv, kTexelUnit);
  dux_ = Fixed(cs * su, kTexelUnit);
  duy_ = Fixed(sn * su, kTexelUnit);
  dvx_ = Fixed(-sn * tv, kTexelUnit);
  dvy_ = Fixed(cs * tv, kTexelUnit);
  auto texelAxis = [](int64_t base, int64_t dx, int64_t dy, float a, float b) {
    int64_t fa = Fixed(a, kTexelUnit), fb = Fixed(b, kTexelUnit);
    return Axis{base, dx, dy, std::min(fa, fb), std::max(fa, fb)};
  };
  cover_[0] = u0 != u1 ? texelAxis(u_, dux_, duy_, u0, u1)
                       : Axis{Fixed(s, kPixelUnit), Fixed(cs, kPixelUnit), Fixed(sn, kPixelUnit), 0,
                              Fixed(2.0 * hw, kPixelUnit)};
  cover_[1] = v0 != v1 ? texelAxis(v_, dvx_, dvy_, v0, v1)
                       : Axis{Fixed(t, kPixelUnit), Fixed(-sn, kPixelUnit), Fixed(cs, kPixelUnit), 0,
                              Fixed(2.0 * hh, kPixelUnit)};
  texelAxes_ = u0 != u1 && v0 != v1;
  auto texels = [](const Axis& a, bool degenerate, int64_t at, int& lo, int& hi) {
    lo = static_cast<int>((degenerate ? at : a.lo) >> 16);
    hi = static_cast<int>((degenerate ? at : a.hi - 1) >> 16);
  };
  texels(cover_[0], u0 == u1, u_, umin_, umax_);
  texels(cover_[1], v0 == v1, v_, vmin_, vmax_);

  // The quad's bounding box, wider all round than fixed-point rounding can reach.
  double reachX = std::fabs(hw * cs) + std::fabs(hh * sn) + 2.0;
  double reachY = std::fabs(hw * sn) + std::fabs(hh * cs) + 2.0;
  auto within = [](double v, int lo, int hi) { return v <= lo ? lo : (v >= hi ? hi : static_cast<int>(v)); };
  bounds_ = {within(FastFloor(c.x - reachX), clip.x0, clip.x1), within(FastFloor(c.y - reachY), clip.y0, clip.y1),
             within(FastCeil(c.x + reachX), clip.x0, clip.x1), within(FastCeil(c.y + reachY), clip.y0, clip.y1)};
}

bool QuadScan::Holds(double cx, double cy, double radius) const {
  if (!texelAxes_) return false;
  auto inside = [radius](double centre, const Axis& a) {
    return (centre - radius) * kTexelUnit > a.lo + 1.0 && (centre + radius) * kTexelUnit < a.hi - 1.0;
  };
  return inside(cx, cover_[0]) && inside(cy, cover_[1]);
}

bool QuadScan::Covers(int x, int y) const {
  if (x < bounds_.x0 || x >= bounds_.x1 || y < bounds_.y0 || y >= bounds_.y1) return false;
  for (const Axis& a : cover_) {
    int64_t q = a.base + static_cast<int64_t>(x - ax_) * a.dx + static_cast<int64_t>(y - ay_) * a.dy;
    if (q < a.lo || q >= a.hi) return false;
  }
  return true;
}

void QuadScan::CeilSteps::Start(int64_t n0, int64_t step, int64_t divisor, int64_t j0) {
  // Keep n = q·p − r with 0 <= r < p; a step adds step = stepQ·p + stepR.
  p = divisor;
  int64_t n = n0 + j0 * step;
  q = -FloorDiv(-n, p);
  r = q * p - n;
  stepQ = FloorDiv(step, p);
  stepR = step - stepQ * p;
}

void QuadScan::StartAxis(const Axis& a, int64_t j0, AxisSteps& out) const {
  // In steps i from the anchor column: lo <= base + j·dy + i·dx < hi.
  out.along = a.dx != 0;
  if (a.dx > 0) {
    out.first.Start(a.lo - a.base, -a.dy, a.dx, j0);
    out.end.Start(a.hi - a.base, -a.dy, a.dx, j0);
  } else if (a.dx < 0) {
    // i <= (base + j·dy − lo) / −dx, and i > (base + j·dy − hi) / −dx, in whole numbers.
    out.first.Start(a.base - a.hi + 1, a.dy, -a.dx, j0);
    out.end.Start(a.base - a.lo + 1, a.dy, -a.dx, j0);
  }
}

}  // namespace wl
