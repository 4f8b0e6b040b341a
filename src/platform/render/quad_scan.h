#pragma once
// Which pixels a sprite quad covers and which texel each of them shows: the software
// rasterizer's sampling rule, in one place so that every way of painting a row (and the pass
// that finds what is hidden) agrees on it to the pixel.
//
// The rule, for the pixel (x, y): the texel coordinates (u, v) of its centre (nudged by a
// hair, so that quads meeting edge to edge share out the pixels on their seam) are an affine
// function of x and y, held in 16.16 fixed point and exact from there on, so that stepping
// along a row by adding a constant lands exactly where the pixel-by-pixel rule does. The
// pixel belongs to the quad when (u, v) lies in the quad's texel rectangle, and shows the
// texel (u, v) falls in (nearest, no filtering). An axis along which the quad shows no texels
// at all (a plain quad's one texel, stretched) tests the pixel's place across the quad, in
// 24.8 fixed point, instead.
#include <cstdint>

#include "platform/render/draw_list.h"

namespace wl {

struct PixelBounds {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
};

struct QuadRow {
  int x0 = 0, x1 = 0;    // the quad's pixels on the row: [x0, x1)
  int32_t u = 0, v = 0;  // 16.16 sheet texel coordinates of pixel x0's sample
};

// The affine map from a pixel to its sample: (u, v) at the anchor pixel (ax, ay), and the
// step per pixel along a row (dux, dvx) and down a column (duy, dvy), all 16.16.
struct SampleMap {
  int ax = 0, ay = 0;
  int64_t u = 0, v = 0, dux = 0, duy = 0, dvx = 0, dvy = 0;
};

class QuadScan {
 public:
  QuadScan() = default;  // covers nothing
  // Quad `c` showing the sheet's texels [u0, u1) x [v0, v1), limited to `clip`.
  QuadScan(const DrawCommand& c, float u0, float v0, float u1, float v1, const PixelBounds& clip);

  bool empty() const { return bounds_.y0 >= bounds_.y1 || bounds_.x0 >= bounds_.x1; }
  // Holds every pixel the quad covers (within the clip).
  const PixelBounds& bounds() const { return bounds_; }
  // The texels covered pixels can show, inclusive.
  int umin() const { return umin_; }
  int umax() const { return umax_; }
  int vmin() const { return vmin_; }
  int vmax() const { return vmax_; }

  // Whether every sample within `radius` texels of (cx, cy) lies in the texel rectangle, so
  // that a pixel whose sample does is surely covered.
  bool Holds(double cx, double cy, double radius) const;

  // The rule, one pixel at a time.
  bool Covers(int x, int y) const;
  void SampleAt(int x, int y, int32_t& u, int32_t& v) const {
    int64_t i = x - ax_, j = y - ay_;
    u = static_cast<int32_t>(u_ + i * dux_ + j * duy_);
    v = static_cast<int32_t>(v_ + i * dvx_ + j * dvy_);
  }

  // The same for rows y0..y1-1 in turn, calling row(y, QuadRow) for each that the quad
  // crosses: exact integer steps from one row to the next.
  template <class OnRow>
  void Rows(int y0, int y1, OnRow&& row) const;

  int32_t du() const { return static_cast<int32_t>(dux_); }  // sample step per pixel along a row
  int32_t dv() const { return static_cast<int32_t>(dvx_); }
  SampleMap map() const { return {ax_, ay_, u_, v_, dux_, duy_, dvx_, dvy_}; }

 private:
  // A quantity affine in the pixel, base + (x - ax)·dx + (y - ay)·dy, that must lie in [lo, hi).
  struct Axis {
    int64_t base = 0, dx = 0, dy = 0, lo = 0, hi = 0;
  };
  // ceil((n0 + j·step) / p) for j = j0, j0 + 1, ..., by whole-number steps (p > 0).
  struct CeilSteps {
    int64_t q = 0, r = 0, stepQ = 0, stepR = 0, p = 1;
    void Start(int64_t n0, int64_t step, int64_t divisor, int64_t j0);
    void Next() {
      q += stepQ;
      r -= stepR;
      if (r < 0) {
        q += 1;
        r += p;
      }
    }
  };
  // Where along a row, in steps from the anchor column, one axis is in range.
  struct AxisSteps {
    bool along = false;  // the axis changes along a row
    CeilSteps first, end;
  };
  void StartAxis(const Axis& a, int64_t j0, AxisSteps& out) const;
  bool RowInRange(const Axis& a, int64_t j) const {
    int64_t q = a.base + j * a.dy;
    return q >= a.lo && q < a.hi;
  }

  int ax_ = 0, ay_ = 0;  // the anchor pixel, near the quad's centre
  int64_t u_ = 0, v_ = 0, dux_ = 0, duy_ = 0, dvx_ = 0, dvy_ = 0;
  Axis cover_[2];
  bool texelAxes_ = false;  // both axes test the sample against the texel rectangle
  int umin_ = 0, umax_ = 0, vmin_ = 0, vmax_ = 0;
  PixelBounds bounds_;
};

template <class OnRow>
void QuadScan::Rows(int y0, int y1, OnRow&& row) const {
  y0 = y0 < bounds_.y0 ? bounds_.y0 : y0;
  y1 = y1 > bounds_.y1 ? bounds_.y1 : y1;
  if (y0 >= y1 || bounds_.x0 >= bounds_.x1) return;
  AxisSteps steps[2];
  const int64_t j0 = y0 - ay_;
  for (int k = 0; k < 2; ++k) StartAxis(cover_[k], j0, steps[k]);
  const int64_t left = bounds_.x0 - ax_, right = bounds_.x1 - ax_;
  QuadRow r;
  for (int y = y0; y < y1; ++y) {
    const int64_t j = y - ay_;
    int64_t first = left, end = right;
    bool crosses = true;
    for (int k = 0; k < 2; ++k) {
      AxisSteps& s = steps[k];
      if (s.along) {
        first = s.first.q > first ? s.first.q : first;
        end = s.end.q < end ? s.end.q : end;
        s.first.Next();
        s.end.Next();
      } else {
        crosses = crosses && RowInRange(cover_[k], j);
      }
    }
    if (!crosses || first >= end) continue;
    r.x0 = static_cast<int>(ax_ + first);
    r.x1 = static_cast<int>(ax_ + end);
    r.u = static_cast<int32_t>(u_ + first * dux_ + j * duy_);
    r.v = static_cast<int32_t>(v_ + first * dvx_ + j * dvy_);
    row(y, r);
  }
}

}  // namespace wl
