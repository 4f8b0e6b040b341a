#include "platform/render/raster_quad.h"

#include <algorithm>
#include <cstdlib>

namespace wl {
namespace {

int Tint(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f); }

// floor(v) and ceil(v) kept within [lo, hi], for the chords found in floating point; plain
// conversions, as these run for every row.
int FloorWithin(double v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (v >= hi) return hi;
  int i = static_cast<int>(v);
  return i - (v < i ? 1 : 0);
}
int CeilWithin(double v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (v >= hi) return hi;
  int i = static_cast<int>(v);
  return i + (v > i ? 1 : 0);
}

// Cuts [x0, x1) down to the pixels of a chord; false when none are left. A hair wider for
// what may show, a hair narrower for what is surely in: the chords come from floating point.
bool Cut(const RowRange& chord, bool mayShow, int& x0, int& x1) {
  if (chord.empty()) return false;
  constexpr double kHair = 0.01;
  double hair = mayShow ? kHair : -kHair;
  int a = CeilWithin(chord.first - hair, x0, x1);
  int b = FloorWithin(chord.last + hair, x0 - 1, x1 - 1) + 1;
  if (a >= b) return false;
  x0 = a;
  x1 = b;
  return true;
}

}  // namespace

bool RasterQuad::Make(const DrawCommand& c, const RasterSprite& sprite, const PixelImage& sheet, float u0, float v0,
                      float u1, float v1, float alpha, const PixelBounds& clip) {
  run_.tint[0] = static_cast<uint32_t>(Tint(c.color.r));
  run_.tint[1] = static_cast<uint32_t>(Tint(c.color.g));
  run_.tint[2] = static_cast<uint32_t>(Tint(c.color.b));
  run_.tint[3] = static_cast<uint32_t>(Tint(c.color.a * alpha));
  if (run_.tint[3] == 0) return false;
  scan_ = QuadScan(c, u0, v0, u1, v1, clip);
  if (scan_.empty()) return false;
  if (scan_.umin() >= sprite.left && scan_.umax() < sprite.left + sprite.width && scan_.vmin() >= sprite.top &&
      scan_.vmax() < sprite.top + sprite.height) {
    run_.texels = sprite.texels.data();
    run_.greys = sprite.greys.empty() ? nullptr : sprite.greys.data();
    run_.stride = sprite.stride();
    left_ = sprite.left - RasterSprite::kPad;
    top_ = sprite.top - RasterSprite::kPad;
    shape_ = &sprite;
  } else if (scan_.umin() >= 0 && scan_.vmin() >= 0 && scan_.umax() < sheet.width() && scan_.vmax() < sheet.height()) {
    // Texel fractions outside 0..1 reach past the sprite: read the sheet itself.
    run_.texels = reinterpret_cast<const uint32_t*>(sheet.data());
    run_.greys = nullptr;
    run_.stride = sheet.width();
    left_ = top_ = 0;
    shape_ = nullptr;
  } else {
    return false;
  }
  if (shape_ && shape_->visibleRadius < 0.0f) return false;  // nothing in it shows
  run_.du = scan_.du();
  run_.dv = scan_.dv();
  rows_[0] = scan_.bounds().y0;
  rows_[1] = scan_.bounds().y1;
  if (shape_) {
    disc_ = SampleDisc(scan_.map(), shape_->centerX, shape_->centerY);
    disc_.Rows(shape_->visibleRadius, rows_[0], rows_[1]);
  }
  covers_ = shape_ && run_.tint[3] == 256 && shape_->opaqueRadius > 0.0f;
  // Widening reaches up to three pixels past a row's ends, so up to three steps past the
  // sprite's texels: into the clear border, if the quad shows the whole sprite (rather than
  // a slice of it, whose neighbours are not clear) and steps are short enough.
  auto whole = [](float a, float b, int lo, int size) {
    return (a == lo && b == lo + size) || (b == lo && a == lo + size);
  };
  const bool wholeSprite =
      shape_ && whole(u0, u1, sprite.left, sprite.width) && whole(v0, v1, sprite.top, sprite.height);
  int64_t reach = 3 * (static_cast<int64_t>(std::abs(run_.du)) + std::abs(run_.dv));
  widen_ = wholeSprite && reach < static_cast<int64_t>(RasterSprite::kPad - 1) * 65536;
  // A round sprite's rows are just the chords of its visible disc, when every sample in the
  // disc lies in the quad, or (for the whole sprite) at least in the clear border around it,
  // where painting changes nothing; widening must not then step past the border.
  const float margin =
      static_cast<float>(RasterSprite::kPad - 1) - (widen_ ? static_cast<float>(reach) / 65536.0f + 1.0f : 0.0f);
  auto inBorder = [&](float centre, int lo, int size) {
    return centre - shape_->visibleRadius >= lo - margin && centre + shape_->visibleRadius <= lo + size + margin;
  };
  chordRows_ = shape_ && shape_->opaqueRadius != RasterSprite::kNoLimit &&
               (scan_.Holds(shape_->centerX, shape_->centerY, shape_->visibleRadius) ||
                (wholeSprite && inBorder(shape_->centerX, sprite.left, sprite.width) &&
                 inBorder(shape_->centerY, sprite.top, sprite.height)));
  clipX0_ = clip.x0;
  clipX1_ = clip.x1;
  return rows_[0] < rows_[1];
}

template <class OnRow>
void RasterQuad::VisitRows(int y0, int y1, const SampleDisc* disc, double radius, Chords chords, OnRow&& onRow) const {
  const PixelBounds& box = scan_.bounds();
  y0 = std::max(y0, box.y0);
  y1 = std::min(y1, box.y1);
  auto whole = [&](int y, const QuadRow& row) { onRow(y, row.x0, row.x1); };
  if (!disc) {
    scan_.Rows(y0, y1, whole);
    return;
  }
  disc->Rows(radius, y0, y1);
  const bool mayShow = chords == Chords::MayShow;
  if (scan_.Holds(disc->centreU(), disc->centreV(), radius)) {
    // Every sample in the disc is inside the quad: the chord alone is the row.
    constexpr int kBatch = 32;
    int x0[kBatch], x1[kBatch];
    for (int y = y0; y < y1; y += kBatch) {
      int n = std::min(kBatch, y1 - y);
      disc->Spans(y, n, radius, mayShow, box.x0, box.x1, x0, x1);
      for (int i = 0; i < n; ++i) {
        if (x0[i] < x1[i]) onRow(y + i, x0[i], x1[i]);
      }
    }
    return;
  }
  scan_.Rows(y0, y1, [&](int y, const QuadRow& row) {
    int x0 = row.x0, x1 = row.x1;
    if (Cut(disc->Chord(y, radius), mayShow, x0, x1)) onRow(y, x0, x1);
  });
}

int RasterQuad::Plan(CoverBits& covered, int y0, int y1, PixelImage& target, TexelSpan* plans) const {
  int first, end;
  RowsWithin(y0, y1, first, end);
  int count = 0;
  auto* pixels = reinterpret_cast<uint32_t*>(target.data());
  const size_t width = static_cast<size_t>(target.width());
  // A row's stretch, once it is known to show.
  auto plan = [&](int y, int x0, int x1) {
    if (widen_) {
      // To whole groups of four: the loop then never paints a part group.
      x0 = std::max(clipX0_, x0 & ~(CoverBits::kGroup - 1));
      x1 = std::min(clipX1_, (x1 + CoverBits::kGroup - 1) & ~(CoverBits::kGroup - 1));
    }
    TexelSpan& s = plans[count++];
    s.pixels = pixels + static_cast<size_t>(y) * width;
    s.x0 = x0;
    s.x1 = x1;
    scan_.SampleAt(x0, y, s.u, s.v);
    s.u -= left_ << 16;
    s.v -= top_ << 16;
  };
  const bool limited = covers_ && shape_->opaqueRadius != RasterSprite::kNoLimit;
  if (chordRows_) {
    // A round sprite (the snakes' pieces, glows, food): both chords of a row at once, then
    // what shows of the one and what the other covers.
    // [first, end) already lies within the disc's rows (see Make).
    const PixelBounds& box = scan_.bounds();
    const int r0 = first, r1 = end;
    constexpr int kBatch = 32;
    int s0[kBatch + 3], s1[kBatch + 3], o0[kBatch + 3], o1[kBatch + 3];
    for (int y = r0; y < r1; y += kBatch) {
      int n = std::min(kBatch, r1 - y);
      disc_.Spans2(y, n, shape_->visibleRadius, limited ? shape_->opaqueRadius : -1.0, box.x0, box.x1, s0, s1, o0, o1);
      for (int i = 0; i < n; ++i) {
        int x0 = s0[i], x1 = s1[i];
        if (covered.UncoveredThenCover(y + i - y0, x0, x1, o0[i], o1[i])) plan(y + i, x0, x1);
      }
    }
    return count;
  }
  VisitRows(first, end, shape_ ? &disc_ : nullptr, shape_ ? shape_->visibleRadius : 0.0, Chords::MayShow,
            [&](int y, int x0, int x1) {
              if (covered.Uncovered(y - y0, x0, x1)) plan(y, x0, x1);
            });
  if (!covers_) return count;
  VisitRows(first, end, limited ? &disc_ : nullptr, shape_->opaqueRadius, Chords::SurelyIn,
            [&](int y, int x0, int x1) { covered.Cover(y - y0, x0, x1); });
  return count;
}

}  // namespace wl
